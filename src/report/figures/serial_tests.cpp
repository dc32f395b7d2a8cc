#include "report/figures/serial_tests.h"

#include <algorithm>
#include <bit>
#include <bitset>
#include <cmath>

#include "data/winning_records.h"
#include "report/figures/fair_draws.h"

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

size_t GapClassOf(int64_t gap) {
  size_t c = 0;
  while (c + 1 < kGapClasses.size() && gap > kGapClasses[c][1]) ++c;
  return c;
}

// The weight of waits of each length among those seen in runs of drawings
// (between the left-out ones): the places where such a wait fits, times
// 0.88^(gap - 1). Times 50 x 0.12^2 it is the number of such waits that
// fair drawings give.
class WaitLaw {
 public:
  explicit WaitLaw(const std::vector<int64_t>& runs) {
    int64_t longest = 0;
    for (int64_t run : runs) longest = std::max(longest, run);
    // Of the runs longer than g: how many, and their drawings.
    longer_.assign(size_t(longest) + 1, 0);
    drawings_.assign(size_t(longest) + 1, 0);
    for (int64_t run : runs)
      if (run > 0) ++longer_[size_t(run - 1)], drawings_[size_t(run - 1)] += double(run);
    for (size_t g = longer_.size() - 1; g-- > 0;) longer_[g] += longer_[g + 1], drawings_[g] += drawings_[g + 1];
  }
  // In long double: the shares of the waits are sums of hundreds of these,
  // and come out as the exact decimals they often are (576, not 576.0000000000005).
  long double Weight(int64_t gap) const {
    if (gap < 1 || size_t(gap) >= longer_.size()) return 0;
    const long double places = drawings_[size_t(gap)] - double(gap) * double(longer_[size_t(gap)]);
    return places * std::pow(1 - static_cast<long double>(kFair), static_cast<long double>(gap - 1));
  }
  int64_t Longest() const { return int64_t(longer_.size()) - 1; }

 private:
  std::vector<int64_t> longer_;
  std::vector<double> drawings_;
};

// Pearson's statistic of counts against expected ones.
template <size_t N>
double Pearson(const std::array<int64_t, N>& observed, const std::array<double, N>& expected) {
  double statistic = 0;
  for (size_t i = 0; i < N; ++i)
    if (expected[i] > 0)
      statistic += (double(observed[i]) - expected[i]) * (double(observed[i]) - expected[i]) / expected[i];
  return statistic;
}

// What the four tests see of a history: drawings as sets of numbers 0-49
// (bit n for number n + 1), none where a drawing was left out.
struct Tallies {
  std::array<int64_t, 7> shared{};
  std::array<int64_t, kGapClasses.size()> gaps{};
  int64_t waits = 0, longest = 0;
};

class Tally {
 public:
  void Add(std::optional<uint64_t> drawing) {
    ++now_;
    if (!drawing) {  // a left-out drawing ends every wait: whether it held the number is unknown
      last_.fill(-1);
      previous_.reset();
      return;
    }
    if (previous_) ++t_.shared[size_t(std::popcount(*previous_ & *drawing))];
    previous_ = drawing;
    for (uint64_t bits = *drawing; bits != 0; bits &= bits - 1) {
      const auto n = size_t(std::countr_zero(bits));
      if (last_[n] >= 0) {
        const int64_t gap = now_ - last_[n];
        ++t_.gaps[GapClassOf(gap)];
        ++t_.waits;
        t_.longest = std::max(t_.longest, gap);
      }
      last_[n] = now_;
    }
  }
  const Tallies& Result() const { return t_; }

 private:
  Tallies t_;
  int64_t now_ = 0;
  std::array<int64_t, kNumbers> last_ = Unseen();
  std::optional<uint64_t> previous_;
  static std::array<int64_t, kNumbers> Unseen() {
    std::array<int64_t, kNumbers> a;
    a.fill(-1);
    return a;
  }
};

}  // namespace

SerialReport SerialTests(RecordList records, const Simulations& simulations) {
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
    // From 6 down, the rare counts pooled into one class "k and more";
    // never below "1 and more", so that a short history, judged by fair
    // histories, still has a test.
    SerialClass tail{6, 6, true, 0, 0};
    for (int k = 6; k >= 1; --k) {
      tail.from = tail.to = k;
      tail.observed += r.shared[size_t(k)];
      tail.expected += r.sharedExpected[size_t(k)];
      if (tail.expected >= 5) break;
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
  // The law of the waits seen: runs of drawings between the left-out ones.
  std::vector<int64_t> runs{0};
  for (const auto& d : drawings) d ? void(++runs.back()) : runs.push_back(0);
  const WaitLaw law(runs);
  std::array<long double, kGapClasses.size()> shares{};
  std::array<double, kGapClasses.size()> share{};
  long double weights = 0;
  for (int64_t g = 1; g < law.Longest(); ++g) {
    const long double w = law.Weight(g);
    shares[GapClassOf(g)] += w;
    weights += w;
  }
  // Only the classes of waits that the runs can hold: a class that no run
  // is long enough for expects nothing, and would void the test.
  const size_t classes = std::min(kGapClasses.size(), GapClassOf(std::max<int64_t>(1, law.Longest() - 1)) + 1);
  for (size_t c = 0; c < kGapClasses.size(); ++c) {
    if (weights > 0) shares[c] /= weights;
    share[c] = double(shares[c]);
  }
  for (size_t c = 0; c < classes; ++c) {
    const auto [from, to] = kGapClasses[c];
    const bool andMore = c + 1 == classes;
    SerialClass k{from, to, andMore, 0, double(static_cast<long double>(r.waits) * shares[c])};
    for (size_t g = size_t(from); g < byGap.size() && (andMore || g <= size_t(to)); ++g) k.observed += byGap[g];
    r.gaps.push_back(k);
  }
  if (r.waits > 0) {
    r.gapTest = GoodnessOfFit(r.gaps);
    double expected = 0;  // waits at least as long as the longest
    for (int64_t g = r.longestGap; g < law.Longest(); ++g) {
      const auto w = double(law.Weight(g));
      expected += w;
      if (w < expected * 1e-17) break;
    }
    r.longestChance = -std::expm1(-double(kNumbers) * kFair * kFair * expected);
  }

  if (r.drawings > kSimulatedSerial || !r.sharedTest) return r;
  // The same tallies of fair histories of this shape.
  std::array<double, 7> sharedExpected{};
  std::array<size_t, 7> sharedClass{};
  for (size_t c = 0; c < r.sharedClasses.size(); ++c)
    for (int k = r.sharedClasses[c].from; k <= (r.sharedClasses[c].andMore ? 6 : r.sharedClasses[c].to); ++k)
      sharedClass[size_t(k)] = c;
  for (size_t c = 0; c < r.sharedClasses.size(); ++c) sharedExpected[c] = r.sharedClasses[c].expected;
  const auto sharedStatistic = [&](const Tallies& t) {
    std::array<int64_t, 7> byClass{};
    for (size_t k = 0; k <= 6; ++k) byClass[sharedClass[k]] += t.shared[k];
    return Pearson(byClass, sharedExpected);
  };
  const auto meanDistance = [&](const Tallies& t) {
    double sum = 0;
    for (size_t k = 0; k <= 6; ++k) sum += double(k) * double(t.shared[k]);
    return std::abs(sum - double(r.pairs) * r.meanExpected);
  };
  const auto gapStatistic = [&](const Tallies& t) {
    std::array<double, kGapClasses.size()> expected{};
    for (size_t c = 0; c < expected.size(); ++c) expected[c] = double(t.waits) * share[c];
    return Pearson(t.gaps, expected);
  };
  Tally seen;
  for (const auto& d : drawings) {
    std::optional<uint64_t> bits;
    if (d)
      for (size_t n = 1; n <= kNumbers; ++n) bits = bits.value_or(0) | (d->test(n) ? uint64_t(1) << (n - 1) : 0);
    seen.Add(bits);
  }
  // The same sums in another order may differ in their last bits.
  constexpr double kAlmost = 1 - 1e-12;
  const Tallies& observed = seen.Result();
  const double shared = sharedStatistic(observed) * kAlmost, mean = meanDistance(observed) * kAlmost,
               gap = gapStatistic(observed) * kAlmost;
  FairDraws draws(kSerialSeed);
  // At most some 20 million fair drawings: a second or so.
  const Stopping stopping{.most = std::max<int64_t>(1, std::min(simulations.pValue, kSerialDrawings / r.drawings))};
  const auto figures = Simulate<4>(draws, kSerialSeed, stopping, [&](FairDraws& rng, std::array<int64_t, 4>& found) {
    Tally fair;
    for (const auto& d : drawings) {
      std::optional<uint64_t> bits;
      if (d) {
        bits = 0;
        for (int n : rng.Drawing()) *bits |= uint64_t(1) << n;
      }
      fair.Add(bits);
    }
    const Tallies& t = fair.Result();
    found[0] += sharedStatistic(t) >= shared;
    found[1] += meanDistance(t) >= mean;
    found[2] += gapStatistic(t) >= gap;
    found[3] += t.longest >= r.longestGap;
  });
  r.simulated = SerialReport::Simulated{figures[0], figures[1], figures[2], figures[3]};
  r.longestChance = figures[3].pValue;
  return r;
}

}  // namespace drawstat::report
