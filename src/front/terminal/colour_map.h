#pragma once
// DOS colours as terminal colours. Terminal colour numbers follow the ANSI
// order (1 red, 4 blue), DOS numbers the CGA bits (1 blue, 4 red).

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

// The colours to show a foreground and background as, on a terminal with
// `colours` colours (8, 16, 256 ...). With 8, bright foregrounds become
// bold and bright backgrounds take their dim colour.
TerminalColours MapColours(pc::Rgb fg, pc::Rgb bg, int colours);

}  // namespace front
