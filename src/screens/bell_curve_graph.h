#pragma once
// The bell-curve graph: the numbers spread across the screen by how often
// they came up, least often at the left, colliding ones stacked.

#include <optional>
#include <string_view>

namespace drawstat {

// How many numbers of `testText` the drawing lists too, compared as text
// (5 and 05 differ); six groups of each side take part.
int CountMatches(std::string_view testText, std::string_view drawingText);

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
