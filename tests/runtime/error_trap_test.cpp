#include "runtime/error_trap.h"

#include <gtest/gtest.h>

#include <cstring>

#include "pc/errors.h"
#include "runtime/shared_state.h"
#include "support/case_name.h"
#include "support/headless_pc.h"

namespace {

using testing_support::HeadlessPc;
using testing_support::RunWithKeys;
using testing_support::TempDir;

struct TrapCase {
  int16_t kind;
  int firstRow;
  const char* firstLine;
  int lastRow;  // the row of "Press any key to exit": four below the message; 0: below the reason
  // The text-mode colour byte of the message's first character: foreground in the low four bits,
  // background above them. 0x6E is colour 14 on 6, 0x07 is 7 on 0.
  uint8_t attr;
};

void PrintTo(const TrapCase& c, std::ostream* os) { *os << "kind " << c.kind << ": " << c.firstLine; }

class ErrorTrapTest : public ::testing::TestWithParam<TrapCase> {};

TEST_P(ErrorTrapTest, ShowsItsMessageAndTheClosingLines) {
  const TrapCase& c = GetParam();
  TempDir dir;
  HeadlessPc m(dir.path());
  drawstat::VersionText = "4.4 for DOS";
  // No key: the run stops at the "Press any key to exit" wait.
  EXPECT_EQ(RunWithKeys(m, "", [&] { drawstat::ErrorTrap(c.kind); }), 3);
  EXPECT_EQ(m.Text(c.firstRow, 1, int(std::strlen(c.firstLine))), c.firstLine);
  EXPECT_EQ(m.Attr(c.firstRow, 1), c.attr);
  int lastRow = c.lastRow;
  for (int row = c.firstRow; lastRow == 0 && row <= 23; ++row)
    if (m.Text(row, 1, 30) == "Thank You for trying DRAWSTAT,") lastRow = row + 2;
  EXPECT_EQ(m.Text(lastRow - 2, 1, 30), "Thank You for trying DRAWSTAT,");
  EXPECT_EQ(m.Text(lastRow, 1, 44), std::string(23, ' ') + "Press any key to exit");
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ErrorTrapTest,
    ::testing::Values(
        TrapCase{7, 1, "An error has occured that indicates that there is not enough memory.", 6, 0x07},
        TrapCase{14, 1, "An error has occured that indicates that you are out of string space.", 7, 0x07},
        // The files that the folder lacks below the message, on as many rows as its path takes.
        TrapCase{52, 10, "All files for DRAWSTAT must be in the same directory and that directory", 0, 0x6E},
        TrapCase{53, 10, "All files for DRAWSTAT must be in the same directory and that directory", 0, 0x6E},
        TrapCase{67, 1, "This is DrawStat version 4.4 for DOS", 15, 0x07},
        TrapCase{62, 1, "This is DrawStat version 4.4 for DOS", 12, 0x07},
        TrapCase{9, 1, "This is DrawStat version 4.4 for DOS", 12, 0x07}),
    [](const auto& p) { return "Kind" + std::to_string(p.param.kind); });

// A run whose keys run out while a message waits for its key still says on
// standard error what the message said.
TEST(ErrorTrap, ARunThatEndsAtTheMessageSaysWhatItSaid) {
  struct Case {
    int16_t kind;
    const char* detail;
    const char* says;
  };
  // A detail, where given, is what the run says. Without one, kind 62 falls back to its number and
  // the printer kinds describe the printer's state.
  for (const Case& c :
       {Case{62, "PRETEST.TXT, line 3: the file ends after a date", "PRETEST.TXT, line 3: the file ends after a date"},
        Case{7, "not enough memory", "not enough memory"}, Case{62, "", "error 62"},
        Case{25, "", "the printer is off or not ready"}, Case{27, "", "the printer is out of paper"}}) {
    SCOPED_TRACE(c.says);
    TempDir dir;
    HeadlessPc m(dir.path());
    std::string said;
    int status = 0;
    // ErrorTrap is called directly, because the message has to be read from the ProgramEnd it
    // throws. Should it return instead, said stays empty and the check of its beginning fails.
    try {
      drawstat::ErrorTrap(c.kind, c.detail);
    } catch (const pc::ProgramEnd& end) {
      status = end.status;
      said = end.message;
    }
    EXPECT_EQ(status, pc::ProgramEnd::kKeysRanOut);
    EXPECT_EQ(said.rfind(c.says, 0), 0u) << said;
  }
}

// The DOS text asks for a line number and an address it cannot show: the
// row below it says what failed, as standard error does after the end.
TEST(ErrorTrap, TheRealReasonStandsBelowTheMessage) {
  const struct {
    int16_t kind;
    int row;  // of the reason
  } cases[] = {{62, 9}, {7, 3}, {67, 12}};
  const std::string reason = "PRETEST.TXT, line 3: the file ends after a date";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    TempDir dir;
    HeadlessPc m(dir.path());
    std::string said;
    try {
      drawstat::ErrorTrap(c.kind, reason);
    } catch (const pc::ProgramEnd& end) {
      said = end.message;
    }
    EXPECT_EQ(m.Text(c.row, 1, int(reason.size())), reason);
    EXPECT_EQ(m.Text(c.row + 2, 1, 30), "Thank You for trying DRAWSTAT,");
    EXPECT_EQ(said, reason);
  }
  // Where the folder lacks files, the row names them, as standard error does.
  TempDir dir;
  HeadlessPc m(dir.path());
  std::string said;
  try {
    drawstat::ErrorTrap(53, "WINNGNOS.TXT");
  } catch (const pc::ProgramEnd& end) {
    said = end.message;
  }
  std::string shown;
  for (int row = 14; row <= 20 && m.Text(row, 1, 30) != "Thank You for trying DRAWSTAT,"; ++row) {
    std::string text = m.Text(row, 1, 80);
    text.erase(text.find_last_not_of(' ') + 1);
    shown += (shown.empty() || text.empty() ? "" : " ") + text;
  }
  EXPECT_EQ(shown, said);
  EXPECT_NE(said.find("WINNGNOS.TXT"), std::string::npos);
}

TEST(ErrorTrap, MessageGDoesNotShowTheKind) {
  TempDir dir;
  HeadlessPc m(dir.path());
  RunWithKeys(m, "", [] { drawstat::ErrorTrap(62); });
  EXPECT_EQ(m.Text(4, 1, 75), "An error has occurred that shows that something in your system setup is not");
  EXPECT_EQ(m.Dump().find("62"), std::string::npos);
}

TEST(ErrorTrap, FatalKindsEndTheProgramAfterAKeyOnAClearedScreen) {
  TempDir dir;
  HeadlessPc m(dir.path());
  EXPECT_EQ(RunWithKeys(m, "x", [] { drawstat::ErrorTrap(53); }), pc::ProgramEnd::kFailed);
  // Kind 53 prints its message from row 10, so blanks there show that the screen was cleared after
  // the key.
  EXPECT_EQ(m.Text(10, 1, 10), std::string(10, ' '));
  EXPECT_EQ(m.video().cursor().start, 5);
}

TEST(ErrorTrap, AFatalMessageUsesTheWholeScreenWhateverBandWasSet) {
  TempDir dir;
  HeadlessPc m(dir.path());
  // Row 1, where the message of kind 62 begins, lies outside this band, so the text can appear
  // there only if the trap lifts the limit.
  m.pc().console().SetRegion(10, 12);
  RunWithKeys(m, "", [] { drawstat::ErrorTrap(62); });
  EXPECT_EQ(m.Text(1, 1, 25), "This is DrawStat version ");
  EXPECT_EQ(m.Text(12, 24, 21), "Press any key to exit");
}

TEST(ErrorTrap, TooManyFilesClosesEveryFileFirst) {
  TempDir dir;
  dir.Write("A.TXT", "abc");
  HeadlessPc m(dir.path());
  pc::InputFile in = m.pc().files().OpenInput("A.TXT");
  RunWithKeys(m, "", [] { drawstat::ErrorTrap(67); });
  EXPECT_FALSE(in.open());
}

struct PrinterCase {
  int16_t kind;
  const char* message;
  const char* key;
  drawstat::PrinterReply abort;
};

void PrintTo(const PrinterCase& c, std::ostream* os) { *os << "kind " << c.kind << ", key " << c.key; }

class PrinterTrapTest : public ::testing::TestWithParam<PrinterCase> {};

TEST_P(PrinterTrapTest, ShowsTheMessageAtTheCursorAndReturns) {
  const PrinterCase& c = GetParam();
  TempDir dir;
  HeadlessPc m(dir.path());
  // Colours unlike the 7 on 0 expected below, so that the checks of attribute and foreground show
  // a change made by the trap.
  m.pc().console().SetColour(15, 5);
  m.pc().console().ClearScreen();
  m.pc().console().Locate(15, 1);
  m.pc().console().Print("under");
  m.pc().console().Locate(16, 1);
  // The cases that go on would fail if the trap set the reply only for Esc and left the old value
  // otherwise.
  drawstat::PrinterAbort = drawstat::PrinterReply::kAbort;  // left from an earlier message
  // The -1 stands for a call that returned without ending the program.
  EXPECT_EQ(RunWithKeys(m, c.key, [&] { drawstat::ErrorTrap(c.kind); }), -1);
  EXPECT_EQ(drawstat::PrinterAbort, c.abort);
  EXPECT_EQ(m.Text(16, 1, int(std::strlen(c.message))), c.message);
  EXPECT_EQ(m.Attr(16, 1), 0x07);
  EXPECT_EQ(m.Text(15, 1, 5), "under");  // the screen is not cleared
  EXPECT_EQ(m.pc().console().foreground(), 7);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, PrinterTrapTest,
    ::testing::Values(
        PrinterCase{25, "Turn the printer on and press any key to continue.", "x", drawstat::PrinterReply::kGoOn},
        PrinterCase{25, "Turn the printer on and press any key to continue.", "{Esc}", drawstat::PrinterReply::kAbort},
        PrinterCase{27, "Printer is out of paper - add paper and press any key to continue.", "{Enter}",
                    drawstat::PrinterReply::kGoOn},
        PrinterCase{27, "Printer is out of paper - add paper and press any key to continue.", "{Esc}",
                    drawstat::PrinterReply::kAbort}),
    [](const auto& p) {
      // Each kind occurs twice, so the key and the outcome are needed to keep the names apart.
      // CaseName is applied because a key such as {Esc} has braces, which a test name cannot hold.
      return "Kind" + std::to_string(p.param.kind) + "_" + testing_support::CaseName(p.param.key) +
             (p.param.abort == drawstat::PrinterReply::kAbort ? "_Aborts" : "_GoesOn");
    });

}  // namespace
