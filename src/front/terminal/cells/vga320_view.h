#pragma once
// The 320x200 256-colour screen in a terminal: the picture as a mosaic of
// half blocks (each terminal cell two blocks of pixels, one above the other),
// and the texts on it as characters near their places: what was written
// through the 40x25 text grid, and the texts drawn as pixels (banners).

#include <vector>

#include "front/terminal/cells/terminal_cell.h"
#include "front/terminal/cells/terminal_profile.h"
#include "pc/video.h"

namespace front {

// Terminal cells per text cell of the 40x25 grid, across (times two) and
// down: 1 on 80x25, 2 from 160x50, 4 from 320x100.
int Vga320Scale(int rows, int columns);

// The screen as 80 * scale by `rows` cells, row by row: 25 * scale rows, or
// 24 at scale 1 for a 24-row terminal. At 80x25 a cell covers 4x8 pixels.
void ComposeVga320(const pc::Video& video, int scale, int rows, const TerminalProfile& profile,
                   std::vector<TermCell>& cells);

}  // namespace front
