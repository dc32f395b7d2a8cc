#include "screens/overdue_numbers.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>

#include "data/overdue_ages.h"
#include "data/winning_records.h"
#include "pc/pc.h"
#include "runtime/screen_choices.h"
#include "runtime/shared_state.h"
#include "screens/graph_screen.h"

namespace drawstat {

namespace {

constexpr int kBarBottomRow = 22;
constexpr int kBarTopRow = 5;  // bars of 17 or more drawings end here

constexpr int kColumnOffset = 14;  // number n sits in column n + 14
int NumberColumn(int number) { return number + kColumnOffset; }

void ShowCentred(int row, const std::string& text) {
  CursorRow = int16_t(row);
  CenterText = text;
  PrintCentered();
}

void ShowHeadings() {
  pc::Console& con = pc::Machine().console();
  ShowCentred(2, "OVER-DUE NUMBERS");
  con.Locate(3, 1);
  con.Print(" number of");
  con.Locate(4, 1);
  con.Print(" drawings");
  con.Locate(3, 67);
  con.Print("6 of 50");
  ShowCentred(3, "(Number of drawings since numbers came up)");
}

// Labels 1 to 17 up the left side; the top one reads "17 +", 17 or more.
void ShowDrawingsAxis() {
  pc::Console& con = pc::Machine().console();
  for (int label = 1; label <= kBarBottomRow - kBarTopRow; ++label) {
    con.Locate(kBarBottomRow - label, 7);
    con.Print(pc::Console::FormatNumber(label));
  }
  con.Print("+");
}

void DrawBar(int number, int age) {
  pc::Console& con = pc::Machine().console();
  con.SetColour(NumberColour(number), kGraphPaper);
  for (int row = kBarBottomRow; row >= std::max(kBarBottomRow - age, kBarTopRow); --row) {
    con.Locate(row, NumberColumn(number));
    con.Print(std::string(1, kBlock));
  }
}

// The bars and their axes, in words: the figures the bars stand for.
void DescribeBars(const std::vector<Sighting>& sightings) {
  std::vector<int32_t> ages(51, -1);
  for (const Sighting& s : sightings)
    if (s.number >= 1 && s.number <= 50) ages[size_t(s.number)] = s.age;
  std::string words = "Drawings since each number last came up:";
  for (int n = 1; n <= 50; ++n)
    words += " " + std::to_string(n) + ": " + (ages[size_t(n)] < 0 ? "none" : std::to_string(ages[size_t(n)])) +
             (n < 50 ? "," : ".");
  DescribeCells(kBarTopRow, 1, kBarBottomRow, NumberColumn(50), words);
}

}  // namespace

void ShowOverdueNumbers() {
  pc::Console& con = pc::Machine().console();
  OpenGraphScreen();

  ShowHeadings();
  LoadWinningRecords();
  ShowCentred(4, LastUpdateText);
  ShowNumberDigits(23, kColumnOffset);
  con.SetColour(kGraphText, kGraphPaper);
  con.SetRegion(kBarTopRow, kBarBottomRow);
  ShowDrawingsAxis();

  // Newest drawing first, so the first sighting of a number is its latest.
  const std::span<const std::string> records(&WinningRecordTable[0], size_t(WinningRecordCount));
  const std::vector<Sighting> sightings = LatestSightings(records);
  for (const Sighting& s : sightings) DrawBar(s.number, s.age);
  DescribeBars(sightings);

  // In the colour of the last bar drawn.
  con.Locate(10, 65);
  con.Print("Press any key");
  con.Locate(11, 65);
  con.Print("to return to");
  con.Locate(12, 65);
  con.Print("the main menu.");
  OfferAnyKey();
  con.ShowCursor(true);
  PauseForKey();
  con.LiftRegion();
}

}  // namespace drawstat
