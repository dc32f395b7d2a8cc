#include "screens/frequency_chart.h"

#include <gtest/gtest.h>

#include <vector>

#include "data/frequency_totals.h"
#include "runtime/shared_state.h"
#include "support/headless_pc.h"

using drawstat::FrequencyTotals;
using testing_support::HeadlessPc;
using testing_support::RunWithKeys;
using testing_support::TempDir;

namespace {

using Totals = drawstat::NumberCounts;

Totals AllCounts(int16_t count) {
  Totals t{};
  for (size_t n = 1; n <= 50; ++n) t[n] = count;
  return t;
}

struct RankCase {
  const char* name;
  Totals totals;
  std::vector<int16_t> mostOften;   // numbers at rank positions 1-6 (0 for a zero count)
  std::vector<int16_t> leastOften;  // positions 50, 49, ... 45
};

std::vector<RankCase> RankCases() {
  std::vector<RankCase> cases;
  cases.push_back({"all equal", AllCounts(4), {1, 2, 3, 4, 5, 6}, {50, 49, 48, 47, 46, 45}});
  Totals own{};
  for (size_t n = 1; n <= 50; ++n) own[n] = int16_t(n);
  cases.push_back({"count is the number", own, {50, 49, 48, 47, 46, 45}, {1, 2, 3, 4, 5, 6}});
  Totals zeros = AllCounts(1);
  zeros[40] = zeros[2] = 0;
  zeros[5] = zeros[30] = 2;
  cases.push_back({"zero counts lose their numbers", zeros, {5, 30, 1, 4, 27, 3}, {0, 0, 50, 47, 49, 48}});
  cases.push_back({"empty selection", AllCounts(0), {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}});
  return cases;
}

TEST(RankCountsTest, ListsOfSixFollowTheExchangeSort) {
  for (const RankCase& c : RankCases()) {
    const drawstat::Ranking r = drawstat::RankCounts(c.totals);
    std::vector<int16_t> most, least;
    for (size_t k = 1; k <= 6; ++k) {
      most.push_back(r.numbers[k]);
      least.push_back(r.numbers[51 - k]);
    }
    EXPECT_EQ(most, c.mostOften) << c.name;
    EXPECT_EQ(least, c.leastOften) << c.name;
  }
}

TEST(RankCountsTest, EqualCountsKeepTheSortsOwnOrder) {
  Totals t = AllCounts(3);
  for (size_t n : {1, 2, 10, 20, 35, 45, 50}) t[n] = 7;
  const drawstat::Ranking r = drawstat::RankCounts(t);
  const std::vector<int16_t> expected{1, 2, 45, 10, 35, 50, 20};
  EXPECT_EQ(std::vector<int16_t>(r.numbers.begin(), r.numbers.begin() + 7), expected);
  for (size_t p = 1; p < 50; ++p) EXPECT_GE(r.counts[p], r.counts[p + 1]) << p;
  EXPECT_EQ(r.counts[1], 7);
  EXPECT_EQ(r.counts[50], 3);
}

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
  for (size_t n = 1; n <= 50; ++n) t[n] = int16_t(n);
  t[7] = 23;
  Show(t);
  EXPECT_EQ(status_, 3);  // waits for a key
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
  EXPECT_EQ(m_.Text(17, 10, 52), "0         0         0         0         0         0 ");
  EXPECT_EQ(m_.Text(20, 10, 52), "0         0         0         0         0         0 ");
}

TEST_F(FrequencyChartTest, ClearsTheTopLeftOfRowOne) {
  FrequencyTotals = AllCounts(1);
  RunWithKeys(m_, "", [] {
    drawstat::TextModeColours(14, 6);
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
  EXPECT_EQ(m_.Text(10, 1, 16), " 7 = 12345     1");
  EXPECT_EQ(m_.Text(13, 64, 9), "50 =   -3");
  EXPECT_EQ(m_.Text(17, 10, 4), " 7  ");
}

TEST_F(FrequencyChartTest, AnyKeyReturns) {
  FrequencyTotals = AllCounts(2);
  EXPECT_EQ(RunWithKeys(m_, "{F2}", [] { drawstat::ShowFrequencyChart(); }), -1);
  EXPECT_FALSE(m_.pc().keyboard().scriptLeft());
}

}  // namespace
