#include "front/terminal/cells/colour_map.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "front/common/screen_dump.h"
#include "front/common/vga_colour.h"
#include "pc/video.h"

namespace {

using front::MapColours;
using front::TerminalColours;
using pc::Rgb;
using pc::StandardColour;

// The two numberings swap the red and blue bits and share the green and bright ones: DOS 6, 0110,
// is ANSI 3, 0011, and DOS 14, 1110, is ANSI 11, 1011.
TEST(ColourMapTest, DosColoursTakeTheirAnsiNumbers) {
  // DOS:  black blue green cyan red magenta brown grey, then the bright ones.
  const int ansi[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
  for (int dos = 0; dos < 16; ++dos) {
    EXPECT_EQ(front::AnsiFromDos(dos), ansi[dos]) << dos;
    // NearestStandard answers in DOS numbers, so a standard colour comes back as its own number,
    // not the ANSI one.
    EXPECT_EQ(front::NearestStandard(StandardColour(dos)), dos) << dos;
  }
}

TEST(ColourMapTest, ShownColourMapsToTheNearestStandardOrTheCube) {
  struct Case {
    const char* what;
    Rgb fg, bg;
    int colours;
    TerminalColours expected;
  };
  // Expected are foreground, background and bold. With 8 colours yellow and brown both become 3,
  // and bold alone tells the text from its background. With 256, exact standard colours keep their
  // ANSI numbers; the pale yellow is none of them and goes to the cube, 16 + 180 + 30 = 226.
  const Case cases[] = {
      {"yellow on brown, 256", StandardColour(14), StandardColour(6), 256, {11, 3, false}},
      {"yellow on brown, 16", StandardColour(14), StandardColour(6), 16, {11, 3, false}},
      {"yellow on brown, 8: bold", StandardColour(14), StandardColour(6), 8, {3, 3, true}},
      {"blue on light cyan, 8: dim background", StandardColour(1), StandardColour(11), 8, {4, 6, false}},
      {"bright white on blue, 8", StandardColour(15), StandardColour(1), 8, {7, 4, true}},
      {"dark grey, 8: bold black", StandardColour(8), StandardColour(0), 8, {0, 0, true}},
      {"near red, 16", Rgb{40, 2, 1}, Rgb{1, 1, 1}, 16, {1, 0, false}},
      {"pale yellow, 16: nearest", Rgb{60, 60, 10}, Rgb{0, 0, 0}, 16, {11, 0, false}},
      {"pale yellow, 256: cube", Rgb{60, 60, 10}, Rgb{0, 0, 0}, 256, {16 + 36 * 5 + 6 * 5 + 0, 0, false}},
      {"mid grey, 256: ramp", Rgb{32, 32, 32}, Rgb{0, 0, 0}, 256, {232 + 12, 0, false}},
  };
  for (const Case& c : cases) EXPECT_EQ(MapColours(c.fg, c.bg, c.colours), c.expected) << c.what;
}

// A cube index is 16 + 36r + 6g + b with steps of 0 to 5, so full red is 16 + 180 = 196. Level 2
// of 63 is about 8 of 255, the ramp's first grey, 232.
TEST(ColourMapTest, CubeCornersAndGreys) {
  EXPECT_EQ(front::Xterm256(Rgb{63, 0, 0}), 196);
  EXPECT_EQ(front::Xterm256(Rgb{0, 63, 0}), 46);
  EXPECT_EQ(front::Xterm256(Rgb{0, 0, 63}), 21);
  EXPECT_EQ(front::Xterm256(Rgb{63, 63, 63}), 231);
  EXPECT_EQ(front::Xterm256(Rgb{0, 0, 0}), 16);
  EXPECT_EQ(front::Xterm256(Rgb{2, 2, 2}), 232);
}

}  // namespace

namespace {

struct DosColour {
  int dos;
  uint32_t vga;  // as a VGA shows it
  int cube;      // the nearest of the 256-colour cube and grey ramp
  int ansi;
};

// A grey can lie nearer to the ramp than to the cube: 0xAA is 170, for which the ramp has 168 at
// index 248 and the cube 175. Brown takes the cube steps 3, 1, 0: 16 + 108 + 6 = 130.
constexpr DosColour kDosColours[16] = {
    {0, 0x000000, 16, 0},   {1, 0x0000AA, 19, 4},    {2, 0x00AA00, 34, 2},    {3, 0x00AAAA, 37, 6},
    {4, 0xAA0000, 124, 1},  {5, 0xAA00AA, 127, 5},   {6, 0xAA5500, 130, 3},   {7, 0xAAAAAA, 248, 7},
    {8, 0x555555, 240, 8},  {9, 0x5555FF, 63, 12},   {10, 0x55FF55, 83, 10},  {11, 0x55FFFF, 87, 14},
    {12, 0xFF5555, 203, 9}, {13, 0xFF55FF, 207, 13}, {14, 0xFFFF55, 227, 11}, {15, 0xFFFFFF, 231, 15},
};

front::TerminalProfile Profile(int colours, bool direct, bool vga) {
  front::TerminalProfile p;
  p.colours = colours;
  p.directColour = direct;
  p.vgaColours = vga;
  return p;
}

TEST(ColourMapTest, TheSixteenDosColoursOnEachKindOfTerminal) {
  using front::TermColour;
  for (const DosColour& c : kDosColours) {
    SCOPED_TRACE(c.dos);
    const Rgb rgb = StandardColour(c.dos), black = StandardColour(0);
    const TermColour vga{TermColour::kRgb, c.vga}, cube = TermColour::Index(c.cube), ansi = TermColour::Index(c.ansi);
    EXPECT_EQ(front::ChooseColours(rgb, rgb, Profile(256, true, true)), (front::CellColours{vga, vga}));
    // Unlike MapColours, this gives even exact standard colours a cube index: the terminal's own
    // palette decides how 0 to 15 look.
    EXPECT_EQ(front::ChooseColours(rgb, rgb, Profile(256, false, true)), (front::CellColours{cube, cube}));
    EXPECT_EQ(front::ChooseColours(rgb, rgb, Profile(16, false, true)), (front::CellColours{ansi, ansi}));
    // With 8, a bright foreground is bold, a bright background its dim colour.
    const TermColour dim = TermColour::Index(c.ansi & 7);
    // Yellow, DOS 14, is ANSI 11: 11 & 7 = 3, and bold because 14 >= 8.
    EXPECT_EQ(front::ChooseColours(rgb, black, Profile(8, false, true)),
              (front::CellColours{dim, TermColour::Index(0), c.dos >= 8}));
    EXPECT_EQ(front::ChooseColours(black, rgb, Profile(8, false, true)),
              (front::CellColours{TermColour::Index(0), dim, false}));
    // With the terminal's palette set to the VGA's, all 16 as colours, also where terminfo has 8.
    for (int colours : {8, 16}) {
      front::TerminalProfile set = Profile(colours, false, true);
      set.vgaPalette = true;
      EXPECT_EQ(front::ChooseColours(rgb, rgb, set), (front::CellColours{ansi, ansi})) << colours;
    }
    // The terminal's own palette, when asked for, on every depth.
    for (bool direct : {false, true})
      EXPECT_EQ(front::ChooseColours(rgb, rgb, Profile(256, direct, false)), (front::CellColours{ansi, ansi}));
  }
}

// WCAG's contrast ratio of two 8-bit colours (0xRRGGBB).
double Contrast(uint32_t a, uint32_t b) {
  auto luminance = [](uint32_t c) {
    double sum = 0;
    const double weight[3] = {0.2126, 0.7152, 0.0722};
    for (int i = 0; i < 3; ++i) {
      const double v = double((c >> (16 - 8 * i)) & 255) / 255.0;
      sum += weight[i] * (v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4));
    }
    return sum;
  };
  const double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

uint32_t CubeRgb(int index) {
  static constexpr uint32_t kLevels[6] = {0, 95, 135, 175, 215, 255};
  if (index >= 232) return 0x010101u * uint32_t(8 + 10 * (index - 232));
  const int c = index - 16;
  return kLevels[c / 36] << 16 | kLevels[c / 6 % 6] << 8 | kLevels[c % 6];
}

TEST(ColourMapTest, DosColourPairsKeepTheirLegibilityInTheCube) {
  using front::TermColour;
  for (const DosColour& f : kDosColours)
    for (const DosColour& b : kDosColours) {
      const front::CellColours cube =
          front::ChooseColours(StandardColour(f.dos), StandardColour(b.dos), Profile(256, false, true));
      ASSERT_EQ(cube.fg.kind, TermColour::kIndex);
      const double vga = Contrast(f.vga, b.vga),
                   shown = Contrast(CubeRgb(int(cube.fg.value)), CubeRgb(int(cube.bg.value)));
      EXPECT_GE(shown, std::min(4.5, vga)) << f.dos << " on " << b.dos;
    }
  // Yellow on brown, the main menu's: 227 on 94, not the nearest 130 (4.4:1).
  EXPECT_EQ(front::ChooseColours(StandardColour(14), StandardColour(6), Profile(256, false, true)),
            (front::CellColours{TermColour::Index(227), TermColour::Index(94)}));
}

TEST(ColourMapTest, DirectColoursAreThePicturesColoursAtEveryLevel) {
  EXPECT_EQ(front::EightBit(0), 0);
  EXPECT_EQ(front::EightBit(21), 85);
  EXPECT_EQ(front::EightBit(42), 170);
  EXPECT_EQ(front::EightBit(63), 255);
  // A blank on colour 1 in the top left cell, colour 1 set to each level.
  pc::Video video;
  video.WriteChar(1, 1, ' ', 7, 1);
  for (int six = 0; six < 64; ++six) {
    SCOPED_TRACE(six);
    // The three channels move differently, so a swapped pair would show: level 10 gives 10, 53, 5.
    video.SetPaletteEntry(1, Rgb{uint8_t(six), uint8_t(63 - six), uint8_t(six / 2)});
    const front::Picture picture = front::RenderPicture(video);
    const Rgb shown = video.Shown(1);
    // The cell is a blank, so its top left pixel in the picture is pure background, to be compared
    // with bg.
    const front::TermColour sent = front::ChooseColours(shown, shown, Profile(256, true, true)).bg;
    EXPECT_EQ(sent, front::TermColour::Rgb(picture.rgb[0], picture.rgb[1], picture.rgb[2]));
  }
}

TEST(ColourMapTest, PaletteRegistersAsAVgaShowsThem) {
  using front::TermColour;
  const Rgb orange{60, 30, 0};
  EXPECT_EQ(front::ChooseColours(orange, orange, Profile(256, true, true)).fg, TermColour::Rgb(243, 121, 0));
  // Green 121 lies nearer to the cube's 135 than to its 95, which makes the steps 5, 2, 0: 16 +
  // 180 + 12 = 208.
  EXPECT_EQ(front::ChooseColours(orange, orange, Profile(256, false, true)).fg, TermColour::Index(208));
  EXPECT_EQ(front::ChooseColours(orange, orange, Profile(16, false, true)).fg, TermColour::Index(3));  // brown
}

}  // namespace
