#pragma once
// Fair histories with the shape of the real one: as many drawings for each
// machine, ball set and kind of drawing, every drawing six different
// numbers of fifty in random order. Seeded, so a report never changes
// between runs.

#include <array>
#include <cstdint>
#include <vector>

#include "data/tally_cube.h"
#include "report/fair_draws.h"
#include "report/statistics.h"

namespace drawstat::report {

// One machine, ball set and kind of drawing.
struct Cell {
  int machine = 1, ballSet = 1, kind = 0;
};
inline constexpr size_t kCells = size_t(TallyCube::kMachines) * TallyCube::kBallSets * TallyCube::kKinds;
size_t CellIndex(const Cell& cell);

// The drawings of each cell: those whose first ball the cube counts.
std::array<int64_t, kCells> DrawingsByCell(const TallyCube& cube);

// The counts of one history by cell, of all six balls and of the first alone.
struct CellCounts {
  std::array<std::array<int64_t, kNumbers>, kCells> all{}, first{};
};

// A fair history with `all` drawings in each cell counted whole, the first
// `first` of them (never more) also by their first ball.
CellCounts FairHistory(const std::array<int64_t, kCells>& all, const std::array<int64_t, kCells>& first,
                       FairDraws& draws);

}  // namespace drawstat::report
