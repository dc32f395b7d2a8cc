#include "screens/test_number_analysis.h"

#include <array>
#include <span>
#include <string>
#include <vector>

#include "data/winning_records.h"
#include "pc/pc.h"
#include "screens/fields.h"
#include "data/number_groups.h"
#include "data/test_numbers.h"
#include "runtime/shared_state.h"

namespace drawstat {

namespace {

// The state of the screen while it is shown.
std::string testText;
std::array<std::string, 11> testGroups;  // slots 1-10; 1-6 take part in matching
std::array<int16_t, 7> matchTallies;     // index 1-6
std::string wonDate;
bool listMode = false;
int listIndex = 0;

constexpr int kDrawingsPerPage = 44;  // 22 lines of two

void PrintIn(int fg, int bg, const std::string& text) {
  pc::Console& con = pc::Machine().console();
  con.SetColour(fg, bg);
  con.Print(text);
  con.SetColour(14, 6);
}

void ShowTestNumber() {
  pc::Console& con = pc::Machine().console();
  con.Locate(25, 1);
  con.Print("Your test number is ");
  size_t slot = 1;
  for (const std::string& group : NumberGroups(testText, " -")) {
    if (slot < testGroups.size()) testGroups[slot++] = group;
    PrintIn(14, 3, group + " ");
  }
}

// One drawing of the listing, its shared numbers highlighted.
void ListDrawing(const std::string& record) {
  const RecordMatch match = MatchRecord(std::span(testGroups).subspan(1, 6), record);
  for (const GroupMatch& g : match.groups) {
    PrintIn(14, g.matched ? 3 : 6, g.group);
    PrintIn(14, 6, " ");
  }
  if (match.matches >= 6) wonDate = record.substr(0, 8);
  if (match.matches >= 1) ++matchTallies[size_t(match.matches)];
}

void ListDrawings() {
  pc::Console& con = pc::Machine().console();
  con.SetRegion(3, 24);
  for (int r = 0;; ++r) {
    const std::string& record = RecordAt(r);
    con.Tab(r % 2 == 0 ? 10 : 40);
    con.Print(record.substr(0, 9));
    if (record.empty()) break;
    ListDrawing(record);
    if ((r + 1) % kDrawingsPerPage == 0) PauseForKey();
  }
}

void ShowSummary() {
  pc::Console& con = pc::Machine().console();
  con.ClearRegion();
  con.SetRegion(8, 20);
  con.Print(" TEST NUMBER is ");
  PrintIn(14, 3, testText);
  if (!wonDate.empty()) con.Print(" that won on " + wonDate);
  con.PrintLine(" HAD:");
  con.PrintLine();
  for (int u = 1; u <= 6; ++u) {
    con.PrintLine(pc::Console::FormatNumber(u) + "OF THE DIGIT NUMBERS MATCH IN " +
                  RightAligned(matchTallies[size_t(u)], 3) + " OF THE WINNING NUMBERS.");
  }
  con.PrintLine();
  con.PrintLine(" " + LastUpdateText);
  con.PrintLine();
  con.Print(" Press any key to continue.");
  pc::Machine().speaker().Beep();
  PauseForKey();
}

void LeaveScreen() {
  pc::Console& con = pc::Machine().console();
  con.LiftRegion();
  con.ClearScreen();
}

}  // namespace

void RunTestNumberAnalysis() {
  pc::Console& con = pc::Machine().console();
  con.ClearScreen();
  CenterText = "Past Texas Lotto Winning Numbers";
  CursorRow = 2;
  PrintCentered();
  wonDate.clear();
  LoadWinningRecords();
  listIndex = 0;
  for (;;) {
    testGroups.fill("");
    matchTallies.fill(0);
    wonDate.clear();

    con.SetRegion(10, 12);
    con.ClearRegion();
    const std::string reply = EnterTestNumber();
    if (!reply.empty()) {
      listMode = false;
      testText = reply;
    } else {
      listMode = true;
      const std::string& record = RecordAt(listIndex);
      if (record.empty()) return LeaveScreen();  // no date: the end of the table
      testText = record.substr(8);
    }
    ShowTestNumber();
    con.ClearRegion();
    con.Locate(25, 45);
    con.Print("Press any key to scroll screen.");

    ListDrawings();
    PauseForKey();
    con.Locate(25, 1);
    con.Print(std::string(79, ' '));

    if (matchTallies[1] != 0) ShowSummary();

    con.ClearRegion();
    con.SetRegion(10, 12);
    con.Print("Press any key to continue or Esc to return to Main Menu. ");
    if (listMode) ++listIndex;
    if (pc::Machine().keyboard().Wait().ch == 27) return LeaveScreen();
  }
}

}  // namespace drawstat
