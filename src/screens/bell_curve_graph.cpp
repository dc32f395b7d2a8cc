#include "screens/bell_curve_graph.h"

#include <algorithm>
#include <string>

#include "data/frequency_totals.h"
#include "data/number_groups.h"
#include "data/test_numbers.h"
#include "data/winning_records.h"
#include "pc/pc.h"
#include "runtime/basic.h"
#include "runtime/checked_table.h"
#include "runtime/screen_choices.h"
#include "runtime/shared_state.h"
#include "screens/fields.h"
#include "screens/frequency_chart.h"
#include "screens/test_number_analysis.h"

namespace drawstat {

namespace {

std::string testText;
std::string testNote;
int listIndex = 0;
bool listMode = false;

constexpr char kContinueOrLeave[] = "Press any key to continue or Esc to return to Main Menu. ";
constexpr int kBottomRow = 22;
constexpr int kTopRow = 8;

void ResolveTestNumber(const std::string& reply) {
  // Six numbers with five dashes take at least 11 characters, as in 1-2-3-4-5-6, so a text longer
  // than 10 is a typed number and an empty reply means the list.
  if (reply.size() > 10) {
    listMode = false;
    testText = reply;
    testNote = " My test number.";
    for (int i = 0; i < WinningRecordCount; ++i) {
      if (CountMatches(testText, WinningNumbersText(RecordAt(i), Separator::kSkipped)) == 6) {
        testNote = " won Texas Lottery on " + std::string(WinningDate(RecordAt(i)));
        break;
      }
    }
  } else {
    listMode = true;
    const std::string& record = RecordAt(listIndex);
    // The separator and the numbers, without the final blank.
    const std::string_view numbers = WinningNumbersText(record, Separator::kIncluded);
    // The empty text is handled apart because size() - 1 would wrap round.
    testText = numbers.substr(0, numbers.empty() ? 0 : numbers.size() - 1);
    testNote = " won Texas Lottery on " + std::string(WinningDate(record));
  }
}

void ShowTestHeader() {
  pc::Console& con = pc::Machine().console();
  con.SetRegion(5, 7);
  con.Print("     Test Number is ");
  con.SetColour(14, 3);
  con.Print(testText);
  con.SetColour(14, 6);
  con.PrintLine(testNote);
  con.LiftRegion();
}

// The two digits at col and col + 1 need a blank on either side. ColumnOf yields 2 to 78, so the
// cells looked at stay within columns 1 to 80.
bool FourCellsFree(int row, int col) {
  pc::Video& video = pc::Machine().video();
  for (int c = col - 1; c <= col + 2; ++c)
    if (video.CharAt(row, c) != ' ') return false;
  return true;
}

void PlaceNumbers() {
  pc::Console& con = pc::Machine().console();
  RankByFrequency();
  // RankByFrequency must run first: the highest count is then read from position 1 and the lowest
  // from position 50.
  BellColumns columns(rankedCounts[1], rankedCounts[50]);
  Table<bool, 1, 50> highlighted;
  for (const std::string& group : NumberGroups(testText, " -,")) {
    const int value = GroupValue(group);
    if (value >= 1 && value <= 50) highlighted[value] = true;
  }
  for (int n = 50; n >= 1; --n) {
    const std::optional<int> col = columns.ColumnOf(FrequencyTotals[n]);
    if (!col) continue;
    int row = kBottomRow;
    while (row >= kTopRow && !FourCellsFree(row, *col)) --row;
    int at = *col;
    if (row < kTopRow) {
      // A full stack puts the number at the foot of the next column over,
      // kept on the screen so that both digits show.
      row = kBottomRow;
      at = std::min(*col + 3, 79);
    }
    con.Locate(row, at);
    con.SetColour(14, highlighted[n] ? 3 : 6);
    con.Print(RightAligned(n, 2));
    con.SetColour(14, 6);
  }
}

void ShowLegends() {
  pc::Console& con = pc::Machine().console();
  con.Locate(1, 1);
  con.Print(std::string(20, ' '));
  con.SetColour(14, 1);
  con.Locate(23, 1);
  con.Print("LEAST OFTEN");
  con.Locate(23, 70);
  con.Print("MOST OFTEN");
  con.SetColour(14, 6);
}

}  // namespace

// With counts from 21 to 40 the scale is 80 / 20 = 4 and base is 20. Count 40 gives column 80, so
// ColumnOf moves base to 21 and returns 76; a later count of 21 gives 0, moves base back to 20 and
// returns 4.
BellColumns::BellColumns(int highCount, int lowCount)
    : scale(int(RoundHalfEven(80.0 / double(highCount - lowCount + 1)))), base(lowCount - 1) {}

std::optional<int> BellColumns::ColumnOf(int count) {
  for (int attempt = 1;; ++attempt) {
    const int col = (count - base) * scale;
    if (attempt == 5) return std::nullopt;
    if (col < 2) {
      --base;
    } else if (col > 78) {
      ++base;
    } else {
      return col;
    }
  }
}

void ShowBellCurveGraph() {
  pc::Pc& m = pc::Machine();
  pc::Console& con = m.console();
  CenterText = "************** GRAPH ***************";
  CursorRow = 3;
  PrintCentered();
  con.Locate(1, 1);
  con.Print(std::string(20, ' '));
  LoadWinningRecords();
  listIndex = 0;
  testText.clear();
  for (;;) {
    con.SetRegion(10, 12);
    const std::string reply = EnterTestNumber();
    con.ClearRegion();
    ResolveTestNumber(reply);
    ShowTestHeader();
    PlaceNumbers();
    ShowLegends();
    con.Locate(24, 25);
    con.Print("PRESS ANY KEY TO CONTINUE");
    OfferAnyKey();
    PauseForKey();
    for (int row = 5; row <= 25; ++row) {
      con.Locate(row, 1);
      con.Print(std::string(79, ' '));
    }
    con.Locate(10, 1);
    con.Print(kContinueOrLeave);
    OfferLabels(10, 1, kContinueOrLeave, {{"Esc to return to Main Menu", pc::keys::kEsc}});
    const pc::Key key = m.keyboard().Wait();
    if (RecordAt(listIndex + 1).empty()) return;
    if (listMode) ++listIndex;
    if (key.ch == 27) return;
  }
}

}  // namespace drawstat
