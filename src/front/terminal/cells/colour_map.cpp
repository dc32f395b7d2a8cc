#include "front/terminal/cells/colour_map.h"

#include <algorithm>
#include <cstdlib>

#include "front/common/vga_colour.h"

namespace front {

namespace {
int Distance(int r1, int g1, int b1, int r2, int g2, int b2) {
  return (r1 - r2) * (r1 - r2) + (g1 - g2) * (g1 - g2) + (b1 - b2) * (b1 - b2);
}

// One colour on a terminal of the given depth. Exact standard colours keep
// the terminal's own 16 (the user may have tuned them); others go to the cube.
int TerminalIndex(pc::Rgb rgb, int colours, bool& bold, bool isForeground) {
  const int dos = NearestStandard(rgb);
  if (colours >= 256 && !(pc::StandardColour(dos) == rgb)) return Xterm256(rgb);
  if (colours >= 16) return AnsiFromDos(dos);
  if (isForeground) bold = (dos & 8) != 0;
  return AnsiFromDos(dos & 7);
}
}  // namespace

int NearestStandard(pc::Rgb rgb) {
  int best = 0, bestDistance = 1 << 30;
  for (int i = 0; i < 16; ++i) {
    const pc::Rgb s = pc::StandardColour(i);
    const int d = Distance(rgb.r, rgb.g, rgb.b, s.r, s.g, s.b);
    if (d < bestDistance) best = i, bestDistance = d;
  }
  return best;
}

int AnsiFromDos(int dos) { return (dos & 8) | ((dos & 1) << 2) | (dos & 2) | ((dos & 4) >> 2); }

int Xterm256(pc::Rgb rgb) {
  static constexpr int kLevels[6] = {0, 95, 135, 175, 215, 255};
  const int r = EightBit(rgb.r), g = EightBit(rgb.g), b = EightBit(rgb.b);
  auto level = [](int v) {
    int best = 0;
    for (int i = 1; i < 6; ++i)
      if (std::abs(kLevels[i] - v) < std::abs(kLevels[best] - v)) best = i;
    return best;
  };
  const int lr = level(r), lg = level(g), lb = level(b);
  const int cube = 16 + 36 * lr + 6 * lg + lb;
  const int cubeDistance = Distance(r, g, b, kLevels[lr], kLevels[lg], kLevels[lb]);
  // Grey ramp 232..255: 8, 18, ..., 238.
  const int grey = (r + g + b) / 3;
  const int step = grey < 8 ? 0 : grey > 238 ? 23 : (grey - 8 + 5) / 10;
  const int level8 = 8 + 10 * step;
  const int greyDistance = Distance(r, g, b, level8, level8, level8);
  return greyDistance < cubeDistance ? 232 + step : cube;
}

TerminalColours MapColours(pc::Rgb fg, pc::Rgb bg, int colours) {
  TerminalColours out;
  out.fg = TerminalIndex(fg, colours, out.bold, true);
  out.bg = TerminalIndex(bg, colours, out.bold, false);
  return out;
}

bool BrightBackgrounds(const TerminalProfile& profile) {
  return (profile.vgaColours && (profile.directColour || profile.colours >= 256)) || profile.colours >= 16 ||
         profile.vgaPalette;
}

CellColours ChooseColours(pc::Rgb fg, pc::Rgb bg, const TerminalProfile& profile) {
  if (profile.vgaColours && profile.directColour) {
    auto exact = [](pc::Rgb c) { return TermColour::Rgb(EightBit(c.r), EightBit(c.g), EightBit(c.b)); };
    return {exact(fg), exact(bg)};
  }
  if (profile.vgaColours && profile.colours >= 256)
    return {TermColour::Index(Xterm256(fg)), TermColour::Index(Xterm256(bg))};
  const TerminalColours ansi = MapColours(fg, bg, profile.vgaPalette ? std::max(profile.colours, 16) : profile.colours);
  return {TermColour::Index(ansi.fg), TermColour::Index(ansi.bg), ansi.bold};
}

}  // namespace front
