#pragma once
// The notice shown in place of the PC's screen while the terminal is too
// small for it.

#include <string>
#include <vector>

namespace front {

struct NoticeLine {
  int row = 0, col = 0;  // 0-based
  std::u32string text;
};

// The notice for a terminal of `rows` x `columns`, needing `needRows` x
// `needColumns`: wrapped at blanks to the width (a word longer than the
// width is cut), each line centred, the block centred in the height; lines
// beyond the height are left out. `times` is the sign written between the
// numbers of a size.
std::vector<NoticeLine> LayoutSizeNotice(int rows, int columns, int needRows, int needColumns,
                                         char32_t times = U'\u00D7');

}  // namespace front
