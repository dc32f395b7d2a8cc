// Fair histories from a generator: the corrected statistics give p-values
// spread evenly over 0-1, about 5 % of them below 0.05; the uncorrected one
// for six different numbers a drawing does not.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <vector>

#include "report/figures/statistics.h"

namespace {

using namespace drawstat::report;

constexpr int kHistories = 400;
constexpr int kDrawings = 801;  // as many as the sample data has

// Six different numbers of fifty, every set equally likely (index 0 for number 1).
class FairMachine {
 public:
  explicit FairMachine(uint64_t seed) : rng_(seed) { std::iota(balls_.begin(), balls_.end(), 0); }
  template <class Each>
  void Draw(int numbers, Each each) {
    for (int i = 0; i < numbers; ++i) {
      std::uniform_int_distribution<int> pick(i, kNumbers - 1);
      std::swap(balls_[size_t(i)], balls_[size_t(pick(rng_))]);
      each(balls_[size_t(i)]);
    }
  }

 private:
  std::mt19937_64 rng_;
  std::array<int, kNumbers> balls_{};
};

// The largest gap between the p-values' spread and an even one.
double DistanceFromEven(std::vector<double> p) {
  std::sort(p.begin(), p.end());
  double d = 0;
  for (size_t i = 0; i < p.size(); ++i)
    d = std::max({d, std::abs(double(i + 1) / double(p.size()) - p[i]), std::abs(p[i] - double(i) / double(p.size()))});
  return d;
}

double ShareBelow(const std::vector<double>& p, double level) {
  return double(std::count_if(p.begin(), p.end(), [level](double x) { return x < level; })) / double(p.size());
}

TEST(FairHistoriesTest, CorrectedStatisticOfSixNumbersIsEvenTheUncorrectedIsNot) {
  FairMachine machine(20000715);
  std::vector<double> corrected, uncorrected;
  for (int h = 0; h < kHistories; ++h) {
    std::array<int64_t, kNumbers> counts{};
    for (int d = 0; d < kDrawings; ++d) machine.Draw(6, [&](int n) { ++counts[size_t(n)]; });
    const auto test = EqualChanceTest(counts, 6);
    ASSERT_TRUE(test);
    corrected.push_back(test->pValue);
    uncorrected.push_back(ChiSquareTail(test->statistic, test->df));
  }
  // 400 fair histories: 5 % is 20 of them, give or take 4.4.
  EXPECT_GT(ShareBelow(corrected, 0.05), 0.025);
  EXPECT_LT(ShareBelow(corrected, 0.05), 0.085);
  EXPECT_LT(DistanceFromEven(corrected), 0.08);  // Kolmogorov's 1 % bound for 400 is 0.0815
  // Without the correction the statistic's mean is 44, not 49: far too few
  // small p-values, and the spread is plainly uneven.
  EXPECT_LT(ShareBelow(uncorrected, 0.05), 0.025);
  EXPECT_GT(DistanceFromEven(uncorrected), 0.15);
}

TEST(FairHistoriesTest, FirstBallAloneNeedsNoCorrection) {
  FairMachine machine(1992);
  std::vector<double> p;
  for (int h = 0; h < kHistories; ++h) {
    std::array<int64_t, kNumbers> counts{};
    for (int d = 0; d < kDrawings; ++d) machine.Draw(1, [&](int n) { ++counts[size_t(n)]; });
    const auto test = EqualChanceTest(counts, 1);
    EXPECT_EQ(test->corrected, test->statistic);
    p.push_back(test->pValue);
  }
  EXPECT_GT(ShareBelow(p, 0.05), 0.025);
  EXPECT_LT(ShareBelow(p, 0.05), 0.085);
  EXPECT_LT(DistanceFromEven(p), 0.08);
}

TEST(FairHistoriesTest, HomogeneityOfFairMachinesAndBallSetsIsEven) {
  FairMachine machine(7);
  for (const size_t groups : {size_t(3), size_t(9)}) {
    std::vector<double> p;
    for (int h = 0; h < 300; ++h) {
      std::vector<std::array<int64_t, kNumbers>> rows(groups);
      for (int d = 0; d < kDrawings; ++d) machine.Draw(6, [&](int n) { ++rows[size_t(d) % groups][size_t(n)]; });
      const auto test = HomogeneityTest(rows, 6);
      ASSERT_TRUE(test);
      EXPECT_EQ(test->test.df, int(groups - 1) * 49);
      p.push_back(test->test.pValue);
    }
    EXPECT_GT(ShareBelow(p, 0.05), 0.02) << groups;
    EXPECT_LT(ShareBelow(p, 0.05), 0.09) << groups;
    EXPECT_LT(DistanceFromEven(p), 0.094) << groups;  // the 1 % bound for 300
  }
}

}  // namespace
