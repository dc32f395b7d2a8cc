#include "report/figures/compare.h"

#include <cmath>

#include "report/figures/counts.h"
#include "report/figures/fair_histories.h"
#include "report/figures/power.h"

namespace drawstat::report {

namespace {
// The group and number with the largest part of the statistic.
std::optional<Departure> LargestDeparture(const CompareReport& r) {
  std::array<int64_t, kNumbers> columns{};
  int64_t total = 0;
  for (const auto& row : r.counts)
    for (size_t n = 0; n < kNumbers; ++n) columns[n] += row[n], total += row[n];
  double largest = -1;
  std::optional<Departure> found;
  for (size_t g = 0; g < r.counts.size(); ++g) {
    if (r.totals[g] == 0) continue;
    for (size_t n = 0; n < kNumbers; ++n) {
      const double expected = double(r.totals[g]) * double(columns[n]) / double(total);
      if (expected <= 0) continue;
      const double d = double(r.counts[g][n]) - expected, part = d * d / expected;
      if (part <= largest) continue;
      largest = part;
      const int64_t drawings = r.totals[g] / 6, others = (total - r.totals[g]) / 6;
      if (const auto share = ShareOf(int(n + 1), r.counts[g][n], drawings, FairChance(6)))
        found = Departure{r.labels[g], *share, others > 0 ? double(columns[n] - r.counts[g][n]) / double(others) : 0.0};
    }
  }
  return found;
}
}  // namespace

CompareReport CompareGroups(const CheckedTally& tally, Groups groups, Kinds kinds, const Simulations& simulations) {
  CompareReport r = CompareGroups(*tally.wholeDrawings, groups, kinds, simulations);
  r.notes = NotesAbout(tally.notes, kAboutGroups | (kinds != Kinds::kTest ? kAboutWinning : 0) |
                                        (kinds != Kinds::kWinning ? kAboutPreTests : 0));
  if (r.chiSquare) {
    std::vector<int64_t> drawings;
    for (int64_t total : r.totals) drawings.push_back(total / 6);
    r.fair = FairChance(6);
    r.biasFound = SmallestFoundGroupBiases(drawings, kPower, kLevel);
    r.largestDeparture = LargestDeparture(r);
  }
  return r;
}

CompareReport CompareGroups(const TallyCube& cube, Groups groups, Kinds kinds, const Simulations& simulations) {
  CompareReport r;
  r.groups = groups;
  r.kinds = kinds;
  const int16_t kindFrom = kinds == Kinds::kTest ? 1 : 0, kindTo = kinds == Kinds::kWinning ? 0 : 6;
  const int count = groups == Groups::kMachines ? TallyCube::kMachines : TallyCube::kBallSets;
  for (int16_t g = 1; g <= count; ++g) {
    // Whole drawings of the group, all ball positions.
    const SelectionRow row = groups == Groups::kMachines ? SelectionRow{g, g, 1, 9, kindFrom, kindTo, 1, 6}
                                                         : SelectionRow{1, 3, g, g, kindFrom, kindTo, 1, 6};
    const std::array<int32_t, 51> sums = SelectionSums(cube, row);
    std::array<int64_t, kNumbers> counts{};
    int64_t total = 0;
    for (size_t n = 1; n <= kNumbers; ++n) total += counts[n - 1] = sums[n];
    r.labels.push_back(groups == Groups::kMachines ? std::to_string(g) : std::string(1, char('A' + g - 1)));
    r.counts.push_back(counts);
    r.totals.push_back(total);
  }
  r.contributions.assign(r.counts.size(), 0.0);
  if (const auto h = HomogeneityTest(r.counts, 6)) {
    r.chiSquare = h->test;
    r.contributions = h->rowShares;
    r.smallestExpected = h->smallestExpected;
    // Seeded by what is compared, so that a report never changes between runs.
    if (r.smallestExpected < kSmallExpected)
      r.monteCarlo =
          MonteCarloHomogeneity(r.counts, 6, uint64_t(100 + 10 * int(groups) + int(kinds)), simulations.pValue);
  }
  return r;
}

MonteCarlo CompareFamilyChance(const TallyCube& cube, const Simulations& simulations, uint64_t seed) {
  const std::array<int64_t, kClasses> drawings = DrawingsByClass(cube), none{};
  std::vector<DrawingClass> drawn;  // the classes that hold drawings
  for (int m = 1; m <= TallyCube::kMachines; ++m)
    for (int b = 1; b <= TallyCube::kBallSets; ++b)
      for (int k = 0; k < TallyCube::kKinds; ++k)
        if (drawings[ClassIndex({m, b, k})] > 0) drawn.push_back({m, b, k});
  using Rows = std::vector<std::array<int64_t, kNumbers>>;
  // Each group's counts of the winning drawings, of the pre-tests, of both.
  std::array<std::array<Rows, 3>, 2> rows;
  FairDraws draws(seed);
  ClassCounts counts;
  const Stopping stopping{.batch = 2000, .least = 2000, .most = simulations.family, .error = 0.005};
  return Simulate<1>(draws, seed, stopping, [&](FairDraws& d, std::array<int64_t, 1>& found) {
    FairHistory(drawings, none, d, counts);
    for (size_t g = 0; g < 2; ++g)
      for (Rows& r : rows[g]) r.assign(g == 0 ? TallyCube::kMachines : TallyCube::kBallSets, {});
    for (const DrawingClass& c : drawn) {
      const auto& fair = counts.all[ClassIndex(c)];
      const size_t kind = c.kind == 0 ? 0 : 1;
      auto& machine = rows[0][kind][size_t(c.machine - 1)];
      auto& ballSet = rows[1][kind][size_t(c.ballSet - 1)];
      for (size_t n = 0; n < kNumbers; ++n) {
        // Whole where drawn drawing by drawing; the law's counts rounded.
        const auto count = int64_t(std::floor(fair[n] + 0.5));
        machine[n] += count;
        ballSet[n] += count;
      }
    }
    bool any = false;
    for (auto& group : rows) {
      group[2] = group[0];
      for (size_t i = 0; i < group[2].size(); ++i)
        for (size_t n = 0; n < kNumbers; ++n) group[2][i][n] += group[1][i][n];
      for (const Rows& r : group)
        if (const auto h = HomogeneityTest(r, 6)) any = any || h->test.pValue < kLevel;
    }
    found[0] += any;
  })[0];
}

}  // namespace drawstat::report
