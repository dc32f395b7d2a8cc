#pragma once
// Fair histories with the shape of the real one: as many drawings for each
// machine, ball set and kind of drawing, every drawing six different
// numbers of fifty in random order. Seeded, so a report never changes
// between runs.

#include <array>
#include <cstdint>
#include <span>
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

// The counts of one history by class (or by group of classes), of all six
// balls and of the first alone; whole numbers where drawn drawing by drawing.
struct ClassCounts {
  std::vector<std::array<double, kNumbers>> all, first;
};

// Classes of fewer drawings are drawn drawing by drawing: from so many on,
// each number expects at least 5 as the first ball, and the normal law of
// the counts is as near as chi-square, by which such counts are judged.
inline constexpr int64_t kDrawnOneByOne = 250;

// A fair history with `all` drawings in each class counted whole, the first
// `first` of them also by their first ball. A class of `oneByOne` drawings
// or more takes its counts from the law of their sums instead: near normal,
// with the means and covariances of fair drawings, which is all that tests
// of counts so large see.
void FairHistory(std::span<const int64_t> all, std::span<const int64_t> first, FairDraws& draws, ClassCounts& counts,
                 int64_t oneByOne = kDrawnOneByOne);

}  // namespace drawstat::report
