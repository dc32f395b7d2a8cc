/*
 * Checks a 320 by 200 drawing layer by drawing through its free functions and then reading the
 * simulated video card back, pixel by pixel or as recorded text cells. A fixture gives each test
 * its own machine in mode 13, and the draw calls act on that machine through shared program state:
 * the two current colours and the text cursor. Tests that draw several pictures set the mode again
 * in between, which leaves an empty screen but keeps the colours. Expected pictures are sets of
 * points, so the order of drawing does not count.
 */
#include "graphics/mode13_screen.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "graphics/banner_text.h"
#include "runtime/program_start.h"
#include "support/headless_pc.h"

namespace {

using namespace drawstat;
using Points = std::set<std::pair<int, int>>;

class Mode13Test : public ::testing::Test {
 protected:
  // Runs once the members exist, so the mode switch reaches the machine in m_. The reset comes
  // first because the colours outlive a mode switch and would otherwise carry over from the test
  // before.
  void SetUp() override {
    ResetProgramState();
    SetMode13(true);
  }
  // The pixels in `colour`, as (x, y).
  Points Painted(uint8_t colour) {
    // Scans the whole screen, so a stray pixel anywhere makes the comparison fail, not just a
    // missing one.
    Points points;
    for (int y = 0; y < kMode13Height; ++y)
      for (int x = 0; x < kMode13Width; ++x)
        if (m_.video().PixelAt(x, y) == colour) points.insert({x, y});
    return points;
  }
  // Rows and columns count from 1, as the text cursor does: record (3, 5) is the cell whose top
  // left pixel is (32, 16).
  pc::TextRecord Record(int row, int col) { return m_.video().RecordAt(row, col); }
  // Declared before m_, which is built from its path; members are destroyed in reverse, so the
  // folder also outlasts the machine.
  testing_support::TempDir dir_;
  testing_support::HeadlessPc m_{dir_.path()};
};

// Lets the line cases be written around (0, 0), negative coordinates included, and still be drawn
// on the screen.
Points Shifted(std::initializer_list<std::pair<int, int>> points, int dx, int dy) {
  Points out;
  for (auto [x, y] : points) out.insert({x + dx, y + dy});
  return out;
}

TEST_F(Mode13Test, ModesColoursAndTheirStartingValues) {
  // The starting colours, read before anything sets them.
  EXPECT_EQ(DrawColour, 7);
  EXPECT_EQ(BackColour, 0);
  EXPECT_EQ(m_.video().mode(), pc::VideoMode::kVga320);
  SetColours(12, 34);
  // Leaving mode 4 gives 80-column text even though mode 13 was the one switched on.
  SetMode4(false);
  EXPECT_EQ(m_.video().mode(), pc::VideoMode::kText80);
  SetMode13(true);
  SetMode13(false);
  EXPECT_EQ(m_.video().mode(), pc::VideoMode::kText80);
  EXPECT_EQ(DrawColour, 12);  // kept across mode switches
  EXPECT_EQ(BackColour, 34);
}

// The stepping of every octant, both ways round: x-major lines step y on a
// tie (error 0), y-major ones step x; exact diagonals count as y-major.
TEST_F(Mode13Test, DrawLineStepsEveryOctantTheSameBothWays) {
  // An example of the tie: from (0, 0) to (4, 1) the exact height at x = 2 is 0.5, so y steps
  // there and stays 1 to the end. From (0, 0) to (4, 2) the ties fall at x = 1 and x = 3.
  const struct {
    int x1, y1, x2, y2;
    std::initializer_list<std::pair<int, int>> points;
  } cases[] = {
      {10, 10, 10, 10, {{10, 10}}},
      {0, 0, 5, 5, {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}}},
      {0, 5, 5, 0, {{0, 5}, {1, 4}, {2, 3}, {3, 2}, {4, 1}, {5, 0}}},
      {0, 0, 4, 2, {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}}},
      {0, 0, 4, -2, {{0, 0}, {1, -1}, {2, -1}, {3, -2}, {4, -2}}},
      {0, 0, -4, 2, {{-4, 2}, {-3, 1}, {-2, 1}, {-1, 0}, {0, 0}}},  // stepped from the left end
      {0, 0, 4, 1, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 1}}},
      {0, 0, 2, 4, {{0, 0}, {1, 1}, {1, 2}, {2, 3}, {2, 4}}},
      {0, 0, -2, 4, {{0, 0}, {-1, 1}, {-1, 2}, {-2, 3}, {-2, 4}}},
      {0, 0, 2, -4, {{2, -4}, {1, -3}, {1, -2}, {0, -1}, {0, 0}}},
      {0, 0, 1, 4, {{0, 0}, {0, 1}, {1, 2}, {1, 3}, {1, 4}}},
      {5, 3, 1, 3, {{1, 3}, {2, 3}, {3, 3}, {4, 3}, {5, 3}}},
      {2, 7, 2, 4, {{2, 4}, {2, 5}, {2, 6}, {2, 7}}},
  };
  for (const auto& c : cases) {
    for (bool reversed : {false, true}) {
      // Empties the screen, as Painted would otherwise also find the lines of earlier cases.
      SetMode13(true);
      SetColours(9, 0);
      // Far enough in that the lowest coordinate of the cases, -4, lands on 96.
      const int ox = 100, oy = 100;
      if (reversed) {
        DrawLine(int16_t(ox + c.x2), int16_t(oy + c.y2), int16_t(ox + c.x1), int16_t(oy + c.y1));
      } else {
        DrawLine(int16_t(ox + c.x1), int16_t(oy + c.y1), int16_t(ox + c.x2), int16_t(oy + c.y2));
      }
      EXPECT_EQ(Painted(9), Shifted(c.points, ox, oy))
          << c.x1 << "," << c.y1 << " to " << c.x2 << "," << c.y2 << (reversed ? " reversed" : "");
    }
  }
}

// Far outside the screen nothing is written, and a line or box across it
// leaves exactly its visible part.
TEST_F(Mode13Test, LinesAndBoxesAreClippedToTheScreen) {
  SetColours(9, 0);
  // The ends are 65535 apart, more than a 16-bit integer holds, so the stepping needs wider
  // arithmetic.
  DrawLine(-32768, 5, 32767, 5);
  DrawLine(7, 32767, 7, -32768);
  // A full row and a full column, less the pixel (7, 5) they share.
  EXPECT_EQ(Painted(9).size(), 320u + 200u - 1u);
  SetMode13(true);
  DrawLine(-32768, -32768, 32767, 32767);
  Points diagonal;
  // x equals y all along, so the line leaves through the bottom row at (199, 199), long before the
  // right edge.
  for (int i = 0; i < 200; ++i) diagonal.insert({i, i});
  EXPECT_EQ(Painted(9), diagonal);
  SetMode13(true);
  // These shapes stop one pixel short of the screen: x = -1 on the left, x = 320 on the right.
  DrawBox(-5000, -5000, -1, 250, 1);
  DrawBox(320, 0, 32767, 199, 1);
  DrawLine(-10, -10, -1, -1);
  // In a buffer of 320-pixel rows, an unchecked (320, 0) would land on (0, 1), so the nearest
  // points outside matter most.
  PutPixel(320, 0);
  PutPixel(0, 200);
  PutPixel(-1, -1);
  EXPECT_TRUE(Painted(9).empty());
  // Corners given backwards over the whole 16-bit range still fill the screen: 320 * 200 = 64000.
  DrawBox(32767, 32767, -32768, -32768, 1);
  EXPECT_EQ(Painted(9).size(), 64000u);
}

TEST_F(Mode13Test, DrawBoxFilledAndOutlined) {
  // Columns 2 to 6 and rows 3 to 5 make 5 by 3: 15 pixels filled, and 2 * 5 + 2 * 3 - 4 = 12
  // outlined, as each corner belongs to two sides. A box one row high is the same 5 pixels either
  // way.
  const struct {
    int x1, y1, x2, y2, fill;
    size_t pixels;
  } cases[] = {
      {2, 3, 6, 5, 1, 15}, {6, 5, 2, 3, 1, 15}, {6, 3, 2, 5, 1, 15},  // corners in any order
      {2, 3, 6, 5, 0, 12}, {6, 5, 2, 3, 0, 12}, {4, 4, 4, 4, 1, 1},  {4, 4, 4, 4, 0, 1}, {2, 3, 6, 3, 0, 5},
  };
  for (const auto& c : cases) {
    SetMode13(true);
    SetColours(9, 0);
    DrawBox(int16_t(c.x1), int16_t(c.y1), int16_t(c.x2), int16_t(c.y2), int16_t(c.fill));
    const Points painted = Painted(9);
    EXPECT_EQ(painted.size(), c.pixels) << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2 << " fill " << c.fill;
    for (auto [x, y] : painted) {
      // For a filled box, the right count with no pixel outside means that the whole area is
      // painted.
      const bool inside = x >= std::min(c.x1, c.x2) && x <= std::max(c.x1, c.x2) && y >= std::min(c.y1, c.y2) &&
                          y <= std::max(c.y1, c.y2);
      EXPECT_TRUE(inside) << x << "," << y;
    }
  }
}

TEST_F(Mode13Test, DrawTextPaintsWholeCellsAndNotesTheText) {
  SetTextCursor(3, 5);
  SetColours(14, 4);
  DrawText("A ");
  EXPECT_EQ(Record(3, 5), (pc::TextRecord{'A', 14, 4, true}));
  EXPECT_EQ(Record(3, 6), (pc::TextRecord{' ', 14, 4, true}));
  // Cell (3, 5) in pixels: four columns and two rows of 8 lie before it.
  const int x0 = 4 * 8, y0 = 2 * 8;
  // Bit 7 of a font row is the leftmost pixel. Clear bits must show the back colour 4, not what
  // was there before.
  for (int r = 0; r < 8; ++r)
    for (int k = 0; k < 8; ++k)
      EXPECT_EQ(m_.video().PixelAt(x0 + k, y0 + r), (FontRow('A', r) & BitValue(7 - k)) ? 14 : 4);
  EXPECT_EQ(m_.video().cursor().row, 3);
  EXPECT_EQ(m_.video().cursor().col, 7);
}

TEST_F(Mode13Test, TheFortyFirstCharacterWrapsAndTheLastRowScrolls) {
  SetColours(15, 1);
  // One character more than a row holds, so "b" must go to the next row.
  const std::string line = std::string(40, 'a') + "b";
  SetTextCursor(1, 1);
  DrawText(line);
  EXPECT_EQ(Record(1, 40).ch, 'a');
  EXPECT_EQ(Record(2, 1).ch, 'b');

  SetMode13(true);
  SetTextCursor(2, 1);
  DrawText("SECOND");
  // Starting on row 25, the wrap has no row below to go to and scrolls instead.
  SetTextCursor(25, 1);
  DrawText(line);
  EXPECT_EQ(Record(1, 1).ch, 'S');  // everything moved up one text row
  EXPECT_EQ(Record(24, 40).ch, 'a');
  EXPECT_EQ(Record(25, 1).ch, 'b');
  // The scroll brings in a row without text records; only "b" has been written on it.
  EXPECT_FALSE(Record(25, 2).written);
  // Row 25 covers y 192 to 199. The check starts at x = 8 because column 1 holds "b".
  for (int x = 8; x < kMode13Width; ++x) EXPECT_EQ(m_.video().PixelAt(x, 196), 1) << x;  // the new row in BackColour
  EXPECT_EQ(m_.video().cursor().row, 25);
  EXPECT_EQ(m_.video().cursor().col, 2);
}

TEST_F(Mode13Test, ControlCharacters) {
  // A tab writes blanks up to and including the next column divisible by 8. In "a\tb" from column
  // 11, "a" moves the cursor to 12, the tab fills 12 to 16, "b" goes to 17 and the cursor ends on
  // 18. A line feed moves down without going back to column 1.
  const struct {
    const char* what;
    int row, col;  // where the text starts
    std::string text;
    int endRow, endCol;
    std::vector<std::tuple<int, int, char>> cells;  // expected characters
  } cases[] = {
      {"carriage return", 5, 11, "ab\rc", 5, 2, {{5, 1, 'c'}, {5, 11, 'a'}, {5, 12, 'b'}}},
      {"line feed keeps the column", 5, 11, "ab\nc", 6, 14, {{5, 12, 'b'}, {6, 13, 'c'}}},
      {"backspace", 5, 11, "ab\bc", 5, 13, {{5, 11, 'a'}, {5, 12, 'c'}}},
      {"backspace at column 1", 5, 1, "\bc", 5, 2, {{5, 1, 'c'}}},
      {"tab to the next multiple of 8", 5, 11, "a\tb", 5, 18, {{5, 12, ' '}, {5, 16, ' '}, {5, 17, 'b'}}},
      {"tab from a tab stop", 5, 1, "\tb", 5, 10, {{5, 8, ' '}, {5, 9, 'b'}}},
      {"tab on the last column", 5, 40, "\tb", 6, 2, {{6, 1, 'b'}}},
      {"tab that reaches column 40", 5, 34, "\tb", 6, 2, {{5, 40, ' '}, {6, 1, 'b'}}},
      {"glyphs 0-6 and 14-255",
       5,
       1,
       std::string("\x01\x06\x0e\xdb", 4),
       5,
       5,
       {{5, 1, '\x01'}, {5, 2, '\x06'}, {5, 3, '\x0e'}, {5, 4, '\xdb'}}},
      {"vertical tab is a teletype glyph", 5, 1, "\vx", 5, 3, {{5, 1, '\v'}, {5, 2, 'x'}}},
      {"line feed on the last row scrolls", 25, 3, "ab\nc", 25, 6, {{24, 3, 'a'}, {25, 5, 'c'}}},
  };
  for (const auto& c : cases) {
    SetMode13(true);
    SetColours(2, 3);
    SetTextCursor(int16_t(c.row), int16_t(c.col));
    DrawText(c.text);
    EXPECT_EQ(m_.video().cursor().row, c.endRow) << c.what;
    EXPECT_EQ(m_.video().cursor().col, c.endCol) << c.what;
    // The cast makes both sides char, so that 0xDB compares equal whether or not char is signed.
    for (auto [row, col, ch] : c.cells) EXPECT_EQ(char(Record(row, col).ch), ch) << c.what << " " << row << "," << col;
  }
}

TEST_F(Mode13Test, FormFeedFillsTheScreenAndBellSounds) {
  SetColours(2, 3);
  SetTextCursor(7, 7);
  DrawText("xyz\f");
  // The form feed paints every pixel in the back colour, drops the text records and sends the
  // cursor home.
  EXPECT_EQ(Painted(3).size(), 64000u);
  EXPECT_FALSE(Record(7, 7).written);
  EXPECT_EQ(m_.video().cursor().row, 1);
  EXPECT_EQ(m_.video().cursor().col, 1);
  // Counted beforehand, so that only the beep of this call is measured.
  const int beeps = m_.pc().speaker().beeps();
  DrawText("\a");
  EXPECT_EQ(m_.pc().speaker().beeps(), beeps + 1);
  EXPECT_EQ(m_.video().cursor().col, 1);
}

TEST_F(Mode13Test, SetTextCursorStaysOnTheGrid) {
  // Positions beyond the grid move to its nearest edge: row 30 to 25, column 50 to 40, and below,
  // -3 and 0 to 1.
  SetTextCursor(30, 50);
  EXPECT_EQ(m_.video().cursor().row, 25);
  EXPECT_EQ(m_.video().cursor().col, 40);
  SetTextCursor(-3, 0);
  DrawText("x");
  EXPECT_EQ(Record(1, 1).ch, 'x');
}

TEST_F(Mode13Test, SetPaletteTurnsEightBitsIntoSix) {
  std::vector<uint8_t> table(256 * 4, 0);
  const uint8_t entries[][4] = {{255, 128, 3, 9}, {4, 7, 252, 0}, {1, 2, 3, 0}};  // blue, green, red, reserved
  for (size_t i = 0; i < 3; ++i) std::copy(entries[i], entries[i] + 4, table.begin() + ptrdiff_t(i * 4));
  SetPalette(table, 2);
  // Each byte is divided by 4 and the order turned round to red, green, blue: 255 gives 63, 128
  // gives 32 and 3 gives 0.
  EXPECT_EQ(m_.video().colourRegister(0), (pc::Rgb{0, 32, 63}));
  EXPECT_EQ(m_.video().colourRegister(1), (pc::Rgb{63, 1, 1}));
  EXPECT_EQ(m_.video().colourRegister(2), pc::DefaultRegister(2));  // beyond the count
  SetPalette(std::span(table).first(8), 300);                       // no further than the table
  EXPECT_EQ(m_.video().colourRegister(2), pc::DefaultRegister(2));
  // A count above 256 with a full table sets every register. Entry 2 holds 1, 2 and 3, which all
  // come to 0.
  SetPalette(table, 300);
  EXPECT_EQ(m_.video().colourRegister(2), (pc::Rgb{0, 0, 0}));
  EXPECT_EQ(m_.video().colourRegister(255), (pc::Rgb{0, 0, 0}));
}

TEST_F(Mode13Test, FontHelpers) {
  EXPECT_EQ(FontHeight(), 8);
  EXPECT_EQ(FontRow(' ', 3), 0);
  EXPECT_EQ(FontRow(219, 0), 0xFF);  // the full block
  // Glyph rows run from 0 to 7; the row after the last reads as blank.
  EXPECT_EQ(FontRow('A', 8), 0);
  for (int n = 0; n <= 7; ++n) EXPECT_EQ(BitValue(n), 1 << n);
}

// Set bits only, as pixels or as xScale by yScale boxes; blanks draw nothing
// and leave what was there.
TEST_F(Mode13Test, BannerScales) {
  // A scale of 0 draws like 1, so {1, 0} and {0, 0} expect single pixels.
  const struct {
    int16_t xScale, yScale;
    int boxW, boxH;  // of one bit
  } cases[] = {{1, 1, 1, 1}, {1, 0, 1, 1}, {0, 0, 1, 1}, {2, 1, 2, 1}, {3, 2, 3, 2}};
  for (const auto& c : cases) {
    SetMode13(true);
    SetColours(5, 0);
    DrawBox(0, 0, 319, 199, 1);  // a background of 5
    SetColours(9, 0);
    G13BANNE("A B", 10, 20, c.xScale, c.yScale);
    Points expected;
    // Index 1 is the blank, which takes up a cell but sets no pixel. At 3 by 2, "B" thus starts at
    // x = 10 + 2 * 8 * 3 = 58.
    for (int i : {0, 2})
      for (int r = 0; r < 8; ++r)
        for (int k = 0; k < 8; ++k)
          if (FontRow(i == 0 ? 'A' : 'B', r) & BitValue(7 - k))
            for (int dy = 0; dy < c.boxH; ++dy)
              for (int dx = 0; dx < c.boxW; ++dx)
                expected.insert({10 + (i * 8 + k) * c.boxW + dx, 20 + r * c.boxH + dy});
    EXPECT_EQ(Painted(9), expected) << c.xScale << "x" << c.yScale;
    // With the check above, this shows that pixels outside the set bits still have the
    // background's 5.
    EXPECT_EQ(Painted(5).size(), 64000u - expected.size()) << c.xScale << "x" << c.yScale;
    // Banners of earlier passes are no longer noted. An assertion, since the next line reads the
    // first entry.
    ASSERT_EQ(m_.video().pixelTexts().size(), 1u);
    const pc::PixelText& noted = m_.video().pixelTexts()[0];
    EXPECT_EQ(noted.text, "A B");
    EXPECT_EQ(noted.x, 10);
    EXPECT_EQ(noted.y, 20);
    EXPECT_EQ(noted.cellWidth, 8 * c.boxW);
    EXPECT_EQ(noted.cellHeight, 8 * c.boxH);
    EXPECT_EQ(noted.colour, 9);
  }
}

TEST_F(Mode13Test, BannerOffTheScreenWritesNothingOutsideIt) {
  SetColours(9, 0);
  // Cells of 64 by 64 from (300, 190): only a corner of 20 by 10 pixels of the first "W" can be
  // seen.
  G13BANNE("WWWW", 300, 190, 8, 8);
  G13BANNE("W", -32768, -32768, 2, 2);
  G13BANNE("W", 32000, 32000, 1, 1);
  for (auto [x, y] : Painted(9)) {
    // A coordinate that wrapped round would show up left of or above the first banner.
    EXPECT_GE(x, 300);
    EXPECT_GE(y, 190);
  }
  // Without this, drawing nothing at all would pass the loop above.
  EXPECT_FALSE(Painted(9).empty());
}

}  // namespace
