// The logo screen inside the whole program: at start-up before the import,
// and as main-menu item 6.
#include <gtest/gtest.h>

#include "support/golden_screen.h"
#include "support/program_run.h"

namespace {

using testing_support::HeadlessPc;
using testing_support::MatchesGolden;
using testing_support::RunProgramOn;
using testing_support::TempDir;

class LogoScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_.Install();
    dir_.Install({"DrawLogo.BMP"});
  }
  std::string MainMenuTitle(HeadlessPc& m) { return m.Text(7, 35, 9); }
  TempDir dir_;
};

// The key line as text, the six numbers of the fixed clock as pixel texts.
TEST_F(LogoScreenTest, StartUpShowsTheLogoBeforeTheImport) {
  HeadlessPc m(dir_.path());
  m.Type("x");
  EXPECT_EQ(RunProgramOn(m), 3);
  EXPECT_TRUE(MatchesGolden(m.Dump(), "logo_screen"));
  EXPECT_FALSE(dir_.Exists("WINUMS.DTA"));
}

TEST_F(LogoScreenTest, LeavingGoesOnWithTheImportAndTheMainMenu) {
  for (const char* keys : {"{Esc}", "{Enter}", "x{Esc}", "x {Enter}x{Enter}", "{F1}{F1}{Enter}"}) {
    TempDir dir;
    dir.Install();
    dir.Install({"DrawLogo.BMP"});
    HeadlessPc m(dir.path());
    m.Type(keys);
    EXPECT_EQ(RunProgramOn(m), 3) << keys;
    EXPECT_FALSE(m.pc().keyboard().scriptLeft()) << keys;
    EXPECT_EQ(MainMenuTitle(m), "MAIN MENU") << keys;  // F1 did not show help before the first pass
    EXPECT_TRUE(dir.Exists("WINUMS.DTA")) << keys;
  }
}

TEST_F(LogoScreenTest, QuickPickFromTheMainMenu) {
  HeadlessPc m(dir_.path());
  m.Type("{Esc}6x");
  EXPECT_EQ(RunProgramOn(m), 3);
  EXPECT_EQ(m.video().mode(), pc::VideoMode::kVga320);
  EXPECT_EQ(m.video().pixelTexts().size(), 6u);
  EXPECT_EQ(m.video().RecordAt(25, 2).ch, '<');

  HeadlessPc again(dir_.path());
  again.Type("{Esc}6x {Esc}");
  EXPECT_EQ(RunProgramOn(again), 3);
  EXPECT_FALSE(again.pc().keyboard().scriptLeft());
  EXPECT_EQ(MainMenuTitle(again), "MAIN MENU");
}

// Once the help key is armed, F1 on the logo screen leaves it for the help
// document, and then a fresh main-menu pass.
TEST_F(LogoScreenTest, HelpKeyLeavesQuickPickForTheHelp) {
  HeadlessPc help(dir_.path());
  help.Type("{Esc}6x{F1}");
  EXPECT_EQ(RunProgramOn(help), 3);
  EXPECT_EQ(help.video().mode(), pc::VideoMode::kText80);
  EXPECT_EQ(help.Text(25, 6, 13), "<PgDn> <PgUp>");  // the viewer's key line

  HeadlessPc back(dir_.path());
  back.Type("{Esc}6x{F1}{Esc}");
  EXPECT_EQ(RunProgramOn(back), 3);
  EXPECT_FALSE(back.pc().keyboard().scriptLeft());
  EXPECT_EQ(MainMenuTitle(back), "MAIN MENU");
}

TEST_F(LogoScreenTest, WithoutThePictureQuickPickReturnsAtOnce) {
  TempDir dir;
  dir.Install();
  HeadlessPc m(dir.path());
  m.Type("6");
  EXPECT_EQ(RunProgramOn(m), 3);
  EXPECT_EQ(MainMenuTitle(m), "MAIN MENU");
  EXPECT_FALSE(m.pc().keyboard().scriptLeft());
}

}  // namespace
