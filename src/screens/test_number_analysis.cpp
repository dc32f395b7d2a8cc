#include "screens/test_number_analysis.h"

#include <span>
#include <string>
#include <vector>

#include "data/number_groups.h"
#include "data/test_numbers.h"
#include "data/winning_records.h"
#include "pc/errors.h"
#include "pc/pc.h"
#include "runtime/checked_table.h"
#include "runtime/screen_choices.h"
#include "runtime/shared_state.h"
#include "screens/fields.h"

namespace drawstat {

namespace {

// The state of the screen while it is shown.
std::string testText;
Table<std::string, 1, 10> testGroups;  // 1-6 take part in matching
// Slot k counts the drawings that share exactly k numbers with the test number.
Table<int16_t, 1, 6> matchTallies;
std::string wonDate;
bool listMode = false;
int listIndex = 0;

constexpr int kDrawingsPerPage = 44;  // 22 lines of two
constexpr char kContinueOrLeave[] = "Press any key to continue or Esc to return to Main Menu. ";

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
  int slot = 1;
  for (const std::string& group : NumberGroups(testText, " -")) {
    // Test texts have six numbers; groups past the ten slots are shown, not kept.
    if (slot <= 10) testGroups[slot++] = group;
    PrintIn(14, 3, group + " ");
  }
}

// One drawing of the listing (record `index`), its shared numbers highlighted.
void ListDrawing(int index, const std::string& record) {
  // The span relies on slots 1 to 6 lying next to each other; slots left unfilled are empty
  // strings.
  const RecordMatch match = MatchRecord(std::span<const std::string>(&testGroups[1], 6), record);
  for (const GroupMatch& g : match.groups) {
    PrintIn(14, g.matched ? 3 : 6, g.group);
    PrintIn(14, 6, " ");
  }
  // Only a drawing of more than six numbers can share more than six.
  if (match.matches > 6)
    FailOnMoreThanSix(std::span<const std::string>(WinningRecordTable.begin(), size_t(WinningRecordCount)),
                      size_t(index));
  // A later drawing with all six replaces the date, so the last one listed remains.
  if (match.matches >= 6) wonDate = WinningDate(record);
  if (match.matches >= 1) ++matchTallies[match.matches];
}

void ListDrawings() {
  pc::Console& con = pc::Machine().console();
  con.SetRegion(3, 24);
  for (int r = 0;; ++r) {
    const std::string& record = RecordAt(r);
    con.Tab(r % 2 == 0 ? 10 : 40);
    // The date and the separator.
    con.Print(std::string(WinningDate(record)).append(WinningNumbersText(record, Separator::kIncluded).substr(0, 1)));
    if (record.empty()) break;
    ListDrawing(r, record);
    // Rows 3 to 24 hold 22 lines, so the first stop comes after r = 43, the 44th drawing.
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
    con.PrintLine(pc::Console::FormatNumber(u) + "OF THE DIGIT NUMBERS MATCH IN " + RightAligned(matchTallies[u], 3) +
                  " OF THE WINNING NUMBERS.");
  }
  con.PrintLine();
  con.PrintLine(" " + LastUpdateText);
  con.PrintLine();
  con.Print(" Press any key to continue.");
  OfferAnyKey();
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
      if (record.empty()) return LeaveScreen();                     // no date: the end of the table
      testText = WinningNumbersText(record, Separator::kIncluded);  // a record cut short has no numbers
    }
    ShowTestNumber();
    con.ClearRegion();
    con.Locate(25, 45);
    con.Print("Press any key to scroll screen.");
    OfferAnyKey();

    ListDrawings();
    PauseForKey();
    con.Locate(25, 1);
    con.Print(std::string(79, ' '));

    if (matchTallies[1] != 0) ShowSummary();

    con.ClearRegion();
    con.SetRegion(10, 12);
    OfferLabels(con.row(), con.col(), kContinueOrLeave, {{"Esc to return to Main Menu", pc::keys::kEsc}});
    con.Print(kContinueOrLeave);
    if (listMode) ++listIndex;
    if (pc::Machine().keyboard().Wait().ch == 27) return LeaveScreen();
  }
}

}  // namespace drawstat
