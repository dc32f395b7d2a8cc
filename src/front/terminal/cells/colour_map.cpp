#include "front/terminal/cells/colour_map.h"

#include <algorithm>
#include <array>
#include <cmath>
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

namespace {
// CIELAB (D65), where distance follows what the eye sees: the nearest colour
// by RGB distance often lies on the grey ramp for a saturated colour.
struct Lab {
  double l, a, b;
};

double Linear(int v) {  // an sRGB component, 0..255
  const double c = v / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

Lab ToLab(const std::array<int, 3>& rgb) {
  const double r = Linear(rgb[0]), g = Linear(rgb[1]), b = Linear(rgb[2]);
  const double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047;
  const double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
  const double z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
  auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116.0; };
  return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

double LabDistance(const Lab& p, const Lab& q) {
  return (p.l - q.l) * (p.l - q.l) + (p.a - q.a) * (p.a - q.a) + (p.b - q.b) * (p.b - q.b);
}

constexpr int kLevels[6] = {0, 95, 135, 175, 215, 255};

int NearestLevel(int v) {
  int best = 0;
  for (int i = 1; i < 6; ++i)
    if (std::abs(kLevels[i] - v) < std::abs(kLevels[best] - v)) best = i;
  return best;
}

// The colour of an index of the cube (16..231) or the grey ramp (232..255).
std::array<int, 3> CubeRgb(int index) {
  if (index >= 232) return {8 + 10 * (index - 232), 8 + 10 * (index - 232), 8 + 10 * (index - 232)};
  return {kLevels[(index - 16) / 36], kLevels[(index - 16) / 6 % 6], kLevels[(index - 16) % 6]};
}

// The cube and the grey ramp in CIELAB.
const std::array<Lab, 256>& PaletteLab() {
  static const std::array<Lab, 256> table = [] {
    std::array<Lab, 256> t{};
    for (int i = 16; i < 256; ++i) t[size_t(i)] = ToLab(CubeRgb(i));
    return t;
  }();
  return table;
}

// WCAG's relative luminance of an 8-bit colour, and the contrast ratio of two.
double Luminance(const std::array<int, 3>& rgb) {
  return 0.2126 * Linear(rgb[0]) + 0.7152 * Linear(rgb[1]) + 0.0722 * Linear(rgb[2]);
}

double Contrast(const std::array<int, 3>& a, const std::array<int, 3>& b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

std::array<int, 3> EightBits(pc::Rgb c) { return {EightBit(c.r), EightBit(c.g), EightBit(c.b)}; }
}  // namespace

int Xterm256(pc::Rgb rgb) {
  const int r = EightBit(rgb.r), g = EightBit(rgb.g), b = EightBit(rgb.b);
  const Lab want = ToLab({r, g, b});
  const std::array<Lab, 256>& lab = PaletteLab();
  int best = 16;
  double bestDistance = 1e30;
  auto consider = [&](int index) {
    if (const double d = LabDistance(want, lab[size_t(index)]); d < bestDistance) best = index, bestDistance = d;
  };
  // The cube's levels nearest each component and their neighbours.
  const int lr = NearestLevel(r), lg = NearestLevel(g), lb = NearestLevel(b);
  for (int ir = std::max(lr - 1, 0); ir <= std::min(lr + 1, 5); ++ir)
    for (int ig = std::max(lg - 1, 0); ig <= std::min(lg + 1, 5); ++ig)
      for (int ib = std::max(lb - 1, 0); ib <= std::min(lb + 1, 5); ++ib) consider(16 + 36 * ir + 6 * ig + ib);
  // The grey ramp 232..255 (8, 18, ..., 238) about the colour's lightness.
  const int grey = (r + g + b) / 3;
  const int step = grey < 8 ? 0 : grey > 238 ? 23 : (grey - 8 + 5) / 10;
  for (int k = std::max(step - 2, 0); k <= std::min(step + 2, 23); ++k) consider(232 + k);
  return best;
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

namespace {
// Each DOS colour pair in the cube: each colour its nearest, unless the pair
// then reads worse than a VGA shows it (yellow on brown: 4.9:1 on a VGA,
// 4.4:1 as 227 on 130); then the pair nearest to it, of a few near
// candidates each, that keeps the VGA's contrast up to 4.5:1.
std::pair<int, int> CubePair(int dosFg, int dosBg) {
  static const auto table = [] {
    constexpr size_t kCandidates = 10;
    const std::array<Lab, 256>& lab = PaletteLab();
    std::array<std::array<int, kCandidates>, 16> near{};
    std::array<Lab, 16> want{};
    for (int dos = 0; dos < 16; ++dos) {
      const pc::Rgb c = pc::StandardColour(dos);
      want[size_t(dos)] = ToLab(EightBits(c));
      std::array<int, 240> order{};
      for (int i = 0; i < 240; ++i) order[size_t(i)] = 16 + i;
      std::partial_sort(order.begin(), order.begin() + kCandidates, order.end(), [&](int a, int b) {
        return LabDistance(want[size_t(dos)], lab[size_t(a)]) < LabDistance(want[size_t(dos)], lab[size_t(b)]);
      });
      std::copy_n(order.begin(), kCandidates, near[size_t(dos)].begin());
    }
    std::array<std::array<std::pair<int, int>, 16>, 16> pairs{};
    for (int f = 0; f < 16; ++f)
      for (int b = 0; b < 16; ++b) {
        const double target =
            std::min(4.5, Contrast(EightBits(pc::StandardColour(f)), EightBits(pc::StandardColour(b))));
        std::pair<int, int> best{near[size_t(f)][0], near[size_t(b)][0]};
        double bestDistance = 1e30;
        for (int cf : near[size_t(f)])
          for (int cb : near[size_t(b)]) {
            if (Contrast(CubeRgb(cf), CubeRgb(cb)) < target) continue;
            const double d =
                LabDistance(want[size_t(f)], lab[size_t(cf)]) + LabDistance(want[size_t(b)], lab[size_t(cb)]);
            if (d < bestDistance) best = {cf, cb}, bestDistance = d;
          }
        pairs[size_t(f)][size_t(b)] = best;
      }
    return pairs;
  }();
  return table[size_t(dosFg)][size_t(dosBg)];
}
}  // namespace

CellColours ChooseColours(pc::Rgb fg, pc::Rgb bg, const TerminalProfile& profile) {
  if (profile.vgaColours && profile.directColour) {
    auto exact = [](pc::Rgb c) { return TermColour::Rgb(EightBit(c.r), EightBit(c.g), EightBit(c.b)); };
    return {exact(fg), exact(bg)};
  }
  if (profile.vgaColours && profile.colours >= 256) {
    const int dosFg = NearestStandard(fg), dosBg = NearestStandard(bg);
    if (pc::StandardColour(dosFg) == fg && pc::StandardColour(dosBg) == bg) {
      const auto [cubeFg, cubeBg] = CubePair(dosFg, dosBg);
      return {TermColour::Index(cubeFg), TermColour::Index(cubeBg)};
    }
    return {TermColour::Index(Xterm256(fg)), TermColour::Index(Xterm256(bg))};
  }
  const TerminalColours ansi = MapColours(fg, bg, profile.vgaPalette ? std::max(profile.colours, 16) : profile.colours);
  return {TermColour::Index(ansi.fg), TermColour::Index(ansi.bg), ansi.bold};
}

}  // namespace front
