#pragma once
// How a character of code page 437 is shown on a given terminal: as itself
// where the locale has it, else in the nearest faithful form: a full or half
// block as a blank in reversed colours, lines, shades and a few signs through
// the terminal's line-drawing set, and only then an ASCII stand-in.

#include <cstdint>

#include "front/terminal/cells/terminal_profile.h"

namespace front {

struct GlyphForm {
  char32_t ch = U' ';
  bool lineDrawing = false;  // ch is a VT100 line-drawing letter
  bool reverse = false;      // shown in swapped colours
  bool underline = false;
  constexpr bool operator==(const GlyphForm&) const = default;
};

GlyphForm FormOf(uint8_t cp437, const TerminalProfile& profile);

// A mosaic shape (block_mosaic.h) on this terminal, or nothing (ch 0) when
// the terminal has no form of it.
GlyphForm FormOfMosaic(int shape, const TerminalProfile& profile);
// The mosaic shapes that have a form on this terminal, a bit per shape.
uint32_t MosaicShapesFor(const TerminalProfile& profile);

}  // namespace front
