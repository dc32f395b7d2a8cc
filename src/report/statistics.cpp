#include "report/statistics.h"

#include <algorithm>
#include <boost/math/distributions/binomial.hpp>
#include <boost/math/distributions/chi_squared.hpp>
#include <boost/math/distributions/hypergeometric.hpp>
#include <cmath>

namespace drawstat::report {

namespace {
// One number a drawing gives 49 / 49 = 1, so no correction; six give 49 / 44, about 1.114. The
// clamp keeps the divisor between 44 and 49.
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

namespace {
// Fair histories in batches until the standard error is at most half a
// unit of the p-value's second significant digit: `atLeast` draws one and
// says whether it is at least as uneven as the one observed.
template <class AtLeast>
MonteCarlo Simulated(uint64_t seed, int64_t mostHistories, const AtLeast& atLeast) {
  constexpr int64_t kBatch = 10000;
  Draws rng(seed);
  MonteCarlo mc;
  mc.seed = seed;
  int64_t found = 0;
  while (mc.histories < mostHistories) {
    for (int64_t h = 0; h < kBatch && mc.histories < mostHistories; ++h, ++mc.histories) found += atLeast(rng);
    const double n = double(mc.histories);
    mc.pValue = (double(found) + 1) / (n + 1);
    mc.standardError = std::sqrt(mc.pValue * (1 - mc.pValue) / n);
    const double unit = std::pow(10.0, std::floor(std::log10(mc.pValue)) - 1);
    if (mc.histories >= 2 * kBatch && mc.standardError <= unit / 2) break;
  }
  return mc;
}

// Adds `drawings` fair drawings of k different numbers to `counts`: the
// first k places of a partial shuffle of `deck`.
void DrawInto(std::array<int64_t, kNumbers>& counts, int64_t drawings, int k, std::array<int, kNumbers>& deck,
              Draws& rng) {
  for (int64_t d = 0; d < drawings; ++d) {
    for (int i = 0; i < k; ++i) {
      std::swap(deck[size_t(i)], deck[size_t(i) + rng.Below(uint32_t(kNumbers - i))]);
      ++counts[size_t(deck[size_t(i)])];
    }
  }
}

std::array<int, kNumbers> Deck() {
  std::array<int, kNumbers> deck{};
  for (int n = 0; n < kNumbers; ++n) deck[size_t(n)] = n;
  return deck;
}

// Pearson's statistic of homogeneity over the rows and numbers that have
// counts, as HomogeneityTest computes it (without its shares and tail).
double HomogeneityStatistic(const std::vector<std::array<int64_t, kNumbers>>& rows) {
  std::array<double, kNumbers> columns{};
  double total = 0;
  for (const auto& row : rows)
    for (size_t n = 0; n < kNumbers; ++n) columns[n] += double(row[n]);
  for (double c : columns) total += c;
  double statistic = 0;
  for (const auto& row : rows) {
    double sum = 0;
    for (int64_t c : row) sum += double(c);
    if (sum <= 0) continue;
    for (size_t n = 0; n < kNumbers; ++n) {
      if (columns[n] <= 0) continue;
      const double expected = sum * columns[n] / total;
      const double d = double(row[n]) - expected;
      statistic += d * d / expected;
    }
  }
  return statistic;
}
}  // namespace

MonteCarlo MonteCarloEqualChance(std::span<const int64_t> counts, int64_t drawings, int perDrawing, uint64_t seed,
                                 int64_t mostHistories) {
  const int k = std::clamp(perDrawing, 1, 6);
  const int64_t observed = SumOfSquares(counts);
  std::array<int, kNumbers> deck = Deck();
  std::array<int64_t, kNumbers> simulated{};
  return Simulated(seed, mostHistories, [&](Draws& rng) {
    simulated.fill(0);
    DrawInto(simulated, drawings, k, deck, rng);
    return SumOfSquares(simulated) >= observed;
  });
}

MonteCarlo MonteCarloHomogeneity(const std::vector<std::array<int64_t, kNumbers>>& rows, int perDrawing, uint64_t seed,
                                 int64_t mostHistories) {
  const int k = std::clamp(perDrawing, 1, 6);
  std::vector<int64_t> drawings;
  for (const auto& row : rows) {
    int64_t sum = 0;
    for (int64_t c : row) sum += c;
    drawings.push_back(sum / k);
  }
  // The same sum in another order may differ in its last bits.
  const double observed = HomogeneityStatistic(rows) * (1 - 1e-12);
  std::array<int, kNumbers> deck = Deck();
  std::vector<std::array<int64_t, kNumbers>> simulated(rows.size());
  return Simulated(seed, mostHistories, [&](Draws& rng) {
    for (size_t g = 0; g < rows.size(); ++g) {
      simulated[g].fill(0);
      DrawInto(simulated[g], drawings[g], k, deck, rng);
    }
    return HomogeneityStatistic(simulated) >= observed;
  });
}

double ChiSquareTail(double x, int df) {
  // Settled without Boost, as a statistic of 0 is reached by every outcome. Above 0 the complement
  // computes the upper tail directly, which keeps small p-values that 1 - cdf would round away.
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
  // For ten drawings of six, more than 2 has a chance of 10.9 % and more than 3 of 2.4 %, so
  // `high` is 3; a count of 0 has 27.9 %, so `low` stays 0.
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

// At least `observed` is the same as more than `observed` - 1. The two early returns keep
// arguments below 0 or above `trials` from the distribution.
double AtLeastChance(int64_t observed, int64_t trials, double p) {
  if (observed <= 0) return 1.0;
  if (observed > trials) return 0.0;
  const boost::math::binomial_distribution<double> law(double(trials), p);
  return boost::math::cdf(boost::math::complement(law, double(observed - 1)));
}

// Six numbers a drawing are taken for granted: ten drawings give 0.88 to the tenth, about 0.279. A
// negative count is treated as 0 and gives 1.
double AbsenceChance(int64_t drawings) {
  return std::pow(double(kNumbers - 6) / kNumbers, double(std::max<int64_t>(drawings, 0)));
}

}  // namespace drawstat::report
