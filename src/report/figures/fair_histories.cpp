#include "report/figures/fair_histories.h"

#include <algorithm>
#include <numeric>

namespace drawstat::report {

size_t ClassIndex(const DrawingClass& group) {
  return (size_t(group.machine - 1) * TallyCube::kBallSets + size_t(group.ballSet - 1)) * TallyCube::kKinds +
         size_t(group.kind);
}

std::array<int64_t, kClasses> DrawingsByClass(const TallyCube& cube) {
  std::array<int64_t, kClasses> drawings{};
  for (int m = 1; m <= TallyCube::kMachines; ++m)
    for (int s = 1; s <= TallyCube::kBallSets; ++s)
      for (int k = 0; k < TallyCube::kKinds; ++k)
        for (int n = 1; n <= TallyCube::kNumbers; ++n) drawings[ClassIndex({m, s, k})] += cube.Count(m, s, k, 1, n);
  return drawings;
}

ClassCounts FairHistory(const std::array<int64_t, kClasses>& all, const std::array<int64_t, kClasses>& first,
                        FairDraws& draws) {
  ClassCounts counts;
  for (size_t c = 0; c < kClasses; ++c) {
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
