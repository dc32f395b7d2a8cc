#include "report/figures/serial_tests.h"

#include <algorithm>
#include <bitset>
#include <cmath>

#include "data/winning_records.h"

namespace drawstat::report {

namespace {

constexpr double kFair = 6.0 / kNumbers;  // a number's chance in a drawing

// The numbers of a drawing, or nothing when they are not six different numbers 1-50.
std::optional<std::bitset<kNumbers + 1>> SixNumbers(std::string_view record) {
  std::bitset<kNumbers + 1> numbers;
  size_t count = 0;
  for (const BallNumber& ball : DrawingNumbers(record)) {
    if (ball.number < 1 || ball.number > kNumbers || numbers.test(size_t(ball.number))) return std::nullopt;
    numbers.set(size_t(ball.number));
    ++count;
  }
  if (count != 6) return std::nullopt;
  return numbers;
}

std::optional<ChiSquare> GoodnessOfFit(const std::vector<SerialClass>& classes) {
  if (classes.size() < 2) return std::nullopt;
  ChiSquare c;
  for (const SerialClass& k : classes) {
    if (k.expected <= 0) return std::nullopt;
    c.statistic += (double(k.observed) - k.expected) * (double(k.observed) - k.expected) / k.expected;
  }
  c.corrected = c.statistic;
  c.df = int(classes.size()) - 1;
  c.pValue = ChiSquareTail(c.statistic, c.df);
  return c;
}

// The classes of the waits: short waits one by one, longer ones in wider
// classes, each likely enough to fill.
constexpr std::array<std::array<int, 2>, 8> kGapClasses{
    {{1, 1}, {2, 2}, {3, 3}, {4, 5}, {6, 8}, {9, 12}, {13, 18}, {19, 19}}};  // the last and more

// The chance of a wait of at least `from` drawings.
double AtLeastGap(int from) { return std::pow(1 - kFair, from - 1); }  // no drawing before the `from`th

}  // namespace

SerialReport SerialTests(RecordList records) {
  SerialReport r;
  while (size_t(r.drawings) < records.size() && !records[size_t(r.drawings)].empty()) ++r.drawings;
  if (r.drawings > 0) r.lastUpdate = std::string(WinningDate(records.front()));

  // Oldest first, the order in which they were drawn.
  std::vector<std::optional<std::bitset<kNumbers + 1>>> drawings;
  for (size_t i = size_t(r.drawings); i > 0; --i) drawings.push_back(SixNumbers(records[i - 1]));
  r.leftOut = std::count(drawings.begin(), drawings.end(), std::nullopt);
  const auto dateOf = [&](size_t oldestFirst) {
    return std::string(WinningDate(records[size_t(r.drawings) - 1 - oldestFirst]));
  };

  for (size_t i = 1; i < drawings.size(); ++i) {
    if (!drawings[i - 1] || !drawings[i]) continue;
    ++r.pairs;
    ++r.shared[(*drawings[i - 1] & *drawings[i]).count()];
  }
  const std::array<double, 7> chances = SharedNumberChances();
  double variance = 0;
  for (size_t k = 0; k <= 6; ++k) {
    r.sharedExpected[k] = double(r.pairs) * chances[k];
    r.meanExpected += double(k) * chances[k];
    r.meanShared += double(k) * double(r.shared[k]);
  }
  for (size_t k = 0; k <= 6; ++k) variance += (double(k) - r.meanExpected) * (double(k) - r.meanExpected) * chances[k];
  if (r.pairs > 0) {
    r.meanShared /= double(r.pairs);
    const double z = (r.meanShared - r.meanExpected) / std::sqrt(variance / double(r.pairs));
    r.meanPValue = std::erfc(std::abs(z) / std::sqrt(2.0));
    // From 6 down, the rare counts pooled into one class "k and more".
    SerialClass tail{6, 6, true, 0, 0};
    for (int k = 6; k >= 0; --k) {
      tail.from = tail.to = k;
      tail.observed += r.shared[size_t(k)];
      tail.expected += r.sharedExpected[size_t(k)];
      if (tail.expected >= 5 || k == 0) break;
    }
    for (int k = 0; k < tail.from; ++k)
      r.sharedClasses.push_back({k, k, false, r.shared[size_t(k)], r.sharedExpected[size_t(k)]});
    r.sharedClasses.push_back(tail);
    r.sharedTest = GoodnessOfFit(r.sharedClasses);
  }

  // Every number's waits, in drawings. A left-out drawing ends every wait:
  // whether it held the number is unknown.
  std::array<std::optional<size_t>, kNumbers + 1> last{};
  std::vector<int64_t> byGap(drawings.size() + 1);
  for (size_t i = 0; i < drawings.size(); ++i) {
    if (!drawings[i]) {
      last.fill(std::nullopt);
      continue;
    }
    for (size_t n = 1; n <= kNumbers; ++n) {
      if (!drawings[i]->test(n)) continue;
      if (last[n]) {
        const size_t gap = i - *last[n];
        ++byGap[gap];
        ++r.waits;
        if (int(gap) > r.longestGap) {
          r.longestGap = int(gap);
          r.longestNumber = int(n);
          r.longestFrom = dateOf(*last[n]);
          r.longestTo = dateOf(i);
        }
      }
      last[n] = i;
    }
  }
  for (const auto& [from, to] : kGapClasses) {
    const bool andMore = to == kGapClasses.back()[1];
    SerialClass c{from, to, andMore, 0, double(r.waits) * (AtLeastGap(from) - (andMore ? 0 : AtLeastGap(to + 1)))};
    for (size_t g = size_t(from); g < byGap.size() && (andMore || g <= size_t(to)); ++g) c.observed += byGap[g];
    r.gaps.push_back(c);
  }
  if (r.waits > 0) {
    r.gapTest = GoodnessOfFit(r.gaps);
    // Taken as independent, which the waits nearly are.
    r.longestChance = 1 - std::pow(1 - AtLeastGap(r.longestGap), double(r.waits));
  }
  return r;
}

}  // namespace drawstat::report
