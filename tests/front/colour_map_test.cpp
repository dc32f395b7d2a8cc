#include "front/terminal/colour_map.h"

#include <gtest/gtest.h>

namespace {

using front::MapColours;
using front::TerminalColours;
using pc::Rgb;
using pc::StandardColour;

TEST(ColourMapTest, DosColoursTakeTheirAnsiNumbers) {
  // DOS:  black blue green cyan red magenta brown grey, then the bright ones.
  const int ansi[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
  for (int dos = 0; dos < 16; ++dos) {
    EXPECT_EQ(front::AnsiFromDos(dos), ansi[dos]) << dos;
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

TEST(ColourMapTest, CubeCornersAndGreys) {
  EXPECT_EQ(front::Xterm256(Rgb{63, 0, 0}), 196);
  EXPECT_EQ(front::Xterm256(Rgb{0, 63, 0}), 46);
  EXPECT_EQ(front::Xterm256(Rgb{0, 0, 63}), 21);
  EXPECT_EQ(front::Xterm256(Rgb{63, 63, 63}), 231);
  EXPECT_EQ(front::Xterm256(Rgb{0, 0, 0}), 16);
  EXPECT_EQ(front::Xterm256(Rgb{2, 2, 2}), 232);
}

}  // namespace
