#pragma once
// A graphics-mode cell as one terminal cell: the block glyph and two colours
// that match its pixels best.

#include <cstdint>
#include <span>

namespace front {

struct Mosaic {
  char32_t glyph = U' ';
  uint8_t fg = 0, bg = 0;  // pixel values (colour indexes of the mode)
  bool underline = false;  // the terminal underline draws the bottom pixel row in fg
  constexpr bool operator==(const Mosaic&) const = default;
};

// The candidate shapes, in the order of preference on a tie: blank, halves,
// quadrants, diagonal quadrant pairs, the one-eighth edges, right edge plus
// underline, underline alone.
inline constexpr int kMosaicShapes = 17;
inline constexpr uint32_t kAllMosaicShapes = (1u << kMosaicShapes) - 1;
char32_t MosaicGlyph(int shape);
bool MosaicUnderline(int shape);

// `pixels` holds the cell's 8 x `height` pixel values, row by row. Among the
// `allowed` candidate shapes (a bit per shape; the blank always) it picks the
// one that mismatches fewest pixels, with fg the commonest value among the
// glyph's lit pixels and bg the commonest among the others; ties go to the
// earlier candidate and to the lower value.
Mosaic ChooseMosaic(std::span<const uint8_t> pixels, int height, uint32_t allowed = kAllMosaicShapes);

// The Linux console font lacks the eighth blocks and quadrants: the nearest
// glyph it has.
char32_t LinuxConsoleGlyph(char32_t glyph);

}  // namespace front
