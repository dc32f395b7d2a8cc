#include "report/figures/power.h"

#include <algorithm>
#include <boost/math/distributions/binomial.hpp>
#include <boost/math/distributions/chi_squared.hpp>
#include <boost/math/distributions/non_central_chi_squared.hpp>
#include <cmath>
#include <vector>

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

std::optional<double> SmallestFoundGroupBias(std::span<const int64_t> drawings, size_t biased, double power,
                                             double level) {
  const double fair = FairChance(6);
  const double d =
      SmallestFound([&](double x) { return GroupPowerAgainst(drawings, biased, fair + x, level); }, power, 0, 1 - fair);
  if (d < 0) return std::nullopt;
  return fair + d;
}

}  // namespace drawstat::report
