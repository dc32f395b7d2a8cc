#include "front/terminal/cells/block_mosaic.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using front::ChooseMosaic;
using front::Mosaic;

// A cell drawn as text: one string per pixel row, a digit or letter (hex) per pixel.
std::vector<uint8_t> Cell(const std::vector<std::string>& rows) {
  std::vector<uint8_t> pixels;
  // Row by row from the top left. Digits sort before letters in ASCII, so '6' gives 6 and 'b'
  // gives 'b' - 'a' + 10 = 11.
  for (const std::string& row : rows)
    for (char c : row) pixels.push_back(uint8_t(c <= '9' ? c - '0' : c - 'a' + 10));
  return pixels;
}

struct Case {
  const char* what;
  std::vector<std::string> rows;
  Mosaic expected;
};

// A glyph need not match exactly: four scattered dots leave a blank with 60 of 64 pixels right,
// and the two stray pixels in the noisy halves leave 62. In the corner case the bar covers the
// last column and the underline the last row.
TEST(BlockMosaicTest, PicksTheGlyphThatMatchesTheMostPixels) {
  const Case cases[] = {
      {"uniform",
       {"bbbbbbbb", "bbbbbbbb", "bbbbbbbb", "bbbbbbbb", "bbbbbbbb", "bbbbbbbb", "bbbbbbbb", "bbbbbbbb"},
       {U' ', 11, 11, false}},
      {"grid line on the last column",
       {"bbbbbbb1", "bbbbbbb1", "bbbbbbb1", "bbbbbbb1", "bbbbbbb1", "bbbbbbb1", "bbbbbbb1", "bbbbbbb1"},
       {U'\u2595', 1, 11, false}},
      {"grid line on the last row",
       {"bbbbbbbb", "bbbbbbbb", "bbbbbbbb", "bbbbbbbb", "bbbbbbbb", "bbbbbbbb", "bbbbbbbb", "11111111"},
       {U'\u2581', 1, 11, false}},
      {"grid corner: last row and column",
       {"bbbbbbb1", "bbbbbbb1", "bbbbbbb1", "bbbbbbb1", "bbbbbbb1", "bbbbbbb1", "bbbbbbb1", "11111111"},
       {U'\u2595', 1, 11, true}},
      {"left edge",
       {"4bbbbbbb", "4bbbbbbb", "4bbbbbbb", "4bbbbbbb", "4bbbbbbb", "4bbbbbbb", "4bbbbbbb", "4bbbbbbb"},
       {U'\u258F', 4, 11, false}},
      {"top edge",
       {"44444444", "00000000", "00000000", "00000000", "00000000", "00000000", "00000000", "00000000"},
       {U'\u2594', 4, 0, false}},
      {"upper half",
       {"eeeeeeee", "eeeeeeee", "eeeeeeee", "eeeeeeee", "66666666", "66666666", "66666666", "66666666"},
       {U'\u2580', 14, 6, false}},
      // the left half in swapped colours: the earlier of two equal glyphs
      {"right half with noise",
       {"0000eeee", "0000eeee", "0000eeee", "0e00eeee", "0000eeee", "0000eeee", "0000eeee", "0000ee0e"},
       {U'\u258C', 0, 14, false}},
      {"lower right quadrant",
       {"00000000", "00000000", "00000000", "00000000", "00002222", "00002222", "00002222", "00002222"},
       {U'\u2597', 2, 0, false}},
      {"diagonal pair",
       {"55550000", "55550000", "55550000", "55550000", "00005555", "00005555", "00005555", "00005555"},
       {U'\u259A', 5, 0, false}},
      {"scattered dots: a blank",
       {"bbbbbbbb", "bb1bbbbb", "bbbbbb1b", "bbbbbbbb", "bbb1bbbb", "bbbbbbbb", "b1bbbbbb", "bbbbbbbb"},
       {U' ', 11, 11, false}},
  };
  // Glyph, both colours and underline must all agree, so the same picture with ink and background
  // swapped fails.
  for (const Case& c : cases) EXPECT_EQ(ChooseMosaic(Cell(c.rows), 8), c.expected) << c.what;
}

TEST(BlockMosaicTest, TallCellsUseTheUnderlineForASinglePixelRow) {
  std::vector<std::string> rows(16, "00000000");
  // With one row inked the underline gets all 128 pixels right; the lower eighth, two rows here,
  // would get 120.
  rows[15] = "99999999";
  EXPECT_EQ(ChooseMosaic(Cell(rows), 16), (Mosaic{U' ', 9, 0, true}));
  rows[14] = "99999999";  // two rows are the lower eighth of a tall cell
  EXPECT_EQ(ChooseMosaic(Cell(rows), 16), (Mosaic{U'\u2581', 9, 0, false}));
}

// Eighth bars turn into a line, an underscore or a half block, and quadrants into a half block or
// a shade; half blocks and letters stay as they are.
TEST(BlockMosaicTest, LinuxConsoleGetsGlyphsItsFontHas) {
  const std::pair<char32_t, char32_t> cases[] = {
      {U'\u2595', U'\u2502'}, {U'\u258F', U'\u2502'}, {U'\u2581', U'_'},      {U'\u2594', U'\u2580'},
      {U'\u2598', U'\u2580'}, {U'\u2597', U'\u2584'}, {U'\u259A', U'\u2592'}, {U'\u2580', U'\u2580'},
      {U'\u2590', U'\u2590'}, {U'A', U'A'},
  };
  // The cast makes a failure name the code point as a number, 9621 for U+2595.
  for (const auto& [glyph, shown] : cases) EXPECT_EQ(front::LinuxConsoleGlyph(glyph), shown) << int(glyph);
}

}  // namespace
