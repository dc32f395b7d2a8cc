#include "report/figures/statistics.h"

#include <algorithm>
#include <boost/math/distributions/binomial.hpp>
#include <boost/math/distributions/chi_squared.hpp>
#include <boost/math/distributions/hypergeometric.hpp>
#include <cmath>
#include <map>
#include <numeric>

#include "report/figures/fair_draws.h"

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
}  // namespace

int64_t SumOfSquares(std::span<const int64_t> counts) {
  int64_t sum = 0;
  for (int64_t c : counts) sum += c * c;
  return sum;
}

namespace {
std::array<int, kNumbers> Deck() {
  std::array<int, kNumbers> deck{};
  std::iota(deck.begin(), deck.end(), 0);
  return deck;
}

// Pearson's statistic of homogeneity over the rows and numbers that have
// counts; each row's part of it in `shares` and the smallest expected
// count of those cells in `smallest`, where given.
double HomogeneityStatistic(const std::vector<std::array<int64_t, kNumbers>>& rows,
                            std::vector<double>* shares = nullptr, double* smallest = nullptr) {
  std::array<double, kNumbers> columns{};
  double total = 0;
  for (const auto& row : rows)
    for (size_t n = 0; n < kNumbers; ++n) columns[n] += double(row[n]);
  for (double c : columns) total += c;
  if (shares) shares->assign(rows.size(), 0.0);
  if (smallest) *smallest = total;
  double statistic = 0;
  for (size_t r = 0; r < rows.size(); ++r) {
    double sum = 0;
    for (int64_t c : rows[r]) sum += double(c);
    if (sum <= 0) continue;
    double part = 0;
    for (size_t n = 0; n < kNumbers; ++n) {
      if (columns[n] <= 0) continue;
      const double expected = sum * columns[n] / total;
      if (smallest) *smallest = std::min(*smallest, expected);
      const double d = double(rows[r][n]) - expected;
      part += d * d / expected;
    }
    if (shares) (*shares)[r] = part;
    statistic += part;
  }
  return statistic;
}
}  // namespace

double NullSums::PValue(int64_t sum) const {
  const auto at = std::lower_bound(atLeast.begin(), atLeast.end(), sum,
                                   [](const std::pair<int64_t, int64_t>& s, int64_t x) { return s.first < x; });
  return FromFound(at == atLeast.end() ? 0 : at->second, histories, 0).pValue;
}

MonteCarlo MonteCarloEqualChance(std::span<const int64_t> counts, int64_t drawings, int perDrawing, uint64_t seed,
                                 int64_t mostHistories, NullSums* null) {
  const int k = std::clamp(perDrawing, 1, 6);
  const int64_t observed = SumOfSquares(counts);
  std::array<int, kNumbers> deck = Deck();
  std::array<int64_t, kNumbers> simulated{};
  std::map<int64_t, int64_t> sums;
  FairDraws draws(seed);
  const auto p = Simulate<1>(draws, seed, {.most = mostHistories}, [&](FairDraws& rng, std::array<int64_t, 1>& found) {
    simulated.fill(0);
    for (int64_t d = 0; d < drawings; ++d) rng.DrawInto(simulated, k, deck);
    const int64_t sum = SumOfSquares(simulated);
    found[0] += sum >= observed;
    if (null) ++sums[sum];
  })[0];
  if (null) {
    null->histories = p.histories;
    null->atLeast.assign(sums.begin(), sums.end());
    int64_t above = 0;
    for (auto it = null->atLeast.rbegin(); it != null->atLeast.rend(); ++it) it->second = above += it->second;
  }
  return p;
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
  FairDraws draws(seed);
  return Simulate<1>(draws, seed, {.most = mostHistories}, [&](FairDraws& rng, std::array<int64_t, 1>& found) {
    for (size_t g = 0; g < rows.size(); ++g) {
      simulated[g].fill(0);
      for (int64_t d = 0; d < drawings[g]; ++d) rng.DrawInto(simulated[g], k, deck);
    }
    found[0] += HomogeneityStatistic(simulated) >= observed;
  })[0];
}

double AtLeastSmallest(double p) { return std::max(p, kSmallestPValue); }

double ChiSquareTail(double x, int df) {
  if (x <= 0) return 1.0;
  return AtLeastSmallest(
      boost::math::cdf(boost::math::complement(boost::math::chi_squared_distribution<double>(df), x)));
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
  std::array<bool, kNumbers> usedColumn{};
  long usedRows = 0;
  for (const auto& row : rows) {
    bool used = false;
    for (size_t n = 0; n < kNumbers; ++n) {
      used |= row[n] > 0;
      usedColumn[n] = usedColumn[n] || row[n] > 0;
    }
    usedRows += used;
  }
  const auto usedColumns = std::count(usedColumn.begin(), usedColumn.end(), true);
  if (usedRows < 2 || usedColumns < 2) return std::nullopt;
  Homogeneity h;
  const double statistic = HomogeneityStatistic(rows, &h.rowShares, &h.smallestExpected);
  h.test = Finish(statistic, int((usedRows - 1) * (usedColumns - 1)), perDrawing);
  return h;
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
  return AtLeastSmallest(boost::math::cdf(boost::math::complement(law, double(observed - 1))));
}

double AbsenceChance(int64_t drawings) {
  return AtLeastSmallest(std::pow(double(kNumbers - 6) / kNumbers, double(std::max<int64_t>(drawings, 0))));
}

}  // namespace drawstat::report
