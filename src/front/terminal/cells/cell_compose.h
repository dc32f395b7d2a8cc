#pragma once
// One terminal cell from a glyph and its two colours.

#include "front/terminal/cells/glyph_forms.h"
#include "front/terminal/cells/terminal_cell.h"
#include "pc/video.h"

namespace front {

// A glyph in its form on the terminal, in fg on bg (swapped for a reversed
// form); blink where the terminal has it. Where bright backgrounds cannot
// be had, a cell of one bright colour is a full block in it, and a half
// block keeps its bright half in the foreground.
TermCell ComposeCell(GlyphForm form, pc::Rgb fg, pc::Rgb bg, bool blink, const TerminalProfile& profile);

// A character of code page 437 so.
inline TermCell CharacterCell(uint8_t ch, pc::Rgb fg, pc::Rgb bg, bool blink, const TerminalProfile& profile) {
  return ComposeCell(FormOf(ch, profile), fg, bg, blink, profile);
}

}  // namespace front
