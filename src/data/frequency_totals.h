#pragma once
// The selection rows and the frequency totals of a chart or graph request.

#include <array>
#include <cstdint>

namespace drawstat {

struct SelectionRow {
  int16_t machineFrom, machineTo;
  int16_t ballSetFrom, ballSetTo;
  int16_t kindFrom, kindTo;
  int16_t positionFrom, positionTo;
};

// Rows 1-124 (entry 0 unused), selected by a menu item's selection code.
extern const std::array<SelectionRow, 125> SelectionTable;
// Entry n (1-50): how often number n came up in the selection last asked for.
extern std::array<int16_t, 51> FrequencyTotals;

struct TallyCube;
// Entry n (1-50): the sum of the cube's counts of number n over the row's box.
std::array<int32_t, 51> SelectionSums(const TallyCube& cube, const SelectionRow& row);

// Sums the tally cube in use over the row of selection `code`; a code
// outside 1-124 leaves every total 0, and so does the lack of a cube.
void ComputeFrequencyTotals(int code);

}  // namespace drawstat
