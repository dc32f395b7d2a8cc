// The ranking by frequency, whose order among equal counts decides the lists of six.
#include "data/ranking.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Totals = std::array<int16_t, 51>;

// The index is the ball number itself, so entry 0 stands for no ball and stays 0.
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
  // Numbers 5 and 30 come first with count 2, while 2 and 40 have count 0 and show as 0 at
  // positions 50 and 49. Those between share count 1 and stand in the order the sort leaves them,
  // which is not by number.
  Totals zeros = AllCounts(1);
  zeros[40] = zeros[2] = 0;
  zeros[5] = zeros[30] = 2;
  cases.push_back({"zero counts lose their numbers", zeros, {5, 30, 1, 4, 27, 3}, {0, 0, 50, 47, 49, 48}});
  cases.push_back({"empty selection", AllCounts(0), {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}});
  return cases;
}

TEST(RankCountsTest, ListsOfSixFollowTheExchangeSort) {
  for (const RankCase& c : RankCases()) {
    const auto r = drawstat::RankCounts(c.totals);
    std::vector<int16_t> most, least;
    for (size_t k = 1; k <= 6; ++k) {
      most.push_back(r.numbers[k]);
      // Position 50 holds the lowest count, so k = 1 to 6 reads positions 50 down to 45.
      least.push_back(r.numbers[51 - k]);
    }
    EXPECT_EQ(most, c.mostOften) << c.name;
    EXPECT_EQ(least, c.leastOften) << c.name;
  }
}

TEST(RankCountsTest, EqualCountsKeepTheSortsOwnOrder) {
  Totals t = AllCounts(3);
  for (size_t n : {1, 2, 10, 20, 35, 45, 50}) t[n] = 7;
  const auto r = drawstat::RankCounts(t);
  // The seven numbers tied at count 7 do not come out in rising order. A stable sort, or another
  // exchange order, would still rank the counts correctly but change these lists.
  const std::vector<int16_t> expected{1, 2, 45, 10, 35, 50, 20};
  // Here begin() stands at position 1, so the seven entries are ranks 1 to 7.
  EXPECT_EQ(std::vector<int16_t>(r.numbers.begin(), r.numbers.begin() + 7), expected);
  for (size_t p = 1; p < 50; ++p) EXPECT_GE(r.counts[p], r.counts[p + 1]) << p;
  EXPECT_EQ(r.counts[1], 7);
  EXPECT_EQ(r.counts[50], 3);
}

// The named numbers go with the counts through the sort, so that the
// numbers the chart shows as 0 can still be told.
TEST(RankCountsTest, NamesEveryNumberAlsoWhenItsCountIsZero) {
  for (const RankCase& c : RankCases()) {
    const auto r = drawstat::RankCounts(c.totals);
    std::vector<bool> seen(51);
    for (size_t p = 1; p <= 50; ++p) {
      const auto n = size_t(r.named[p]);
      // Stops before a number outside 1-50 could index the arrays below. Fifty positions without a
      // repeat also prove that every number is named.
      ASSERT_TRUE(n >= 1 && n <= 50 && !seen[n]) << c.name;
      seen[n] = true;
      EXPECT_EQ(c.totals[n], r.counts[p]) << c.name;
      EXPECT_EQ(r.numbers[p], r.counts[p] != 0 ? r.named[p] : 0) << c.name;
    }
  }
}

// 32-bit totals must give the same order as 16-bit ones, ties included, or two charts of equal
// counts could list different numbers.
TEST(RankCountsTest, WideCountsRankAsNarrowOnes) {
  for (const RankCase& c : RankCases()) {
    std::array<int32_t, 51> wide{};
    for (size_t n = 1; n <= 50; ++n) wide[n] = c.totals[n];
    EXPECT_EQ(drawstat::RankCounts(wide).named, drawstat::RankCounts(c.totals).named) << c.name;
  }
}

}  // namespace
