#pragma once
// Which row of the PC's screen to leave out on a terminal one row shorter
// than the screen (the 80x25 screen on the common 80x24). Pure: it is given
// the screen as terminal cells, the cursor's row and the rows that changed.
//
// A row holds nothing when it adds nothing to the row above it or to the
// row below it: for one of the two, each of its cells is the same as that
// row's cell in its column, or a blank on that cell's background (a blank's
// foreground, bold and blink do not show; an underline does). A blank row
// between rows of its colour holds nothing, and so does a row that repeats
// its neighbour (a backdrop, the sides of a frame).
//
// The lowest row that holds nothing and that the cursor is not on is left
// out: only the rows below it move up, and on most screens it is at the
// bottom, where nothing moves at all. That choice depends on the screen
// alone, so that a screen looks the same however it was reached.
//
// Where every row holds something, a row is left out all the same and the
// gap is to be marked: the row left out before, while it neither changed nor
// has the cursor, so that the picture does not jump at every change; else
// the row farthest from the cursor and from the rows that changed last.
// The cursor's row is never left out.

#include <cstdint>
#include <span>
#include <vector>

#include "front/terminal/cells/terminal_cell.h"

namespace front {

struct RowFoldChoice {
  int row = -1;                 // 0-based
  bool holdsSomething = false;  // the gap is to be marked
  constexpr bool operator==(const RowFoldChoice&) const = default;
};

// Whether row `row` (0-based) of a screen of `columns` cells to a row holds
// nothing, in the sense above.
bool HoldsNothing(std::span<const TermCell> cells, int columns, int row);

class RowFold {
 public:
  // `cells`: the screen, row by row, `columns` to a row; `cursorRow`: the
  // cursor's row, -1 when none shows; `changed`: a flag per row, set where
  // the row differs from the screen of the call before.
  RowFoldChoice Choose(std::span<const TermCell> cells, int columns, int cursorRow, std::span<const uint8_t> changed);

 private:
  int FarthestFromWatched(int rows, int cursorRow) const;

  RowFoldChoice last_;
  std::vector<uint8_t> lastChange_;  // the rows of the latest change; none after a whole new screen
};

}  // namespace front
