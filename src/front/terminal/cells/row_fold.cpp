#include "front/terminal/cells/row_fold.h"

#include <algorithm>
#include <cstdlib>

namespace front {

namespace {
bool Blank(const TermCell& cell) { return cell.ch == U' ' && !cell.lineDrawing && !(cell.attrs & kUnderline); }

bool AddsNothingTo(const TermCell* row, const TermCell* neighbour, int columns) {
  for (int col = 0; col < columns; ++col)
    if (!(row[col] == neighbour[col] || (Blank(row[col]) && row[col].bg == neighbour[col].bg))) return false;
  return true;
}
}  // namespace

bool HoldsNothing(std::span<const TermCell> cells, int columns, int row) {
  const int rows = int(cells.size()) / columns;
  const TermCell* cellsOf = cells.data() + size_t(row) * columns;
  for (int neighbour : {row - 1, row + 1})
    if (neighbour >= 0 && neighbour < rows &&
        AddsNothingTo(cellsOf, cells.data() + size_t(neighbour) * columns, columns))
      return true;
  return false;
}

RowFoldChoice RowFold::Choose(std::span<const TermCell> cells, int columns, int cursorRow,
                              std::span<const uint8_t> changed) {
  const int rows = int(changed.size());
  if (std::find(changed.begin(), changed.end(), 1) != changed.end()) {
    // A whole new screen says nothing about where the user looks.
    if (std::find(changed.begin(), changed.end(), 0) == changed.end())
      lastChange_.clear();
    else
      lastChange_.assign(changed.begin(), changed.end());
  }
  for (int row = rows - 1; row >= 0; --row)
    if (row != cursorRow && HoldsNothing(cells, columns, row)) return last_ = {row, false};
  if (last_.row >= 0 && last_.row < rows && !changed[size_t(last_.row)] && last_.row != cursorRow)
    return last_ = {last_.row, true};
  return last_ = {FarthestFromWatched(rows, cursorRow), true};
}

int RowFold::FarthestFromWatched(int rows, int cursorRow) const {
  std::vector<int> watched;
  if (cursorRow >= 0) watched.push_back(cursorRow);
  for (int row = 0; row < int(lastChange_.size()) && row < rows; ++row)
    if (lastChange_[size_t(row)]) watched.push_back(row);
  int best = rows - 1, bestDistance = -1;
  for (int row = rows - 1; row >= 0; --row) {  // the lower row on a tie
    int distance = rows;
    for (int w : watched) distance = std::min(distance, std::abs(row - w));
    if (distance > bestDistance) best = row, bestDistance = distance;
  }
  return best;
}

}  // namespace front
