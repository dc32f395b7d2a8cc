/*
 * Types key scripts into the whole program on a headless PC, then checks the exit status, the
 * screen and the keyboard. Status 3 means that the keys ran out while the program was still
 * reading. A script therefore ends where the screen to be checked is on show, and an empty key
 * queue proves that the run got that far.
 */
#include <gtest/gtest.h>

#include "support/golden_screen.h"
#include "support/history_fixture.h"
#include "support/program_run.h"

using testing_support::HeadlessPc;
using testing_support::MatchesGolden;
using testing_support::RunProgramOn;
using testing_support::TempDir;

namespace {

class MainMenuTest : public ::testing::Test {
 protected:
  // DrawLogo.BMP is left out, so no logo screen takes the first key.
  void SetUp() override { dir_.Install(); }
  TempDir dir_;
};

// The title, the items, the help line and the prompt, in yellow on brown,
// with the block cursor right behind the prompt.
TEST_F(MainMenuTest, PlacesTitleItemsPromptAndHelpLine) {
  HeadlessPc m(dir_.path());
  EXPECT_EQ(RunProgramOn(m), 3);
  EXPECT_TRUE(MatchesGolden(m.Dump(), "main_menu"));
}

TEST_F(MainMenuTest, IgnoresKeysOtherThanTheItemNumbers) {
  HeadlessPc m(dir_.path());
  // 0 and 9 lie just outside the valid 1 to 8.
  m.Type("{Esc}a0 9{Up}{F2}");
  EXPECT_EQ(RunProgramOn(m), 3);
  EXPECT_EQ(m.Text(7, 35, 9), "MAIN MENU");
  EXPECT_FALSE(m.pc().keyboard().scriptLeft());
}

TEST_F(MainMenuTest, HelpKeyStartsAFreshPass) {
  HeadlessPc m(dir_.path());
  // Esc leaves the help, and the menu then reads and ignores the x.
  m.Type("{F1}{Esc}x");
  EXPECT_EQ(RunProgramOn(m), 3);
  EXPECT_FALSE(m.pc().keyboard().scriptLeft());
  EXPECT_EQ(m.Text(7, 35, 9), "MAIN MENU");
  EXPECT_TRUE(m.pc().keyboard().helpArmed());
}

TEST_F(MainMenuTest, QuitEndsTheProgramOnABlueScreen) {
  HeadlessPc m(dir_.path());
  m.Type("8{Esc}x");
  EXPECT_EQ(RunProgramOn(m), 0);
  // Attribute 0x1F is bright white on blue.
  EXPECT_EQ(m.Attr(1, 1), 0x1F);
  EXPECT_EQ(m.video().cursor().start, 1);
  EXPECT_EQ(m.video().cursor().end, 8);
}

TEST_F(MainMenuTest, MonochromeDisplayIsRefused) {
  HeadlessPc m(dir_.path(), pc::DisplayKind::kMda);
  EXPECT_EQ(RunProgramOn(m), 1);
  // The 75 cells include the two blanks after the full stop.
  EXPECT_EQ(m.Text(1, 1, 75), "Sorry, but you must have a CGA, EGA or VGA display active to run Program.  ");
}

TEST(TestNumberAnalysisProgramTest, LeavingReturnsToAFreshMainMenu) {
  const struct {
    const char* keys;
  } cases[] = {{"2{Enter}a{Esc}"},
               {"2{Enter}ax{Enter}"},
               {"21-2-3-4-5-6{Enter}ab{Esc}"},
               {"21-2{F1}{Esc}"}};  // the help key leaves the entry's band of rows
  for (const auto& c : cases) {
    TempDir dir;
    // Also writes the list that the import reads and the help document for F1.
    history_fixture::WriteHistory(dir, {history_fixture::Record("01/04/95", {5, 12, 23, 34, 45, 50})});
    HeadlessPc m(dir.path());
    m.Type(c.keys);
    EXPECT_EQ(RunProgramOn(m), 3) << c.keys;
    EXPECT_FALSE(m.pc().keyboard().scriptLeft()) << c.keys;
    EXPECT_EQ(m.Text(7, 35, 9), "MAIN MENU") << c.keys;
    // The first item, the last item and the prompt together show a full menu, not just a title.
    EXPECT_EQ(m.Text(11, 4, 10), " 1 * SHOW ") << c.keys;
    EXPECT_EQ(m.Text(18, 4, 10), " 8 * QUIT.") << c.keys;
    EXPECT_EQ(m.Text(23, 30, 30), "ENTER YOUR CHOICE ( 1 THRU 8 )") << c.keys;
  }
}

}  // namespace
