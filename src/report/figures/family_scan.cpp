#include "report/figures/family_scan.h"

#include <algorithm>
#include <boost/math/distributions/chi_squared.hpp>
#include <cmath>
#include <map>

#include "report/figures/fair_histories.h"
#include "report/figures/multiple_tests.h"

namespace drawstat::report {

namespace {

// What a selection counts: its classes of drawings that hold drawings (in the order of
// their index), and how many balls of each: the first alone, or all six.
struct Box {
  std::vector<size_t> cells;
  int perDrawing = 6;
  auto operator<=>(const Box&) const = default;
};

// Whole-drawing selections count the drawings of one cube, first-ball ones
// those of another (the checks leave out lists not in drawn order there).
struct Shape {
  std::array<int64_t, kClasses> whole, first;
  const std::array<int64_t, kClasses>& Of(const Selection& s) const { return s.perDrawing == 1 ? first : whole; }
};

Box BoxOf(const Selection& s, const std::array<int64_t, kClasses>& drawings) {
  Box box;
  box.perDrawing = s.perDrawing;
  for (int m = s.row.machineFrom; m <= s.row.machineTo; ++m)
    for (int b = s.row.ballSetFrom; b <= s.row.ballSetTo; ++b)
      for (int k = s.row.kindFrom; k <= s.row.kindTo; ++k)
        if (const size_t c = ClassIndex({m, b, k}); drawings[c] > 0) box.cells.push_back(c);
  return box;
}

// Classes that every selection takes or leaves together are drawn as one
// group (fair drawings are alike in both, and fewer groups are quicker):
// the drawings of each group, and each selection's groups.
struct ClassGroups {
  std::vector<int64_t> whole, first;
  std::vector<Box> boxes;
};

ClassGroups GroupClasses(const std::vector<Box>& boxes, const Shape& shape) {
  std::vector<std::vector<bool>> takenBy(kClasses, std::vector<bool>(boxes.size()));
  for (size_t b = 0; b < boxes.size(); ++b)
    for (size_t c : boxes[b].cells) takenBy[c][b] = true;
  ClassGroups groups;
  std::map<std::vector<bool>, size_t> groupOf;
  std::vector<size_t> groupOfClass(kClasses);
  for (size_t c = 0; c < kClasses; ++c) {
    if (std::find(takenBy[c].begin(), takenBy[c].end(), true) == takenBy[c].end()) continue;
    const auto [at, made] = groupOf.try_emplace(takenBy[c], groups.whole.size());
    if (made) {
      groups.whole.push_back(0);
      groups.first.push_back(0);
    }
    groups.whole[at->second] += shape.whole[c];
    groups.first[at->second] += shape.first[c];
    groupOfClass[c] = at->second;
  }
  for (const Box& box : boxes) {
    Box grouped{{}, box.perDrawing};
    for (size_t c : box.cells) grouped.cells.push_back(groupOfClass[c]);
    std::sort(grouped.cells.begin(), grouped.cells.end());
    grouped.cells.erase(std::unique(grouped.cells.begin(), grouped.cells.end()), grouped.cells.end());
    groups.boxes.push_back(std::move(grouped));
  }
  return groups;
}

// The p-value that the counts command gives a selection.
std::optional<double> PValueOf(const CountsReport& counts) { return counts.PValue(); }

// How a member's p-value follows from the sum of its squared counts (their
// total being fixed, that sum is Pearson's statistic): chi-square's tail,
// or the share of the member's own simulated histories with a sum at least
// as large. Fair histories are judged by the same function as the sample.
struct Judge {
  Box box;
  double total = 0;  // numbers counted
  double factor = 1;
  std::optional<NullSums> null;
  double belowLevel = 0, asSmall = 0;  // sums above which chi-square's p-value is below the level, at most the smallest

  double SumFor(double p) const {
    const double corrected =
        boost::math::quantile(boost::math::complement(boost::math::chi_squared_distribution<double>(kNumbers - 1), p));
    return (corrected / factor + total) * total / kNumbers;
  }
  double PValue(double sum) const {
    if (null) return null->PValue(std::llround(sum));
    return ChiSquareTail((kNumbers * sum / total - total) * factor, kNumbers - 1);
  }
};

Judge JudgeOf(const Box& box, const CountsReport& counts, double smallest) {
  Judge j;
  j.box = box;
  j.total = double(counts.total);
  j.factor = counts.chiSquare->factor;
  if (const auto& mc = counts.monteCarlo) {
    j.null.emplace();
    MonteCarloEqualChance(counts.counts, counts.drawings, counts.perDrawing, mc->seed, mc->histories, &*j.null);
  } else {
    j.belowLevel = j.SumFor(kLevel);
    j.asSmall = j.SumFor(std::max(smallest, kSmallestPValue));
  }
  return j;
}

// The sum of squared counts of a box in one fair history.
double SumOfSquares(const Box& box, const ClassCounts& history) {
  std::array<double, kNumbers> sums{};
  for (size_t c : box.cells) {
    const auto& counts = box.perDrawing == 1 ? history.first[c] : history.all[c];
    for (size_t n = 0; n < kNumbers; ++n) sums[n] += counts[n];
  }
  double sum = 0;
  for (double x : sums) sum += x * x;
  return sum;
}

// `judges` of the groups' boxes.
FamilyChance FairChances(const std::vector<Judge>& judges, const ClassGroups& shape, int below, double smallest,
                         int64_t histories, uint64_t seed, int64_t oneByOne) {
  FamilyChance chance;
  chance.seed = seed;
  if (histories <= 0 || judges.empty()) return chance;
  FairDraws draws(seed);
  ClassCounts history;
  std::vector<double> small;  // the p-values below the level: the only ones that Benjamini-Hochberg can find
  const double m = double(judges.size());
  const Stopping stopping{
      .batch = 1000, .least = std::min<int64_t>(2000, histories), .most = histories, .error = kScanError};
  const auto figures = Simulate<4>(draws, seed, stopping, [&](FairDraws& rng, std::array<int64_t, 4>& found) {
    FairHistory(shape.whole, shape.first, rng, history, oneByOne);
    small.clear();
    bool asSmall = false;
    for (const Judge& j : judges) {
      const double sum = SumOfSquares(j.box, history);
      if (!j.null && sum <= j.belowLevel) {
        asSmall = asSmall || sum >= j.asSmall;
        continue;
      }
      const double p = j.PValue(sum);
      if (p < kLevel) small.push_back(p);
      asSmall = asSmall || p <= smallest;
    }
    std::sort(small.begin(), small.end());
    bool bh = false;
    for (size_t rank = 0; rank < small.size(); ++rank) bh = bh || m / double(rank + 1) * small[rank] < kLevel;
    found[0] += !small.empty();
    found[1] += int(small.size()) >= below;
    found[2] += asSmall;
    found[3] += bh;
  });
  chance.histories = figures[0].histories;
  chance.anyBelow = figures[0];
  chance.atLeastAsMany = figures[1];
  chance.asSmall = figures[2];
  chance.anyBhBelow = figures[3];
  return chance;
}

template <class Count>
FamilyScan Scan(const TallyCube& whole, const TallyCube& drawnOrder, const Count& count, int64_t histories,
                uint64_t seed, int64_t oneByOne) {
  const Shape shape{DrawingsByClass(whole), DrawingsByClass(drawnOrder)};
  FamilyScan scan;
  std::map<Box, size_t> found;  // member by box
  std::vector<Box> boxes;
  for (const Selection& s : Selections()) {
    Box box = BoxOf(s, shape.Of(s));
    if (box.cells.empty()) {
      scan.untested.push_back(s.code);
      continue;
    }
    if (const auto same = found.find(box); same != found.end()) {
      scan.members[same->second].codes.push_back(s.code);
      continue;
    }
    const CountsReport counts = count(Chosen{s.code, s.captions.empty() ? std::string() : s.captions.front()});
    const std::optional<double> p = PValueOf(counts);
    if (!p) {
      scan.untested.push_back(s.code);
      continue;
    }
    found.emplace(box, scan.members.size());
    boxes.push_back(std::move(box));
    scan.members.push_back(FamilyMember{{s.code}, counts, *p});
  }

  std::vector<double> p;
  for (const FamilyMember& m : scan.members) p.push_back(m.pValue);
  const std::vector<double> holm = HolmAdjusted(p), bh = BenjaminiHochbergAdjusted(p);
  for (size_t i = 0; i < scan.members.size(); ++i) {
    scan.members[i].holm = holm[i];
    scan.members[i].bh = bh[i];
  }
  scan.below = int(std::count_if(p.begin(), p.end(), [](double x) { return x < kLevel; }));
  scan.belowExpected = kLevel * double(p.size());
  scan.holmBelow = int(std::count_if(holm.begin(), holm.end(), [](double x) { return x < kLevel; }));
  scan.bhBelow = int(std::count_if(bh.begin(), bh.end(), [](double x) { return x < kLevel; }));
  if (!bh.empty()) scan.smallestBh = *std::min_element(bh.begin(), bh.end());
  const double smallest = p.empty() ? 1.0 : *std::min_element(p.begin(), p.end());
  if (histories > 0) {
    const ClassGroups groups = GroupClasses(boxes, shape);
    std::vector<Judge> judges;
    for (size_t i = 0; i < boxes.size(); ++i)
      judges.push_back(JudgeOf(groups.boxes[i], scan.members[i].counts, smallest));
    scan.chance = FairChances(judges, groups, scan.below, smallest, histories, seed, oneByOne);
  }

  std::stable_sort(scan.members.begin(), scan.members.end(),
                   [](const FamilyMember& a, const FamilyMember& b) { return a.pValue < b.pValue; });
  return scan;
}

}  // namespace

FamilyScan ScanFamily(const CheckedTally& tally, const Simulations& simulations, uint64_t seed) {
  return Scan(
      *tally.wholeDrawings, *tally.drawnOrder,
      [&](const Chosen& chosen) { return CountSelection(tally, chosen, simulations); }, simulations.family, seed,
      kDrawnOneByOne);
}

FamilyScan ScanFamily(const TallyCube& cube, const Simulations& simulations, uint64_t seed, int64_t oneByOne) {
  return Scan(
      cube, cube, [&](const Chosen& chosen) { return CountSelection(cube, chosen, simulations); }, simulations.family,
      seed, oneByOne);
}

const FamilyMember* MemberOf(const FamilyScan& scan, int code) {
  for (const FamilyMember& m : scan.members)
    if (std::find(m.codes.begin(), m.codes.end(), code) != m.codes.end()) return &m;
  return nullptr;
}

}  // namespace drawstat::report
