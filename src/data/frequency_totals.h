#pragma once
// The selection rows and the frequency totals of a chart or graph request.

#include <array>
#include <cstdint>

#include "runtime/checked_table.h"

namespace drawstat {

struct SelectionRow {
  int16_t machineFrom, machineTo;
  int16_t ballSetFrom, ballSetTo;
  int16_t kindFrom, kindTo;
  int16_t positionFrom, positionTo;
};

// Rows 1-124, selected by a menu item's selection code.
extern const Table<SelectionRow, 1, 124> SelectionTable;
// A count for each number 1-50.
using NumberCounts = Table<int16_t, 1, 50>;
// Entry n: how often number n came up in the selection last asked for.
extern NumberCounts FrequencyTotals;

struct TallyCube;
// Entry n (1-50): the sum of the cube's counts of number n over the row's box.
std::array<int32_t, 51> SelectionSums(const TallyCube& cube, const SelectionRow& row);

// Sums the tally cube in use over the row of selection `code`; a code
// outside 1-124 leaves every total 0, and so does the lack of a cube.
void ComputeFrequencyTotals(int code);

}  // namespace drawstat
