#include "report/figures/counts.h"

#include <algorithm>
#include <cmath>

#include "data/ranking.h"

namespace drawstat::report {

namespace {
bool BallPositions(const SelectionRow& row) { return row.positionFrom != 1 || row.positionTo != TallyCube::kPositions; }

// The data notes that concern the drawings of a selection.
unsigned ConcernsOf(const SelectionRow& row) {
  unsigned concerns = 0;
  if (row.kindFrom == 0) concerns |= kAboutWinning | (BallPositions(row) ? kAboutOrder : 0);
  if (row.kindTo > 0) concerns |= kAboutPreTests;
  const bool allGroups = row.machineFrom == 1 && row.machineTo == TallyCube::kMachines && row.ballSetFrom == 1 &&
                         row.ballSetTo == TallyCube::kBallSets;
  return allGroups ? concerns : concerns | kAboutGroups;
}

// The counts of a selection, without the test.
CountsReport Counted(const TallyCube& cube, const Chosen& chosen) {
  const Selection& s = Selections()[size_t(chosen.code - 1)];
  CountsReport r;
  r.code = chosen.code;
  r.caption = chosen.caption;
  r.perDrawing = s.perDrawing;
  const std::array<int32_t, 51> sums = SelectionSums(cube, s.row);
  for (size_t n = 1; n <= kNumbers; ++n) {
    r.counts[n - 1] = sums[n];
    r.total += sums[n];
    if (sums[n] == 0) r.neverDrawn.push_back(int(n));
  }
  r.drawings = std::llround(double(r.total) / double(r.perDrawing));

  const auto ranking = RankCounts(sums);
  for (size_t k = 1; k <= 6; ++k) {
    r.most[k - 1] = ranking.named[k];
    r.least[k - 1] = ranking.named[51 - k];
    if (sums[size_t(r.most[k - 1])] > 0) r.mostOften.push_back(r.most[k - 1]);
  }
  const auto tied = [&](const std::array<int, 6>& list, std::vector<int>& ties) {
    const int32_t last = sums[size_t(list[5])];
    for (int n = 1; n <= kNumbers; ++n)
      if (sums[size_t(n)] == last && std::find(list.begin(), list.end(), n) == list.end()) ties.push_back(n);
  };
  // Ties at 0 are the numbers never drawn, named as such.
  if (r.mostOften.size() == 6) tied(r.most, r.mostTied);
  if (sums[size_t(r.least[5])] > 0) tied(r.least, r.leastTied);

  r.band = CountBand(r.drawings, r.perDrawing);
  r.outsideExpected = kNumbers * r.band.outsideChance;
  if (r.drawings > 0) {
    for (int n = 1; n <= kNumbers; ++n) {
      const int64_t c = r.counts[size_t(n - 1)];
      if (c < r.band.low) r.below.push_back(n);
      if (c > r.band.high) r.above.push_back(n);
      if (c < r.band.low || c > r.band.high) r.outside.push_back(n);
    }
  }
  return r;
}

// The test of the counts, where there is anything to test.
void Test(CountsReport& r, const Simulations& simulations) {
  if (r.drawings == 1) {
    // Every number is at either end of its band: nothing is flagged.
    r.untested = Untested::kOneDrawing;
    r.below.clear();
    r.above.clear();
    r.outside.clear();
    return;
  }
  r.chiSquare = EqualChanceTest(r.counts, r.perDrawing);
  if (!r.chiSquare) {
    r.untested = Untested::kNothingCounted;
    return;
  }
  if (r.band.expected < kSmallExpected)  // seeded by the code
    r.monteCarlo = MonteCarloEqualChance(r.counts, r.drawings, r.perDrawing, uint64_t(r.code), simulations.pValue);
}

}  // namespace

CountsReport CountSelection(const CheckedTally& tally, const Chosen& chosen, const Simulations& simulations) {
  const SelectionRow& row = Selections()[size_t(chosen.code - 1)].row;
  CountsReport r = CountSelection(BallPositions(row) ? *tally.drawnOrder : *tally.wholeDrawings, chosen, simulations);
  r.notes = NotesAbout(tally.notes, ConcernsOf(row));
  if (tally.asCounted) {
    const CountsReport shown = Counted(*tally.asCounted, chosen);
    if (shown.counts != r.counts) r.screen = CountsReport::Screen{shown.counts, shown.total, shown.most, shown.least};
  }
  return r;
}

CountsReport CountSelection(const TallyCube& cube, const Chosen& chosen, const Simulations& simulations) {
  CountsReport r = Counted(cube, chosen);
  Test(r, simulations);
  return r;
}

std::optional<PowerFigure> PowerOf(const CountsReport& counts) {
  if (!counts.chiSquare) return std::nullopt;
  return PowerFigure{SmallestFoundBias(counts.drawings, counts.perDrawing, kPower, kLevel)};
}

}  // namespace drawstat::report
