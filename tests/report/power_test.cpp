// The power figures against fair and biased histories drawn here: the bias
// said to be found 80 % of the time is found so often.
#include "report/figures/power.h"

#include <gtest/gtest.h>

#include <numeric>
#include <random>

#include "report/figures/statistics.h"

namespace {

using namespace drawstat::report;

// The share of `histories` histories in which the test finds number 1,
// drawn with chance `p` (among the six, or as the first ball), at 5 %.
double FoundShare(int64_t drawings, int perDrawing, double p, int histories, uint64_t seed) {
  std::mt19937_64 rng(seed);
  std::uniform_real_distribution<double> chance(0, 1);
  std::array<int, 49> others;
  int found = 0;
  for (int h = 0; h < histories; ++h) {
    std::array<int64_t, kNumbers> counts{};
    for (int64_t d = 0; d < drawings; ++d) {
      const bool drawn = chance(rng) < p;
      counts[0] += drawn;
      // The other balls fairly from the other 49 numbers.
      const int rest = perDrawing == 1 ? !drawn : 6 - drawn;
      std::iota(others.begin(), others.end(), 1);
      for (int i = 0; i < rest; ++i) {
        std::swap(others[size_t(i)], others[size_t(i) + rng() % size_t(49 - i)]);
        ++counts[size_t(others[size_t(i)])];
      }
    }
    found += EqualChanceTest(counts, perDrawing)->pValue < 0.05;
  }
  return double(found) / histories;
}

constexpr int kHistories = 1000;  // a share of 80 % within 1.3 % (one standard error)

TEST(PowerTest, TheBiasFoundEightyPercentOfTheTimeIsFoundSoOften) {
  const struct {
    int64_t drawings;
    int perDrawing;
  } cases[] = {{801, 6}, {801, 1}, {96, 6}};
  uint64_t seed = 17;
  for (const auto& c : cases) {
    const auto bias = SmallestFoundBias(c.drawings, c.perDrawing);
    ASSERT_TRUE(bias);
    EXPECT_NEAR(FoundShare(c.drawings, c.perDrawing, bias->above, kHistories, ++seed), 0.8, 0.04)
        << c.drawings << " x " << c.perDrawing;
    EXPECT_NEAR(PowerAgainst(c.drawings, c.perDrawing, bias->above), 0.8, 1e-3);
    if (bias->below > 0) {
      EXPECT_NEAR(FoundShare(c.drawings, c.perDrawing, bias->below, kHistories, ++seed), 0.8, 0.04)
          << c.drawings << " x " << c.perDrawing << " below";
    }
  }
  // 801 whole drawings, a number drawn 17 % of the time instead of 12 %:
  // found in only about half of the histories.
  const double found = FoundShare(801, 6, 0.17, kHistories, 99);
  EXPECT_NEAR(PowerAgainst(801, 6, 0.17), found, 0.045);
  EXPECT_NEAR(found, 0.53, 0.05);
}

TEST(PowerTest, NoBiasIsFoundAsOftenAsTheLevelAndMoreDrawingsFindSmallerBiases) {
  EXPECT_NEAR(PowerAgainst(801, 6, 0.12), 0.05, 0.004);
  EXPECT_NEAR(PowerAgainst(801, 1, 0.02), 0.05, 0.004);
  double previous = 1;
  for (int64_t drawings : {50, 100, 400, 801, 3611}) {
    const auto bias = SmallestFoundBias(drawings, 6);
    ASSERT_TRUE(bias) << drawings;
    EXPECT_LT(bias->above, previous) << drawings;
    EXPECT_GT(bias->above, 0.12);
    EXPECT_LT(bias->below, 0.12);
    previous = bias->above;
  }
  // One drawing tells nothing; the first ball of a few drawings, only a
  // number drawn first nearly every time.
  EXPECT_FALSE(SmallestFoundBias(1, 6));
  EXPECT_FALSE(SmallestFoundBias(0, 1));
  EXPECT_GT(SmallestFoundBias(10, 1)->above, 0.3);
}

TEST(PowerTest, ATicketHoldingTheFavouredNumberWinsInProportion) {
  const auto whole = *SmallestFoundBias(801, 6);
  EXPECT_NEAR(whole.ticketFactor, whole.above / 0.12, 1e-12);
  EXPECT_NEAR(whole.ticketOdds, 15890700 / whole.ticketFactor, 1e-6);
  // As the first ball the number still may come up among the other five.
  const auto first = *SmallestFoundBias(801, 1);
  EXPECT_NEAR(first.ticketFactor * 0.12, first.above + (1 - first.above) * 5 / 49.0, 1e-12);
}

// Groups of whole drawings, number 1 drawn with chance `p` in group
// `biased` alone: the share of histories in which homogeneity is refused.
double GroupFoundShare(const std::vector<int64_t>& drawings, size_t biased, double p, int histories, uint64_t seed) {
  std::mt19937_64 rng(seed);
  std::uniform_real_distribution<double> chance(0, 1);
  std::array<int, kNumbers> balls;
  int found = 0;
  for (int h = 0; h < histories; ++h) {
    std::vector<std::array<int64_t, kNumbers>> rows(drawings.size());
    for (size_t g = 0; g < drawings.size(); ++g)
      for (int64_t d = 0; d < drawings[g]; ++d) {
        std::iota(balls.begin(), balls.end(), 0);
        // In the biased group number 1 (index 0) is settled first, the rest from the other 49.
        const bool settled = g == biased;
        const bool drawn = settled && chance(rng) < p;
        rows[g][0] += drawn;
        const size_t first = settled ? 1 : 0, count = settled ? size_t(6 - drawn) : 6;
        for (size_t i = 0; i < count; ++i) {
          std::swap(balls[first + i], balls[first + i + rng() % (kNumbers - first - i)]);
          ++rows[g][size_t(balls[first + i])];
        }
      }
    found += HomogeneityTest(rows, 6)->test.pValue < 0.05;
  }
  return double(found) / histories;
}

TEST(PowerTest, TheBiasOfOneGroupFoundEightyPercentOfTheTimeIsFoundSoOften) {
  const std::vector<int64_t> machines{1300, 1200, 1100}, sets{440, 417, 387, 367, 437, 356, 394, 386, 426};
  // 6,000 fair histories: 80 % give or take 0.52 points.
  constexpr int kManyHistories = 6000;
  const double machine = *SmallestFoundGroupBias(machines, 2);
  EXPECT_NEAR(GroupFoundShare(machines, 2, machine, kManyHistories, 31), 0.8, 0.016);
  const double set = *SmallestFoundGroupBias(sets, 5);
  EXPECT_NEAR(GroupFoundShare(sets, 5, set, kManyHistories, 32), 0.8, 0.016);
  EXPECT_GT(set, machine);  // a smaller group, among more, needs a larger bias
  EXPECT_NEAR(GroupPowerAgainst(machines, 0, 0.12), 0.05, 1e-9);
  EXPECT_FALSE(SmallestFoundGroupBias(std::vector<int64_t>{100}, 0));  // nothing to compare with
}

}  // namespace
