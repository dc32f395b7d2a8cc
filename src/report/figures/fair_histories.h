#pragma once
// Fair histories with the shape of the real one: as many drawings for each
// machine, ball set and kind of drawing, every drawing six different
// numbers of fifty in random order. Seeded, so a report never changes
// between runs.

#include <array>
#include <cstdint>
#include <vector>

#include "data/tally_cube.h"
#include "report/figures/fair_draws.h"
#include "report/figures/statistics.h"

namespace drawstat::report {

// One machine, ball set and kind of drawing.
struct DrawingClass {
  int machine = 1, ballSet = 1, kind = 0;
};
inline constexpr size_t kClasses = size_t(TallyCube::kMachines) * TallyCube::kBallSets * TallyCube::kKinds;
size_t ClassIndex(const DrawingClass& group);

// The drawings of each class: those whose first ball the cube counts.
std::array<int64_t, kClasses> DrawingsByClass(const TallyCube& cube);

// The counts of one history by class, of all six balls and of the first alone.
struct ClassCounts {
  std::array<std::array<int64_t, kNumbers>, kClasses> all{}, first{};
};

// A fair history with `all` drawings in each class counted whole, the first
// `first` of them (never more) also by their first ball.
ClassCounts FairHistory(const std::array<int64_t, kClasses>& all, const std::array<int64_t, kClasses>& first,
                        FairDraws& draws);

}  // namespace drawstat::report
