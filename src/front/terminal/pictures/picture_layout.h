#pragma once
// Where a graphics screen's picture goes in the terminal, in pixels: the
// picture as a monitor shows it (320x200 doubled both ways, 640x200 doubled
// in height), enlarged by the largest whole factor that fits the cells of
// the PC's screen and centred in them, as the text screen is. A picture too
// large for that keeps square pixels, or failing that its own size in the
// middle of the terminal; one larger than the terminal is not shown. A
// terminal may limit the size of an image (xterm's sixel images: 1000x1000
// unless told otherwise).

#include <optional>

#include "front/terminal/pictures/picture_choice.h"

namespace front {

struct PictureLayout {
  int x = 0, y = 0;           // top left, in the terminal's pixels
  int width = 0, height = 0;  // of the picture itself
  int scaleX = 1, scaleY = 1;
  int right() const { return x + width * scaleX; }  // one past, in the terminal's pixels
  int bottom() const { return y + height * scaleY; }
  constexpr bool operator==(const PictureLayout&) const = default;
};

// `screenRows` is the PC screen's height in cells (25, or 30 at 640x480); it
// is 80 cells wide and centred in the terminal of `rows` x `columns`. The
// picture is at most `maxWidth` x `maxHeight` pixels when they are given.
std::optional<PictureLayout> LayOutPicture(int width, int height, int screenRows, int rows, int columns,
                                           CellPixels cell, int maxWidth = 0, int maxHeight = 0);

}  // namespace front
