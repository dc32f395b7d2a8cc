#include "report/statistics.h"

#include <algorithm>
#include <boost/math/distributions/binomial.hpp>
#include <boost/math/distributions/chi_squared.hpp>
#include <boost/math/distributions/hypergeometric.hpp>
#include <cmath>

namespace drawstat::report {

namespace {
double Factor(int perDrawing) { return double(kNumbers - 1) / double(kNumbers - std::clamp(perDrawing, 1, 6)); }

ChiSquare Finish(double statistic, int df, int perDrawing) {
  ChiSquare c;
  c.statistic = statistic;
  c.factor = Factor(perDrawing);
  c.corrected = statistic * c.factor;
  c.df = df;
  c.pValue = ChiSquareTail(c.corrected, df);
  return c;
}
// A small fast generator (splitmix64), the same on every platform for one
// seed: the simulations draw tens of millions of numbers.
class Draws {
 public:
  explicit Draws(uint64_t seed) : state_(seed) {}
  uint64_t Next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }
  // A number below `n` (at most 2^32), every one equally likely: the high
  // half of a 64-bit product, the few biased draws drawn again (Lemire's method).
  uint32_t Below(uint32_t n) {
    uint64_t m = (Next() >> 32) * n;
    if (uint32_t(m) < n) {
      const uint32_t threshold = (0 - n) % n;
      while (uint32_t(m) < threshold) m = (Next() >> 32) * n;
    }
    return uint32_t(m >> 32);
  }

 private:
  uint64_t state_;
};

int64_t SumOfSquares(std::span<const int64_t> counts) {
  int64_t sum = 0;
  for (int64_t c : counts) sum += c * c;
  return sum;
}
}  // namespace

MonteCarlo MonteCarloEqualChance(std::span<const int64_t> counts, int64_t drawings, int perDrawing, uint64_t seed,
                                 int64_t mostHistories) {
  constexpr int64_t kBatch = 10000;
  const int k = std::clamp(perDrawing, 1, 6);
  const int64_t observed = SumOfSquares(counts);
  Draws rng(seed);
  std::array<int, kNumbers> deck{};
  for (int n = 0; n < kNumbers; ++n) deck[size_t(n)] = n;
  std::array<int64_t, kNumbers> simulated{};
  MonteCarlo mc;
  mc.seed = seed;
  int64_t atLeast = 0;
  while (mc.histories < mostHistories) {
    for (int64_t h = 0; h < kBatch && mc.histories < mostHistories; ++h, ++mc.histories) {
      simulated.fill(0);
      for (int64_t d = 0; d < drawings; ++d) {
        // The first k places of a partial shuffle: k different numbers.
        for (int i = 0; i < k; ++i) {
          std::swap(deck[size_t(i)], deck[size_t(i) + rng.Below(uint32_t(kNumbers - i))]);
          ++simulated[size_t(deck[size_t(i)])];
        }
      }
      if (SumOfSquares(simulated) >= observed) ++atLeast;
    }
    const double n = double(mc.histories);
    mc.pValue = (double(atLeast) + 1) / (n + 1);
    mc.standardError = std::sqrt(mc.pValue * (1 - mc.pValue) / n);
    const double unit = std::pow(10.0, std::floor(std::log10(mc.pValue)) - 1);
    if (mc.histories >= 2 * kBatch && mc.standardError <= unit / 2) break;
  }
  return mc;
}

double ChiSquareTail(double x, int df) {
  if (x <= 0) return 1.0;
  return boost::math::cdf(boost::math::complement(boost::math::chi_squared_distribution<double>(df), x));
}

std::optional<ChiSquare> EqualChanceTest(std::span<const int64_t> counts, int perDrawing) {
  double total = 0;
  for (int64_t c : counts) total += double(c);
  if (total <= 0 || counts.size() < 2) return std::nullopt;
  const double expected = total / double(counts.size());
  double statistic = 0;
  for (int64_t c : counts) statistic += (double(c) - expected) * (double(c) - expected) / expected;
  return Finish(statistic, int(counts.size()) - 1, perDrawing);
}

std::optional<Homogeneity> HomogeneityTest(const std::vector<std::array<int64_t, kNumbers>>& rows, int perDrawing) {
  std::vector<double> rowTotals;
  std::array<double, kNumbers> columnTotals{};
  double total = 0;
  for (const auto& row : rows) {
    double sum = 0;
    for (int64_t c : row) sum += double(c);
    rowTotals.push_back(sum);
    for (size_t n = 0; n < kNumbers; ++n) columnTotals[n] += double(row[n]);
    total += sum;
  }
  const auto usedRows = std::count_if(rowTotals.begin(), rowTotals.end(), [](double t) { return t > 0; });
  const auto usedColumns = std::count_if(columnTotals.begin(), columnTotals.end(), [](double t) { return t > 0; });
  if (usedRows < 2 || usedColumns < 2) return std::nullopt;
  std::vector<double> shares(rows.size());
  double smallest = total;
  for (size_t r = 0; r < rows.size(); ++r) {
    if (rowTotals[r] <= 0) continue;
    for (size_t n = 0; n < kNumbers; ++n) {
      if (columnTotals[n] <= 0) continue;
      const double expected = rowTotals[r] * columnTotals[n] / total;
      smallest = std::min(smallest, expected);
      const double d = double(rows[r][n]) - expected;
      shares[r] += d * d / expected;
    }
  }
  double statistic = 0;
  for (double s : shares) statistic += s;
  return Homogeneity{Finish(statistic, int((usedRows - 1) * (usedColumns - 1)), perDrawing), std::move(shares),
                     smallest};
}

Band CountBand(int64_t drawings, int perDrawing) {
  Band b;
  if (drawings <= 0) return b;
  const double p = double(perDrawing) / kNumbers;
  const boost::math::binomial_distribution<double> law(double(drawings), p);
  b.expected = double(drawings * perDrawing) / kNumbers;  // exact where it can be: 14.88, not 14.879999999999999
  const auto below = [&](int64_t k) { return k > 0 ? boost::math::cdf(law, double(k - 1)) : 0.0; };         // P(X < k)
  const auto above = [&](int64_t k) { return boost::math::cdf(boost::math::complement(law, double(k))); };  // P(X > k)
  // The quantiles land next to the band's ends; the tail sums settle them:
  // at most 2.5 % below `low` and above `high`, and no tighter band so.
  b.low = int64_t(boost::math::quantile(law, 0.025));
  while (b.low > 0 && below(b.low) > 0.025) --b.low;
  while (below(b.low + 1) <= 0.025) ++b.low;
  b.high = int64_t(boost::math::quantile(boost::math::complement(law, 0.025)));
  while (above(b.high) > 0.025) ++b.high;
  while (b.high > 0 && above(b.high - 1) <= 0.025) --b.high;
  b.outsideChance = below(b.low) + above(b.high);
  return b;
}

std::array<double, 7> SharedNumberChances() {
  const boost::math::hypergeometric_distribution<double> law(6, 6, kNumbers);
  std::array<double, 7> chances{};
  for (unsigned k = 0; k <= 6; ++k) chances[k] = boost::math::pdf(law, k);
  return chances;
}

double AtLeastChance(int64_t observed, int64_t trials, double p) {
  if (observed <= 0) return 1.0;
  if (observed > trials) return 0.0;
  const boost::math::binomial_distribution<double> law(double(trials), p);
  return boost::math::cdf(boost::math::complement(law, double(observed - 1)));
}

double AbsenceChance(int64_t drawings) {
  return std::pow(double(kNumbers - 6) / kNumbers, double(std::max<int64_t>(drawings, 0)));
}

}  // namespace drawstat::report
