// The help key from every kind of screen, and the quit sequence screen by
// screen, on the whole program.

#include <gtest/gtest.h>

#include <string>

#include "support/golden_screen.h"
#include "support/program_run.h"
#include "viewer/document_viewer.h"

using testing_support::HeadlessPc;
using testing_support::MatchesGolden;
using testing_support::RunProgramOn;
using testing_support::TempDir;

namespace {

class HelpAndQuitTest : public ::testing::Test {
 protected:
  void SetUp() override { dir_.Install(); }
  // The first line of an installed document, as the viewer shows it.
  std::string FirstLine(const std::string& name) {
    const std::string text = dir_.Read(name);
    std::string line = text.substr(0, text.find('\r'));
    line.resize(80, ' ');
    return line;
  }
  static bool OnMainMenu(HeadlessPc& m) {
    return m.Text(7, 35, 9) == "MAIN MENU" && m.Text(18, 4, 10) == " 8 * QUIT." &&
           m.Text(23, 30, 30) == "ENTER YOUR CHOICE ( 1 THRU 8 )";
  }
  static bool InViewer(HeadlessPc& m) { return m.Text(25, 6, 13) == "<PgDn> <PgUp>"; }
  TempDir dir_;
};

TEST_F(HelpAndQuitTest, HelpKeyShowsTheHelpFromAnyScreenThenAFreshMainMenu) {
  const struct {
    const char* where;
    const char* keys;  // up to and with F1
  } cases[] = {
      {"main menu", "{F1}"},
      {"chart", "51{F1}"},
      {"graph's test number", "41{F1}"},
      {"grid", "1{F1}"},
      {"test-number entry", "21-2{F1}"},
      {"test-number listing", "21-2-3-4-5-6{Enter}{F1}"},
      {"overdue numbers", "7{F1}"},
      {"file choice", "3{F1}"},
      {"a document", "31{PgDn}{F1}"},
      {"printer prompt", "31p{F1}"},
      {"order form at quit", "8{F1}"},
  };
  for (const auto& c : cases) {
    HeadlessPc help(dir_.path());
    help.Type(c.keys);
    EXPECT_EQ(RunProgramOn(help), 3) << c.where;
    EXPECT_TRUE(InViewer(help)) << c.where;
    EXPECT_EQ(help.video().mode(), pc::VideoMode::kText80) << c.where;  // also from a graphics screen
    EXPECT_EQ(help.Text(1), FirstLine("Drawstat.hlp")) << c.where;

    HeadlessPc back(dir_.path());
    back.Type(std::string(c.keys) + "{Esc}");
    EXPECT_EQ(RunProgramOn(back), 3) << c.where;
    EXPECT_TRUE(OnMainMenu(back)) << c.where;
    EXPECT_EQ(back.Text(9, 1, 80), std::string(80, ' ')) << c.where;  // no "FOR USING" line
    EXPECT_EQ(drawstat::ViewerFileName, "") << c.where;
  }
}

TEST_F(HelpAndQuitTest, HelpKeyInsideTheHelpShowsItOnceMoreThenTheMainMenu) {
  const struct {
    const char* keys;
    bool help;    // the help document is on screen at the end
    int topLine;  // and shows from this line
  } cases[] = {
      {"{F1}{Down}{F1}", true, 2},           // remembered, not acted on
      {"{F1}{Down}{F1}{Esc}", true, 1},      // shown afresh before the main menu
      {"{F1}{Down}{F1}{F1}{Esc}", true, 1},  // remembered once only
      {"{F1}{Down}{F1}{Esc}{Esc}", false, 0},
      {"{F1}{Down}{F1}{F1}{Esc}{Esc}", false, 0},
      {"{F1}{Down}{Esc}", false, 0},
  };
  for (const auto& c : cases) {
    HeadlessPc m(dir_.path());
    m.Type(c.keys);
    EXPECT_EQ(RunProgramOn(m), 3) << c.keys;
    EXPECT_EQ(InViewer(m), c.help) << c.keys;
    if (c.help) {
      EXPECT_EQ(drawstat::TopLine, c.topLine) << c.keys;
    } else {
      EXPECT_TRUE(OnMainMenu(m)) << c.keys;
    }
  }
}

TEST_F(HelpAndQuitTest, QuitShowsTheOrderFormFirst) {
  HeadlessPc m(dir_.path());
  m.Type("8");
  EXPECT_EQ(RunProgramOn(m), 3);
  EXPECT_TRUE(InViewer(m));
  EXPECT_EQ(m.Text(1), FirstLine("Order.frm"));
  EXPECT_EQ(m.video().palette(0), pc::StandardColour(0));
}

TEST_F(HelpAndQuitTest, TheFarewellWindow) {
  HeadlessPc m(dir_.path());
  m.Type("8{Esc}");
  EXPECT_EQ(RunProgramOn(m), 3);
  // The double frame over the whole screen, magenta on blue.
  EXPECT_EQ(m.video().CellAt(1, 1), (pc::Cell{201, 0x15}));
  EXPECT_EQ(m.video().CellAt(1, 80), (pc::Cell{187, 0x15}));
  EXPECT_EQ(m.video().CellAt(25, 1), (pc::Cell{200, 0x15}));
  EXPECT_EQ(m.video().CellAt(25, 80), (pc::Cell{188, 0x15}));
  EXPECT_EQ(m.video().CellAt(13, 1), (pc::Cell{186, 0x15}));
  EXPECT_EQ(m.video().CellAt(13, 40 - 30), (pc::Cell{' ', 0x15}));
  // The shadow: black on black, one row lower and one column further right.
  for (int row = 8; row <= 19; ++row) EXPECT_EQ(m.Attr(row, 63), 0x00) << row;
  for (int col = 19; col <= 29; ++col) EXPECT_EQ(m.Attr(19, col), 0x00) << col;
  EXPECT_EQ(m.Attr(19, 18), 0x15);
  EXPECT_EQ(m.Attr(7, 63), 0x15);
  // The window, yellow on red, and its ten lines from row 8, column 19.
  EXPECT_EQ(m.video().CellAt(7, 18), (pc::Cell{201, 0x4E}));
  EXPECT_EQ(m.video().CellAt(18, 62), (pc::Cell{188, 0x4E}));
  EXPECT_EQ(m.Text(8, 19, 43), "      Drawstat" + std::string(29, ' '));
  EXPECT_EQ(m.Text(9, 19, 25), "      Version 4.4 for DOS");
  EXPECT_EQ(m.Text(12, 19, 43), std::string(43, ' '));
  for (int row = 8; row <= 17; ++row) {
    EXPECT_EQ(m.Attr(row, 19), 0x4E) << row;
    EXPECT_EQ(m.Attr(row, 61), 0x4E) << row;
  }
  EXPECT_NE(m.Text(10, 19, 43), std::string(43, ' '));  // about-text
  EXPECT_EQ(m.Text(19, 30, 21), "Press any key to quit");
  for (int col = 30; col <= 50; ++col) EXPECT_EQ(m.Attr(19, col), 0x05) << col;
  EXPECT_TRUE(MatchesGolden(m.Dump(), "farewell"));
}

TEST_F(HelpAndQuitTest, HelpKeyOnTheFarewellWindowDoesNothing) {
  HeadlessPc m(dir_.path());
  m.Type("8{Esc}{F1}{F1}");
  EXPECT_EQ(RunProgramOn(m), 3);  // still waiting for the key that ends the program
  EXPECT_EQ(m.Text(19, 30, 21), "Press any key to quit");
  EXPECT_EQ(m.Text(8, 19, 14), "      Drawstat");
}

TEST_F(HelpAndQuitTest, AKeyOnTheFarewellEndsOnTheBlueScreen) {
  for (const char* keys : {"8{Esc}x", "8{Esc}{F1}{Enter}", "8p{Esc}{Esc}"}) {
    HeadlessPc m(dir_.path());
    m.Type(keys);
    EXPECT_EQ(RunProgramOn(m), 0) << keys;
    EXPECT_FALSE(m.pc().keyboard().scriptLeft()) << keys;
    for (int row : {1, 13, 25}) {
      EXPECT_EQ(m.Text(row), std::string(80, ' ')) << keys;
      EXPECT_EQ(m.Attr(row, 1), 0x1F) << keys;
      EXPECT_EQ(m.Attr(row, 80), 0x1F) << keys;
    }
    const pc::CursorState& cursor = m.video().cursor();
    EXPECT_EQ(std::tuple(cursor.row, cursor.col, cursor.visible, cursor.start, cursor.end),
              std::tuple(1, 1, true, 1, 8))
        << keys;
  }
}

TEST_F(HelpAndQuitTest, TheViewerFromTheMainMenu) {
  HeadlessPc m(dir_.path());
  m.Type("3");
  EXPECT_EQ(RunProgramOn(m), 3);
  EXPECT_TRUE(MatchesGolden(m.Dump(), "viewer_file_choice"));
  HeadlessPc back(dir_.path());
  back.Type("3{Esc}");
  EXPECT_EQ(RunProgramOn(back), 3);
  EXPECT_TRUE(OnMainMenu(back));
}

}  // namespace
