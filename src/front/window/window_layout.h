#pragma once
// Where the screen goes in the window: the picture as a VGA monitor shows
// it, scaled by whole factors, centred, its aspect kept.

#include <optional>

#include "front/common/screen_dump.h"

namespace front {

struct Rect {
  int x = 0, y = 0, w = 0, h = 0;
  constexpr bool operator==(const Rect&) const = default;
};

// The picture as the monitor shows it: 640x200 doubled in height, 320x200
// doubled both ways, the others (640x400 text, 640x480) as they are.
Picture ToDisplay(const Picture& picture);

// The place of a picture of `picW` x `picH` in an output of `outW` x `outH`:
// the largest whole factor that fits, centred, the rest black. An output
// smaller than the picture itself gets it shrunk to fit, aspect kept.
Rect FitPicture(int outW, int outH, int picW, int picH);

// The text cell (1-based row and column of a grid of `columns` x `rows`)
// under the point x, y of an output whose picture is `placed` there; none
// outside the picture.
struct CellSpot {
  int row = 0, col = 0;
  constexpr bool operator==(const CellSpot&) const = default;
};
std::optional<CellSpot> CellUnder(const Rect& placed, int x, int y, int columns, int rows);

// The factor of the first window: the largest that keeps the text screen
// (640x400) within most of the desktop, and at least 1.
int FirstScale(int desktopW, int desktopH);

}  // namespace front
