#include "report/figures/family_scan.h"

#include <algorithm>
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

// The p-value that the counts command gives a selection.
std::optional<double> PValueOf(const CountsReport& counts) { return counts.PValue(); }

// The same test on the counts of a fair history (by chi-square throughout:
// a simulated p-value inside each of thousands of histories would take minutes).
double FairPValue(const Box& box, const ClassCounts& history) {
  std::array<int64_t, kNumbers> sums{};
  for (size_t c : box.cells) {
    const auto& counts = box.perDrawing == 1 ? history.first[c] : history.all[c];
    for (size_t n = 0; n < kNumbers; ++n) sums[n] += counts[n];
  }
  const auto test = EqualChanceTest(sums, box.perDrawing);
  return test ? test->pValue : 1.0;
}

FamilyChance Simulate(const std::vector<Box>& boxes, const Shape& shape, int below, double smallest, int histories,
                      uint64_t seed) {
  FamilyChance chance;
  chance.histories = histories;
  chance.seed = seed;
  if (histories <= 0 || boxes.empty()) return chance;
  FairDraws draws(seed);
  int anyBelow = 0, atLeastAsMany = 0, asSmall = 0, anyBh = 0;
  std::vector<double> p(boxes.size());
  for (int h = 0; h < histories; ++h) {
    const ClassCounts history = FairHistory(shape.whole, shape.first, draws);
    for (size_t i = 0; i < boxes.size(); ++i) p[i] = FairPValue(boxes[i], history);
    const auto fairBelow = std::count_if(p.begin(), p.end(), [](double x) { return x < kLevel; });
    anyBelow += fairBelow > 0;
    atLeastAsMany += fairBelow >= below;
    asSmall += *std::min_element(p.begin(), p.end()) <= smallest;
    const std::vector<double> bh = BenjaminiHochbergAdjusted(p);
    anyBh += *std::min_element(bh.begin(), bh.end()) < kLevel;
  }
  const double n = histories;
  chance.anyBelow = anyBelow / n;
  chance.atLeastAsMany = atLeastAsMany / n;
  chance.asSmall = asSmall / n;
  chance.anyBhBelow = anyBh / n;
  return chance;
}

template <class Count>
FamilyScan Scan(const TallyCube& whole, const TallyCube& drawnOrder, const Count& count, int histories, uint64_t seed) {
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
  scan.chance = Simulate(boxes, shape, scan.below, smallest, histories, seed);

  std::stable_sort(scan.members.begin(), scan.members.end(),
                   [](const FamilyMember& a, const FamilyMember& b) { return a.pValue < b.pValue; });
  return scan;
}

}  // namespace

FamilyScan ScanFamily(const CheckedTally& tally, int histories, uint64_t seed) {
  return Scan(
      *tally.wholeDrawings, *tally.drawnOrder, [&](const Chosen& chosen) { return CountSelection(tally, chosen); },
      histories, seed);
}

FamilyScan ScanFamily(const TallyCube& cube, int histories, uint64_t seed, PValues pValues) {
  return Scan(
      cube, cube, [&](const Chosen& chosen) { return CountSelection(cube, chosen, pValues); }, histories, seed);
}

const FamilyMember* MemberOf(const FamilyScan& scan, int code) {
  for (const FamilyMember& m : scan.members)
    if (std::find(m.codes.begin(), m.codes.end(), code) != m.codes.end()) return &m;
  return nullptr;
}

}  // namespace drawstat::report
