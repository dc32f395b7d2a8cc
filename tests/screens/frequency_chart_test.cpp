/*
 * Tests the chart of how often each of the 50 numbers came up, with the six most and six least
 * frequent listed below it. Totals go into the shared FrequencyTotals, the screen runs on a
 * headless machine, and cells are read back by row and column. An empty key script stops the run
 * while the finished chart waits, so its contents can be checked.
 */
#include "screens/frequency_chart.h"

#include <gtest/gtest.h>

#include "data/frequency_totals.h"
#include "runtime/shared_state.h"
#include "support/headless_pc.h"
#include "support/totals_fixture.h"

using drawstat::FrequencyTotals;
using testing_support::HeadlessPc;
using testing_support::RunWithKeys;
using testing_support::TempDir;

namespace {

using totals_fixture::AllCounts;
using totals_fixture::Totals;

class FrequencyChartTest : public ::testing::Test {
 protected:
  // The chart as the menus leave it: yellow on brown, cleared.
  void Show(const Totals& totals) {
    FrequencyTotals = totals;
    status_ = RunWithKeys(m_, "", [] {
      drawstat::TextModeColours(14, 6);
      drawstat::ShowFrequencyChart();
    });
  }
  TempDir dir_;
  HeadlessPc m_{dir_.path()};
  int status_ = 0;
};

TEST_F(FrequencyChartTest, LaysOutFiftyCellsAndBothLists) {
  Totals t{};
  // Each number has itself as its count, so a cell in the wrong place shows. Number 7 is the
  // exception and drops out of the least frequent.
  for (size_t n = 1; n <= 50; ++n) t[n] = int16_t(n);
  t[7] = 23;
  Show(t);
  EXPECT_EQ(status_, 3);  // waits for a key
  // Ten numbers fill rows 4 to 13 of each column, so 11 starts the second column and 30 ends the
  // third.
  EXPECT_EQ(m_.Text(4, 1, 9), " 1 =    1");
  EXPECT_EQ(m_.Text(10, 1, 9), " 7 =   23");
  EXPECT_EQ(m_.Text(4, 16, 9), "11 =   11");
  EXPECT_EQ(m_.Text(13, 32, 9), "30 =   30");
  EXPECT_EQ(m_.Text(4, 48, 9), "31 =   31");
  EXPECT_EQ(m_.Text(13, 64, 9), "50 =   50");
  EXPECT_EQ(m_.Text(16, 13, 44), "THE SIX NUMBERS THAT CAME UP MOST OFTEN ARE:");
  EXPECT_EQ(m_.Text(17, 10, 54), " 50        49        48        47        46        45 ");
  EXPECT_EQ(m_.Text(19, 13, 45), "THE SIX NUMBERS THAT CAME UP LEAST OFTEN ARE:");
  EXPECT_EQ(m_.Text(20, 10, 53), " 1         2         3         4         5         6 ");
  EXPECT_EQ(m_.Text(22, 20, 36), "PRESS ANY KEY TO RETURN TO MAIN MENU");
  EXPECT_EQ(m_.Attr(17, 11), 0x6E);
}

TEST_F(FrequencyChartTest, ZeroCountsShowAsASingleZeroAtTheColumn) {
  Show(AllCounts(0));
  EXPECT_EQ(m_.Text(13, 64, 9), "50 =    0");
  // With nothing counted the lists name no numbers. The 0 stands at column 10 itself, where a
  // one-digit number has a leading space.
  EXPECT_EQ(m_.Text(17, 10, 52), "0         0         0         0         0         0 ");
  EXPECT_EQ(m_.Text(20, 10, 52), "0         0         0         0         0         0 ");
}

TEST_F(FrequencyChartTest, ClearsTheTopLeftOfRowOne) {
  FrequencyTotals = AllCounts(1);
  RunWithKeys(m_, "", [] {
    drawstat::TextModeColours(14, 6);
    // Gives row 1 something to clear: 20 cells are blanked and the x at column 21 remains.
    pc::Machine().console().Print(std::string(30, 'x'));
    drawstat::ShowFrequencyChart();
  });
  EXPECT_EQ(m_.Text(1, 1, 21), std::string(20, ' ') + "x");
}

// A count wider than its field keeps all its digits; the cell grows to the
// right, where the gap before the next column leaves room for it.
TEST_F(FrequencyChartTest, WideCountsKeepAllTheirDigits) {
  Totals t = AllCounts(5);
  t[7] = 12345;
  t[50] = -3;
  Show(t);
  // The cell usually ends at column 9 and here at 10. The closing 1 is the first digit of 17,
  // still at column 16.
  EXPECT_EQ(m_.Text(10, 1, 16), " 7 = 12345     1");
  EXPECT_EQ(m_.Text(13, 64, 9), "50 =   -3");
  EXPECT_EQ(m_.Text(17, 10, 4), " 7  ");
}

TEST_F(FrequencyChartTest, AnyKeyReturns) {
  FrequencyTotals = AllCounts(2);
  // F2 types no character, yet it ends the wait.
  EXPECT_EQ(RunWithKeys(m_, "{F2}", [] { drawstat::ShowFrequencyChart(); }), -1);
  EXPECT_FALSE(m_.pc().keyboard().scriptLeft());
}

}  // namespace
