/*
 * Gives each machine, ball set and kind one flat index, and counts drawings under it, from the
 * cube or from random draws.
 */
#include "report/fair_histories.h"

#include <algorithm>
#include <numeric>

namespace drawstat::report {

size_t CellIndex(const Cell& cell) {
  // {1, 1, 0} is cell 0, and the kind changes fastest.
  return (size_t(cell.machine - 1) * TallyCube::kBallSets + size_t(cell.ballSet - 1)) * TallyCube::kKinds +
         size_t(cell.kind);
}

std::array<int64_t, kCells> DrawingsByCell(const TallyCube& cube) {
  std::array<int64_t, kCells> drawings{};
  for (int m = 1; m <= TallyCube::kMachines; ++m)
    for (int s = 1; s <= TallyCube::kBallSets; ++s)
      for (int k = 0; k < TallyCube::kKinds; ++k)
        for (int n = 1; n <= TallyCube::kNumbers; ++n) drawings[CellIndex({m, s, k})] += cube.Count(m, s, k, 1, n);
  return drawings;
}

CellCounts FairHistory(const std::array<int64_t, kCells>& all, const std::array<int64_t, kCells>& first,
                       FairDraws& draws) {
  CellCounts counts;
  for (size_t c = 0; c < kCells; ++c) {
    // Both tallies share their draws: with all at 10 and first at 8, ten drawings are dealt and
    // the first eight also count by first ball.
    for (int64_t d = 0; d < std::max(all[c], first[c]); ++d) {
      const std::array<int, 6> drawn = draws.Drawing();
      if (d < first[c]) ++counts.first[c][size_t(drawn[0])];
      if (d < all[c])
        for (int n : drawn) ++counts.all[c][size_t(n)];
    }
  }
  return counts;
}

}  // namespace drawstat::report
