// The statistics against values known without Boost: published tables,
// closed forms and exact counts.
#include "report/figures/statistics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <numeric>
#include <random>

#include "report/figures/fair_draws.h"
#include "report/figures/monte_carlo.h"
#include "report/figures/multiple_tests.h"

namespace {

using namespace drawstat::report;

// The chi-square tail in closed form: a finite sum for even degrees of
// freedom, the complementary error function and a finite sum for odd ones.
double ClosedFormTail(double x, int df) {
  if (df % 2 == 0) {
    double term = 1, sum = 1;
    for (int k = 1; k < df / 2; ++k) sum += term *= x / 2 / k;
    return std::exp(-x / 2) * sum;
  }
  double term = std::sqrt(2 * x / std::numbers::pi) * std::exp(-x / 2), sum = 0;
  for (int k = 1; k <= (df - 1) / 2; ++k) {
    sum += term;
    term *= x / (2 * k + 1);
  }
  return std::erfc(std::sqrt(x / 2)) + sum;
}

TEST(ChiSquareTailTest, MatchesPublishedCriticalValues) {
  const struct {
    int df;
    double x, p;
  } table[] = {{1, 3.8415, 0.05}, {49, 66.3386, 0.05}, {49, 74.9195, 0.01}, {49, 33.9303, 0.95}, {98, 122.108, 0.05}};
  for (const auto& t : table) EXPECT_NEAR(ChiSquareTail(t.x, t.df), t.p, 1e-4) << t.df << " " << t.x;
}

TEST(ChiSquareTailTest, MatchesTheClosedForms) {
  for (int df : {1, 2, 7, 48, 49, 98, 99, 392})
    for (double x : {0.5, 10.0, 44.0, 49.0, 66.3, 120.0, 400.0})
      EXPECT_NEAR(ChiSquareTail(x, df), ClosedFormTail(x, df), 1e-9 + 1e-9 * ClosedFormTail(x, df)) << df << " " << x;
  EXPECT_EQ(ChiSquareTail(0, 49), 1.0);
}

// Counts of 100 + d and 100 - d, half each: Pearson's statistic is d * d / 2.
std::array<int64_t, kNumbers> SpreadCounts(int64_t d) {
  std::array<int64_t, kNumbers> c{};
  for (size_t n = 0; n < kNumbers; ++n) c[n] = n % 2 == 0 ? 100 + d : 100 - d;
  return c;
}

TEST(EqualChanceTest, CorrectsForSixDifferentNumbersOnly) {
  const auto six = EqualChanceTest(SpreadCounts(10), 6);
  ASSERT_TRUE(six);
  EXPECT_DOUBLE_EQ(six->statistic, 50.0);
  EXPECT_DOUBLE_EQ(six->factor, 49.0 / 44.0);
  EXPECT_DOUBLE_EQ(six->corrected, 50.0 * 49.0 / 44.0);
  EXPECT_EQ(six->df, 49);
  EXPECT_NEAR(six->pValue, ClosedFormTail(50.0 * 49.0 / 44.0, 49), 1e-12);
  const auto one = EqualChanceTest(SpreadCounts(10), 1);
  EXPECT_DOUBLE_EQ(one->factor, 1.0);
  EXPECT_NEAR(one->pValue, ClosedFormTail(50.0, 49), 1e-12);
  EXPECT_FALSE(EqualChanceTest(std::array<int64_t, kNumbers>{}, 6));  // nothing counted
  EXPECT_NEAR(EqualChanceTest(SpreadCounts(0), 6)->pValue, 1.0, 1e-12);
}

TEST(HomogeneityTest, TwoByTwoTableAndUnusedRowsAndNumbers) {
  // Numbers 1 and 2 only, one row empty: the table 10 20 / 20 10, E = 15.
  std::vector<std::array<int64_t, kNumbers>> rows(3);
  rows[0][0] = 10, rows[0][1] = 20;
  rows[2][0] = 20, rows[2][1] = 10;
  const auto h = HomogeneityTest(rows, 1);
  ASSERT_TRUE(h);
  EXPECT_NEAR(h->test.statistic, 4 * 25 / 15.0, 1e-12);
  EXPECT_EQ(h->test.df, 1);
  EXPECT_NEAR(h->test.pValue, ClosedFormTail(100 / 15.0, 1), 1e-12);
  EXPECT_NEAR(h->rowShares[0], 50 / 15.0, 1e-12);
  EXPECT_EQ(h->rowShares[1], 0.0);
  EXPECT_DOUBLE_EQ(h->smallestExpected, 15.0);  // of the cells that take part
  EXPECT_DOUBLE_EQ(HomogeneityTest(rows, 6)->test.factor, 49.0 / 44.0);
  rows.pop_back();
  EXPECT_FALSE(HomogeneityTest(rows, 6));  // one row left with counts
}

TEST(SharedNumberChancesTest, SixOfFiftyByExactCounts) {
  // Of the 15,890,700 sets of six: C(6,k) C(44,6-k) share k numbers with a given six.
  const double ways[] = {7059052, 6516048, 2036265, 264880, 14190, 264, 1};
  const std::array<double, 7> p = SharedNumberChances();
  double sum = 0;
  for (size_t k = 0; k <= 6; ++k) {
    EXPECT_NEAR(p[k], ways[k] / 15890700.0, 1e-15) << k;
    sum += p[k];
  }
  EXPECT_NEAR(1 / p[6], 15890700.0, 1e-3);
  EXPECT_NEAR(sum, 1.0, 1e-12);
}

// The binomial law summed term by term.
double BinomialCdf(int64_t k, int64_t n, double p) {
  double sum = 0;
  for (int64_t i = 0; i <= k && i <= n; ++i)
    sum += std::exp(std::lgamma(double(n + 1)) - std::lgamma(double(i + 1)) - std::lgamma(double(n - i + 1)) +
                    double(i) * std::log(p) + double(n - i) * std::log1p(-p));
  return sum;
}

TEST(CountBandTest, TheTightestBandHoldingNinetyFivePercent) {
  for (const auto& [drawings, perDrawing] :
       std::vector<std::pair<int64_t, int>>{{801, 6}, {801, 1}, {124, 6}, {10, 6}}) {
    const Band b = CountBand(drawings, perDrawing);
    const double p = perDrawing / 50.0;
    EXPECT_DOUBLE_EQ(b.expected, double(drawings) * p);
    const double below = b.low > 0 ? BinomialCdf(b.low - 1, drawings, p) : 0.0;
    const double above = 1 - BinomialCdf(b.high, drawings, p);
    EXPECT_LE(below, 0.025 + 1e-12) << drawings;
    EXPECT_LE(above, 0.025 + 1e-12) << drawings;
    // One step tighter on either side would leave more than 2.5 % outside it.
    EXPECT_GT(BinomialCdf(b.low, drawings, p), 0.025) << drawings;
    EXPECT_LT(BinomialCdf(b.high - 1, drawings, p), 0.975) << drawings;
    EXPECT_NEAR(b.outsideChance, below + above, 1e-9) << drawings;
  }
  EXPECT_EQ(CountBand(801, 6).low, 78);  // P(X < 78) = 0.0191, P(X > 114) = 0.0249
  EXPECT_EQ(CountBand(801, 6).high, 114);
}

TEST(ChancesTest, AbsenceAndAtLeast) {
  EXPECT_DOUBLE_EQ(AbsenceChance(0), 1.0);
  EXPECT_NEAR(AbsenceChance(17), std::pow(0.88, 17), 1e-15);
  EXPECT_DOUBLE_EQ(AtLeastChance(0, 801, 0.1), 1.0);
  EXPECT_NEAR(AtLeastChance(1, 801, 1 / 15890700.0), 1 - std::pow(1 - 1 / 15890700.0, 801), 1e-12);
  EXPECT_NEAR(AtLeastChance(100, 801, 0.12), 1 - BinomialCdf(99, 801, 0.12), 1e-9);
  EXPECT_EQ(AtLeastChance(802, 801, 0.12), 0.0);
}

// Counts of a fixed history: `drawings` drawings of `k` different numbers.
std::array<int64_t, kNumbers> HistoryCounts(int drawings, int k, uint64_t seed) {
  std::mt19937_64 rng(seed);
  std::array<int64_t, kNumbers> counts{};
  std::array<int, kNumbers> deck{};
  std::iota(deck.begin(), deck.end(), 0);
  for (int d = 0; d < drawings; ++d)
    for (int i = 0; i < k; ++i) {
      std::swap(deck[size_t(i)], deck[size_t(i) + rng() % uint64_t(kNumbers - i)]);
      ++counts[size_t(deck[size_t(i)])];
    }
  return counts;
}

TEST(MonteCarloTest, AgreesWithChiSquareWhereBothHold) {
  const struct {
    int drawings, k;
    uint64_t seed;
  } cases[] = {{400, 6, 1}, {400, 6, 2}, {900, 1, 3}, {900, 1, 4}};
  for (const auto& c : cases) {
    const auto counts = HistoryCounts(c.drawings, c.k, c.seed);
    const auto chi = EqualChanceTest(counts, c.k);
    ASSERT_TRUE(chi);
    const MonteCarlo mc = MonteCarloEqualChance(counts, c.drawings, c.k, 7);
    // Chi-square's own error with expected counts of 18 and more is below 0.01.
    EXPECT_NEAR(mc.pValue, chi->pValue, 4 * mc.standardError + 0.01) << c.drawings << " " << c.k;
    EXPECT_GE(mc.histories, 20000);
  }
}

TEST(MonteCarloTest, SeededAndPreciseToTwoSignificantDigits) {
  const auto counts = HistoryCounts(30, 6, 5);  // expected counts of 3.6
  const MonteCarlo a = MonteCarloEqualChance(counts, 30, 6, 11), b = MonteCarloEqualChance(counts, 30, 6, 11);
  EXPECT_EQ(a.pValue, b.pValue);
  EXPECT_EQ(a.histories, b.histories);
  const double unit = std::pow(10.0, std::floor(std::log10(a.pValue)) - 1);
  EXPECT_LE(a.standardError, unit / 2);
  // A limit on the histories ends the run there.
  EXPECT_EQ(MonteCarloEqualChance(counts, 30, 6, 11, 5000).histories, 5000);
  // Counts as even as they can be: every fair history is at least as uneven.
  std::array<int64_t, kNumbers> even{};
  even.fill(3);
  const MonteCarlo all = MonteCarloEqualChance(even, 25, 6, 1);
  EXPECT_EQ(all.pValue, 1.0);
}

// Groups of fair drawings against one another: where chi-square holds, the
// simulation agrees with it; with few drawings it is what the report gives.
TEST(MonteCarloTest, HomogeneityAgreesWithChiSquareWhereBothHold) {
  for (uint64_t seed : {1, 2}) {
    const std::vector<std::array<int64_t, kNumbers>> rows{HistoryCounts(250, 6, seed), HistoryCounts(300, 6, seed + 10),
                                                          HistoryCounts(350, 6, seed + 20)};
    const auto chi = HomogeneityTest(rows, 6);
    ASSERT_TRUE(chi);
    ASSERT_GE(chi->smallestExpected, 9);
    const MonteCarlo mc = MonteCarloHomogeneity(rows, 6, 3, 20000);
    EXPECT_NEAR(mc.pValue, chi->test.pValue, 4 * mc.standardError + 0.01) << seed;
  }
  // The same rows give the same p-value; rows alike in every count are as
  // even as they can be.
  const std::vector<std::array<int64_t, kNumbers>> few{HistoryCounts(20, 6, 5), HistoryCounts(25, 6, 6)};
  EXPECT_EQ(MonteCarloHomogeneity(few, 6, 9).pValue, MonteCarloHomogeneity(few, 6, 9).pValue);
  std::array<int64_t, kNumbers> even{};
  even.fill(3);
  EXPECT_EQ(MonteCarloHomogeneity({even, even}, 6, 1, 20000).pValue, 1.0);
}

// The one rule of the simulated figures, and when the engine stops.
TEST(MonteCarloTest, TheDataCountsAsOneHistoryMore) {
  const struct {
    int64_t found, histories;
    double p;
  } cases[] = {{0, 999, 0.001}, {9, 199, 0.05}, {199, 199, 1.0}, {49, 99, 0.5}};
  for (const auto& c : cases) {
    const MonteCarlo mc = FromFound(c.found, c.histories, 3);
    EXPECT_DOUBLE_EQ(mc.pValue, c.p) << c.found;
    EXPECT_DOUBLE_EQ(mc.standardError, std::sqrt(c.p * (1 - c.p) / double(c.histories))) << c.found;
    EXPECT_EQ(mc.seed, 3u);
  }
  // Until every figure is precise enough: a share near a half needs
  // 10,000 histories for a standard error of half a point.
  FairDraws draws(1);
  const auto halves = Simulate<2>(draws, 1, {.batch = 1000, .least = 1000, .most = 100000, .error = 0.005},
                                  [](FairDraws& rng, std::array<int64_t, 2>& found) {
                                    found[0] += rng.Uniform() < 0.5;
                                    found[1] += rng.Uniform() < 0.02;
                                  });
  EXPECT_EQ(halves[0].histories, 10000);
  EXPECT_EQ(halves[1].histories, 10000);  // stopped with the other
  EXPECT_NEAR(halves[0].pValue, 0.5, 0.02);
  EXPECT_LE(halves[0].standardError, 0.005);
}

// The simulated sums of squares judge other counts of the same drawings as
// the simulation judged the data: the same p-value at the data's sum.
TEST(MonteCarloTest, NullSumsGiveTheDataItsOwnPValue) {
  const auto counts = HistoryCounts(30, 1, 8);  // first balls: expected 0.6
  NullSums null;
  const MonteCarlo mc = MonteCarloEqualChance(counts, 30, 1, 4, kMostHistories, &null);
  EXPECT_EQ(null.histories, mc.histories);
  EXPECT_DOUBLE_EQ(null.PValue(SumOfSquares(counts)), mc.pValue);
  EXPECT_EQ(null.PValue(0), 1.0);                                        // every history at least as uneven
  EXPECT_DOUBLE_EQ(null.PValue(30 * 30), 1 / double(mc.histories + 1));  // none: all thirty alike
  EXPECT_TRUE(std::is_sorted(null.atLeast.begin(), null.atLeast.end()));
}

// Tails too small for a double are given as the bound, never as 0; the
// values adjusted for many tests keep it.
TEST(SmallestPValueTest, UnderflowsReadAsTheBound) {
  EXPECT_EQ(ChiSquareTail(1e5, 49), kSmallestPValue);
  EXPECT_TRUE(IsBound(ChiSquareTail(1e5, 49)));
  EXPECT_FALSE(IsBound(ChiSquareTail(500, 49)));
  EXPECT_GT(ChiSquareTail(500, 49), 0);
  EXPECT_EQ(AtLeastChance(5000, 5000, 0.12), kSmallestPValue);
  EXPECT_EQ(AbsenceChance(100000), kSmallestPValue);
  const std::vector<double> p{kSmallestPValue, 0.01, kSmallestPValue, 0.5};
  for (const auto& adjusted : {HolmAdjusted(p), BenjaminiHochbergAdjusted(p)}) {
    EXPECT_TRUE(IsBound(adjusted[0]));
    EXPECT_TRUE(IsBound(adjusted[2]));
    EXPECT_FALSE(IsBound(adjusted[1]));
  }
}

}  // namespace
