#include "report/figures/power.h"

#include <algorithm>
#include <boost/math/distributions/binomial.hpp>
#include <boost/math/distributions/chi_squared.hpp>
#include <boost/math/distributions/non_central_chi_squared.hpp>
#include <cmath>
#include <optional>
#include <vector>

#include "report/figures/fair_draws.h"
#include "report/figures/statistics.h"

namespace drawstat::report {

namespace {
constexpr double kFiveOf49 = 1906884;  // the ways to draw the other five numbers of a ticket

int Balls(int perDrawing) { return std::clamp(perDrawing, 1, 6); }

// The chance found for a bias `d` (p - fair), and its bound: larger biases
// are found more often.
template <class Power>
double SmallestFound(Power power, double target, double from, double to) {
  if (power(to) < target) return -1;
  for (int i = 0; i < 40 && to - from > 1e-5 * (from + to); ++i) {
    const double middle = (from + to) / 2;
    (power(middle) < target ? from : to) = middle;
  }
  return to;
}
}  // namespace

double FairChance(int perDrawing) { return double(Balls(perDrawing)) / kNumbers; }

double PowerAgainst(int64_t drawings, int perDrawing, double p, double level) {
  const int k = Balls(perDrawing);
  const double n = double(drawings), fair = FairChance(k), expected = n * fair;
  if (drawings <= 0 || p < 0 || p > 1) return 0;
  const double factor = double(kNumbers - 1) / double(kNumbers - k);
  const boost::math::chi_squared_distribution<double> null(kNumbers - 1), rest(kNumbers - 2);
  // The uncorrected statistic that the test must pass.
  const double critical = boost::math::quantile(boost::math::complement(null, level)) / factor;
  // The other numbers share the drawings' other balls: k - p of them a
  // drawing, drawn without replacement from 49.
  const double others = std::max(double(k) - p, 1.0), spread = (double(kNumbers - 1) - others) / (kNumbers - 2);
  const double sd = std::sqrt(n * p * (1 - p));
  const bool certain = p == 0 || p == 1;  // a count of 0 or of every drawing
  const auto from = int64_t(certain ? n * p : std::max(0.0, std::floor(n * p - 7 * sd - 1)));
  const auto to = int64_t(certain ? n * p : std::min(n, std::ceil(n * p + 7 * sd + 1)));
  // The binomial chances of the number's count, from one to the next.
  double chanceOfCount = boost::math::pdf(boost::math::binomial_distribution<double>(n, p), double(from));
  double found = 0;
  for (int64_t c = from; c <= to; ++c) {
    if (c > from) chanceOfCount *= (n - double(c - 1)) / double(c) * p / (1 - p);
    // Its own part, with the shift it forces on the mean of the others.
    const double d = double(c) - expected;
    const double left = critical - d * d * double(kNumbers) / (kNumbers - 1) / expected;
    const double othersMean = (n * k - double(c)) / (kNumbers - 1);
    const double chance =
        left <= 0 || othersMean <= 0
            ? 1.0
            : boost::math::cdf(boost::math::complement(rest, left * expected / (spread * othersMean)));
    found += chanceOfCount * chance;
  }
  return std::min(found, 1.0);
}

std::optional<SmallestBias> SmallestFoundBias(int64_t drawings, int perDrawing, double power, double level) {
  if (drawings <= 0) return std::nullopt;
  SmallestBias b;
  b.fair = FairChance(perDrawing);
  const auto found = [&](double d) { return PowerAgainst(drawings, perDrawing, b.fair + d, level); };
  const double up = SmallestFound(found, power, 0, 1 - b.fair);
  if (up < 0) return std::nullopt;
  const double down = SmallestFound([&](double d) { return found(-d); }, power, 0, b.fair);
  b.above = b.fair + up;
  b.below = down < 0 ? 0 : b.fair - down;
  // A ticket's chance of six: its number among the six drawn (past the
  // balls counted, the rest come up as fairly as ever), then its other five.
  const int k = Balls(perDrawing);
  const double among = b.above + (1 - b.above) * double(6 - k) / double(kNumbers - k);
  b.ticketOdds = kFiveOf49 / among;
  b.ticketFactor = among / (6.0 / kNumbers);
  return b;
}

double GroupPowerAgainst(std::span<const int64_t> drawings, size_t biased, double p, double level) {
  const double fair = FairChance(6), other = (6 - p) / (kNumbers - 1);
  // Expected counts of number 1 and of each other number, by group.
  std::vector<std::array<double, 2>> expected;
  std::array<double, 2> columns{};
  double total = 0;
  for (size_t g = 0; g < drawings.size(); ++g) {
    if (drawings[g] <= 0) continue;
    const double n = double(drawings[g]);
    expected.push_back(g == biased ? std::array{n * p, n * other} : std::array{n * fair, n * fair});
    columns[0] += expected.back()[0];
    columns[1] += expected.back()[1];
    total += 6 * n;
  }
  if (expected.size() < 2 || biased >= drawings.size() || drawings[biased] <= 0) return 0;
  double lambda = 0;
  for (const auto& row : expected) {
    const double rowTotal = row[0] + (kNumbers - 1) * row[1];
    for (size_t i = 0; i < 2; ++i) {
      const double e = rowTotal * columns[i] / total;
      lambda += (i == 0 ? 1 : kNumbers - 1) * (row[i] - e) * (row[i] - e) / e;
    }
  }
  const double df = double(expected.size() - 1) * (kNumbers - 1);
  lambda *= double(kNumbers - 1) / (kNumbers - 6);
  const double critical =
      boost::math::quantile(boost::math::complement(boost::math::chi_squared_distribution<double>(df), level));
  if (lambda <= 0) return level;
  return boost::math::cdf(boost::math::complement(boost::math::non_central_chi_squared(df, lambda), critical));
}

namespace {

// Fair histories of the groups, as normal numbers: for each history and
// group, fifty of them, from which the group's counts follow for any
// chance of the favoured number (number 1).
class GroupHistories {
 public:
  GroupHistories(std::span<const int64_t> drawings, double level) : drawings_(drawings.begin(), drawings.end()) {
    FairDraws draws(kGroupPowerSeed);
    normals_.resize(size_t(kGroupPowerHistories) * drawings_.size() * kNumbers);
    for (float& z : normals_) z = float(draws.Normal());
    size_t used = 0;
    for (int64_t n : drawings_) used += n > 0;
    const double df = double(used - 1) * (kNumbers - 1);
    // The uncorrected statistic that the test must pass.
    critical_ =
        boost::math::quantile(boost::math::complement(boost::math::chi_squared_distribution<double>(df), level)) *
        double(kNumbers - 6) / (kNumbers - 1);
  }

  // The share of the histories whose test finds group `biased` drawing number 1 with chance `p`.
  double Power(size_t biased, double p) const {
    const size_t groups = drawings_.size();
    std::vector<std::array<double, kNumbers>> rows(groups);
    int found = 0;
    for (size_t h = 0; h < size_t(kGroupPowerHistories); ++h) {
      for (size_t g = 0; g < groups; ++g)
        Row(g, g == biased ? p : FairChance(6), &normals_[(h * groups + g) * kNumbers], rows[g]);
      found += Statistic(rows) > critical_;
    }
    return double(found) / kGroupPowerHistories;
  }

 private:
  // A group's counts of `n` drawings, number 1 with chance `p`, each other
  // number with (6 - p) / 49: the first from the binomial's normal law, the
  // others sharing what it leaves, spread about their mean as six-of-fifty
  // drawings spread them.
  void Row(size_t g, double p, const float* z, std::array<double, kNumbers>& row) const {
    const double n = double(drawings_[g]), q = (6 - p) / (kNumbers - 1);
    if (n <= 0) return row.fill(0);
    const double first = n * p + std::sqrt(n * p * (1 - p)) * z[0];
    double mean = 0;
    for (size_t j = 1; j < kNumbers; ++j) mean += z[j];
    mean /= kNumbers - 1;
    const double spread = std::sqrt(n * (q * (1 - q) - p * (1 - p) / 2401) * 49 / 48);
    row[0] = first;
    for (size_t j = 1; j < kNumbers; ++j) row[j] = n * q - (first - n * p) / (kNumbers - 1) + spread * (z[j] - mean);
  }

  static double Statistic(const std::vector<std::array<double, kNumbers>>& rows) {
    std::array<double, kNumbers> columns{};
    std::vector<double> totals(rows.size());
    double total = 0;
    for (size_t g = 0; g < rows.size(); ++g)
      for (size_t j = 0; j < kNumbers; ++j) {
        columns[j] += rows[g][j];
        totals[g] += rows[g][j];
      }
    for (double t : totals) total += t;
    double statistic = 0;
    for (size_t g = 0; g < rows.size(); ++g) {
      if (totals[g] <= 0) continue;
      for (size_t j = 0; j < kNumbers; ++j) {
        const double expected = totals[g] * columns[j] / total, d = rows[g][j] - expected;
        statistic += d * d / expected;
      }
    }
    return statistic;
  }

  std::vector<int64_t> drawings_;
  std::vector<float> normals_;
  double critical_ = 0;
};

// The bias of group `biased`: the law's answer, within a fifth either way,
// settled by the histories, halving seven times.
std::optional<double> Settled(std::span<const int64_t> drawings, size_t biased, double power, double level,
                              std::optional<GroupHistories>& histories) {
  const double fair = FairChance(6);
  const double d =
      SmallestFound([&](double x) { return GroupPowerAgainst(drawings, biased, fair + x, level); }, power, 0, 1 - fair);
  if (d < 0) return std::nullopt;
  if (!histories) histories.emplace(drawings, level);
  double low = 0.8 * d, high = std::min(1.25 * d, 1 - fair);
  if (histories->Power(biased, fair + high) < power) return fair + high;  // beyond the bracket: the law's bound
  for (int i = 0; i < 7; ++i) {
    const double middle = (low + high) / 2;
    (histories->Power(biased, fair + middle) < power ? low : high) = middle;
  }
  return fair + high;
}

}  // namespace

std::vector<std::optional<double>> SmallestFoundGroupBiases(std::span<const int64_t> drawings, double power,
                                                            double level) {
  std::vector<std::optional<double>> biases;
  std::optional<GroupHistories> histories;
  for (size_t g = 0; g < drawings.size(); ++g) biases.push_back(Settled(drawings, g, power, level, histories));
  return biases;
}

std::optional<double> SmallestFoundGroupBias(std::span<const int64_t> drawings, size_t biased, double power,
                                             double level) {
  std::optional<GroupHistories> histories;
  return Settled(drawings, biased, power, level, histories);
}

}  // namespace drawstat::report
