/*
 * Tests the displays shown while data loads, and the load itself. The first fixture writes small
 * files and calls LoadTallyCube, which brings up the graphics screen with its text, banner and
 * progress bar; the tests then read back text, pixels and palette. Others cover the text-mode
 * loading message and the reuse of the cube. Files must be written before the first load, because
 * the cube is kept and later changes to them go unseen.
 */
#include "screens/data_load_screen.h"

#include <cstring>
#include <filesystem>

#include "data/frequency_totals.h"
#include "data/tally_cube.h"
#include "runtime/shared_state.h"
#include "support/data_fixture.h"

namespace {

using data_testing::DataTest;
using data_testing::Dos;

class DataLoadScreenTest : public DataTest {
 protected:
  void SetUp() override {
    Write("Drawstat.asp", Dos({"The tables are being built.", "", "  Pre-tests are simulated."}));
    // With no drawings and no pre-tests the load leaves the bar at its start, so the bar test can
    // count its own steps from there.
    Write("PRETEST.TXT", "");
    Write("WINUMS.DTA", "");
    drawstat::LoadTallyCube();
  }
  std::string Row(int row, int col, int length) { return m_.Text(row, col, length); }
  int Fg(int row, int col) { return m_.video().RecordAt(row, col).fg; }
  int Pixel(int x, int y) { return m_.video().PixelAt(x, y); }
};

TEST_F(DataLoadScreenTest, ShowsTheTextAndBannerOnBlue) {
  EXPECT_EQ(m_.video().mode(), pc::VideoMode::kVga640x480);
  // The blue comes from redefining palette entry 0, so background pixels still read as 0 in the
  // bar test.
  EXPECT_EQ(m_.video().palette(0), (pc::Rgb{0, 0, 48}));
  EXPECT_EQ(Row(1, 1, 28), "The tables are being built. ");
  EXPECT_EQ(Row(3, 1, 27), "  Pre-tests are simulated. ");
  EXPECT_EQ(Fg(1, 1), 15);
  for (auto [row, text] : {std::pair{5, " Please forgive the long data load, but as you will see,"},
                           std::pair{6, " it is time well spent. Thank you for waiting."}}) {
    EXPECT_EQ(Row(row, 1, int(strlen(text)) + 1), std::string(text) + " ");
  }
  EXPECT_EQ(Fg(6, 2), 15);
  EXPECT_EQ(Row(10, 1, 80), "           This DATA LOAD occures only one time during the program.             ");
  EXPECT_EQ(Fg(10, 12), 12);
  for (int row : {7, 8, 9}) EXPECT_EQ(Row(row, 1, 80), std::string(80, ' ')) << row;
}

TEST_F(DataLoadScreenTest, FrameIsGreyAndTheBarGrowsTwoPixelsAStepUpToItsEnd) {
  // Two opposite corners and one pixel beyond each side fix the frame at x 390 to 560 and y 370 to
  // 390.
  EXPECT_EQ(Pixel(390, 370), 7);
  EXPECT_EQ(Pixel(560, 390), 7);
  EXPECT_EQ(Pixel(389, 380), 0);
  EXPECT_EQ(Pixel(561, 380), 0);
  EXPECT_EQ(Pixel(475, 369), 0);
  EXPECT_EQ(Pixel(475, 391), 0);

  drawstat::AdvanceProgressBar();  // one pixel wide
  EXPECT_EQ(Pixel(390, 370), 4);
  EXPECT_EQ(Pixel(390, 390), 4);
  EXPECT_EQ(Pixel(391, 380), 7);
  drawstat::AdvanceProgressBar();
  EXPECT_EQ(Pixel(392, 380), 4);
  EXPECT_EQ(Pixel(393, 380), 7);

  // After n steps the bar ends at 390 + 2 * (n - 1). Two steps are done and these 84 make 86, so
  // it ends at 390 + 170 = 560.
  for (int i = 2; i < 86; ++i) drawstat::AdvanceProgressBar();
  EXPECT_EQ(drawstat::ProgressBarEnd, 560);
  EXPECT_EQ(Pixel(559, 380), 4);
  EXPECT_EQ(Pixel(560, 380), 4);
  for (int i = 0; i < 20; ++i) drawstat::AdvanceProgressBar();  // a long list stops at the frame
  EXPECT_EQ(drawstat::ProgressBarEnd, 560);
  EXPECT_EQ(Pixel(561, 380), 0);
  EXPECT_EQ(Pixel(600, 380), 0);
}

TEST(DataLoadText, StopsWhenPrintingWasAbandoned) {
  // There is no fixture here, so the shared state is reset by hand, and before the abort reply is
  // set.
  drawstat::ResetProgramState();
  testing_support::TempDir dir;
  dir.Write("Drawstat.asp", Dos({"first line", "second line"}));
  testing_support::HeadlessPc m(dir.path());
  drawstat::PrinterAbort = drawstat::PrinterReply::kAbort;
  drawstat::ShowDataLoadScreen();
  EXPECT_EQ(m.Text(1, 1, 10), std::string(10, ' '));
  // Three lines of file text put this sentence on row 6; with none shown it moves up to row 3.
  EXPECT_EQ(m.Text(3, 1, 17), " it is time well ");
}

using LoadingTest = DataTest;

TEST_F(LoadingTest, ShowsTheItemCentredAndTheLoadingMessage) {
  struct Case {
    const char* text;
    int column;
  };
  // The column is (80 - length) / 2 with halves going to the even number: 20 characters give 30,
  // 17 give 31.5 and so 32, 47 give 16.5 and so 16.
  for (Case c : {Case{"ALL WINNING NUMBERS.", 30}, Case{"ALL TEST NUMBERS.", 32},
                 Case{"MACHINE THREE - FIRST BALL FROM WINNING NUMBERS", 16}}) {
    drawstat::ShowLoadingMessage(c.text);
    EXPECT_EQ(m_.video().mode(), pc::VideoMode::kText80);
    EXPECT_EQ(m_.Text(2, c.column, int(strlen(c.text))), c.text);
    EXPECT_EQ(m_.Text(2, c.column - 1, 1), " ");
  }
  EXPECT_EQ(m_.Text(10, 1, 26), "Loading Data, Please Wait ");
  EXPECT_EQ(m_.Attr(10, 1), 0x6E);   // yellow on brown
  // 0xE1 is the blink bit 0x80 with background 6 and foreground 1.
  EXPECT_EQ(m_.Attr(10, 14), 0xE1);  // blinking blue on brown
  EXPECT_EQ(m_.Attr(20, 40), 0x6E);  // the whole screen cleared to brown
  EXPECT_EQ(m_.video().cursor().row, 10);
  EXPECT_EQ(m_.video().cursor().col, 26);
}

TEST_F(LoadingTest, FirstRequestBuildsTheCubeLaterOnesReuseIt) {
  Write("Drawstat.asp", "");
  Write("WINUMS.DTA", Dos({"\"07/15/00 16 35 30 03 46 44 \""}));
  Write("PRETEST.TXT", Dos({"JULY 15, 2000", "DRAWING MACHINE 2", "BALL SET: C", "FIRST PRE-TEST: 1-2-3-4-5-6"}));
  drawstat::LoadTallyCube();
  drawstat::ComputeFrequencyTotals(77);
  ASSERT_TRUE(dir_.Exists("BALL_SET.DTA"));
  // 16 occurs only in the drawing and 1 only in the pre-test, so the two counts show that both
  // files were tallied.
  EXPECT_EQ(drawstat::FrequencyTotals[16], 1);
  EXPECT_EQ(drawstat::FrequencyTotals[1], 1);

  // The first load wrote this file. If it stays away after the second call, the cube was not built
  // again.
  std::filesystem::remove(dir_.path() / "BALL_SET.DTA");
  Write("PRETEST.TXT", "");  // changes during the run do not reach the cube
  drawstat::LoadTallyCube();
  drawstat::ComputeFrequencyTotals(77);
  EXPECT_FALSE(dir_.Exists("BALL_SET.DTA"));
  EXPECT_EQ(drawstat::FrequencyTotals[1], 1);
}

}  // namespace
