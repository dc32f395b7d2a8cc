#pragma once
// DOS colours as terminal colours. Terminal colour numbers follow the ANSI
// order (1 red, 4 blue), DOS numbers the CGA bits (1 blue, 4 red).

#include <cstdint>

#include "front/terminal/cells/terminal_profile.h"
#include "pc/video.h"

namespace front {

// The DOS colour number (0..15) whose standard colour is nearest to `rgb`.
int NearestStandard(pc::Rgb rgb);
// The ANSI number of a DOS colour: blue and red bits swapped, bright kept.
int AnsiFromDos(int dos);
// The nearest colour of the xterm 6x6x6 cube and grey ramp (16..255).
int Xterm256(pc::Rgb rgb);

struct TerminalColours {
  int fg = 7, bg = 0;
  bool bold = false;  // stands in for a bright foreground on 8-colour terminals
  constexpr bool operator==(const TerminalColours&) const = default;
};

// The colours to show a foreground and background as through the terminal's
// own palette, on a terminal with `colours` colours (8, 16, 256 ...): the
// nearest standard colour as its ANSI number, except that on 256 colours a
// colour that is not a standard one goes to the cube. With 8, bright
// foregrounds become bold and bright backgrounds take their dim colour.
TerminalColours MapColours(pc::Rgb fg, pc::Rgb bg, int colours);

// A colour as sent to the terminal: its default, a palette index, or RGB.
struct TermColour {
  enum Kind : uint8_t { kDefault, kIndex, kRgb };
  Kind kind = kDefault;
  uint32_t value = 0;  // the index, or 0xRRGGBB
  static constexpr TermColour Index(int i) { return {kIndex, uint32_t(i)}; }
  static constexpr TermColour Rgb(int r, int g, int b) { return {kRgb, uint32_t(r << 16 | g << 8 | b)}; }
  constexpr bool operator==(const TermColour&) const = default;
};

struct CellColours {
  TermColour fg, bg;
  bool bold = false;
  constexpr bool operator==(const CellColours&) const = default;
};

// Whether a bright colour can be a background on the terminal of `profile`
// (not with 8 colours through the terminal's own palette).
bool BrightBackgrounds(const TerminalProfile& profile);

// The colours a cell is shown in on the terminal of `profile`. With 256 or
// direct colours and VGA colours chosen, a colour is what a VGA shows:
// exact RGB where the terminal takes it, else the nearest colour of the cube
// (so that brown is brown, not the palette's olive); otherwise the ANSI
// mapping of MapColours, with all 16 colours where the terminal's palette
// was set to the VGA's.
CellColours ChooseColours(pc::Rgb fg, pc::Rgb bg, const TerminalProfile& profile);

}  // namespace front
