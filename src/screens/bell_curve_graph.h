#pragma once
// The bell-curve graph: the numbers spread across the screen by how often
// they came up, least often at the left, colliding ones stacked.

#include <optional>

namespace drawstat {

// Columns by count: `scale` columns per count unit above `base`. A column
// off the graph (below 2 or above 78) moves `base` one step and tries again,
// and the moved base holds for every later number.
struct BellColumns {
  BellColumns(int highCount, int lowCount);
  std::optional<int> ColumnOf(int count);  // nothing after four failed attempts
  int scale;
  int base;
};

void ShowBellCurveGraph();

}  // namespace drawstat
