/*
 * Draws on the machine's video in one shared colour pair. Lines and filled boxes become straight
 * runs, each a single video call, or a sloped line set pixel by pixel. Text moves a 0-based copy
 * of the BIOS cursor and writes it back once at the end. The public calls that touch the video
 * take a HelpHold first, and those that call one another, such as an outline made of four lines,
 * take it again inside.
 */
#include "graphics/mode13_screen.h"

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

#include "pc/font.h"
#include "pc/pc.h"
#include "runtime/program_start.h"

namespace drawstat {

uint8_t DrawColour = 7;
uint8_t BackColour = 0;

namespace {
const AtProgramStart reset([] {
  DrawColour = 7;
  BackColour = 0;
});

pc::Video& Screen() { return pc::Machine().video(); }

// A horizontal or vertical run, inclusive, cut to the screen first so that
// a run far outside it costs nothing; one step of the program, not one a pixel.
void VerticalRun(int x, int y1, int y2) {
  if (x < 0 || x >= kMode13Width) return;
  if (y1 > y2) std::swap(y1, y2);
  // A run wholly above the screen comes out empty: -9 to -3 becomes 0 to -3, which the next test
  // drops.
  y1 = std::max(y1, 0), y2 = std::min(y2, kMode13Height - 1);
  if (y1 <= y2) Screen().Line(x, y1, x, y2, DrawColour);
}

void HorizontalRun(int y, int x1, int x2) {
  if (y < 0 || y >= kMode13Height) return;
  if (x1 > x2) std::swap(x1, x2);
  x1 = std::max(x1, 0), x2 = std::min(x2, kMode13Width - 1);
  if (x1 <= x2) Screen().Line(x1, y, x2, y, DrawColour);
}

// Error-term stepping along the major axis; the tie (error 0) steps the minor one.
void SlopedLine(int x1, int y1, int x2, int y2) {
  // From (0,0) to (4,2) the error starts at 2 * 2 - 4 = 0, so the first step also moves y and the
  // error falls to -4; the next only moves x and brings it back to 0. The pixels are (0,0), (1,1),
  // (2,1), (3,2), (4,2).
  const int adx = std::abs(x2 - x1), ady = std::abs(y2 - y1);
  if (adx > ady) {
    // Starting from the left end, whichever way the line was given, makes both directions set the
    // same pixels.
    if (x1 > x2) std::swap(x1, x2), std::swap(y1, y2);
    const int step = y2 > y1 ? 1 : -1;
    int error = 2 * ady - adx;
    Screen().SetPixel(x1, y1, DrawColour);
    for (int i = 0; i < adx; ++i) {
      ++x1;
      if (error < 0) {
        error += 2 * ady;
      } else {
        y1 += step;
        error += 2 * (ady - adx);
      }
      Screen().SetPixel(x1, y1, DrawColour);
    }
  } else {
    if (y1 > y2) std::swap(x1, x2), std::swap(y1, y2);
    const int step = x2 > x1 ? 1 : -1;
    int error = 2 * adx - ady;
    Screen().SetPixel(x1, y1, DrawColour);
    for (int i = 0; i < ady; ++i) {
      ++y1;
      if (error < 0) {
        error += 2 * adx;
      } else {
        x1 += step;
        error += 2 * (adx - ady);
      }
      Screen().SetPixel(x1, y1, DrawColour);
    }
  }
}

// Text: the cursor is the BIOS's, 1-based on the video; here 0-based.
struct TextCursor {
  int row, col;
};

void NewLine(TextCursor& at, uint8_t fill) {
  pc::Video& v = Screen();
  at.col = 0;
  if (at.row >= v.rows() - 1) {
    v.ScrollUp(1, v.rows(), fill, fill);
    at.row = v.rows() - 1;
  } else {
    ++at.row;
  }
}

void Glyph(TextCursor& at, uint8_t ch, uint8_t fg, uint8_t bg) {
  Screen().WriteChar(at.row + 1, at.col + 1, ch, fg, bg);
  // The wrap comes at once after the last column, so a character in the bottom right cell already
  // scrolls the screen.
  if (++at.col >= Screen().columns()) NewLine(at, bg);
}
}  // namespace

void SetMode13(bool on) {
  pc::HelpHold hold;
  Screen().SetMode(on ? pc::VideoMode::kVga320 : pc::VideoMode::kText80);
}

void SetMode4(bool on) {
  pc::HelpHold hold;
  if (!on) Screen().SetMode(pc::VideoMode::kText80);
}

void SetColours(uint8_t draw, uint8_t back) {
  DrawColour = draw;
  BackColour = back;
}

void PutPixel(int16_t x, int16_t y) {
  pc::HelpHold hold;
  Screen().SetPixel(x, y, DrawColour);
}

void DrawLine(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  pc::HelpHold hold;
  if (x1 == x2) {
    VerticalRun(x1, y1, y2);
  } else if (y1 == y2) {
    HorizontalRun(y1, x1, x2);
  } else if (std::max(x1, x2) >= 0 && std::min(x1, x2) < kMode13Width && std::max(y1, y2) >= 0 &&
             std::min(y1, y2) < kMode13Height) {
    // The rectangle around the line meets the screen, though parts of the line may lie outside;
    // those pixels are left to SetPixel.
    SlopedLine(x1, y1, x2, y2);
  }
}

void DrawBox(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t fill) {
  pc::HelpHold hold;
  if (fill != 0) {
    if (x1 > x2) std::swap(x1, x2), std::swap(y1, y2);
    // The columns are cut to the screen first, so a box thousands of pixels wide costs at most 320
    // runs.
    for (int x = std::min<int>(x2, kMode13Width - 1); x >= std::max<int>(x1, 0); --x) VerticalRun(x, y1, y2);
    return;
  }
  DrawLine(x1, y1, x2, y1);
  DrawLine(x1, y1, x1, y2);
  DrawLine(x1, y2, x2, y2);
  DrawLine(x2, y1, x2, y2);
}

void SetTextCursor(int16_t row, int16_t column) {
  pc::HelpHold hold;
  Screen().SetCursorPosition(row, column);
}

void DrawText(std::string_view text) {
  pc::HelpHold hold;
  pc::Video& v = Screen();
  TextCursor at{v.cursor().row - 1, v.cursor().col - 1};
  for (char c : text) {
    const auto ch = static_cast<uint8_t>(c);
    switch (ch) {
      case 13: at.col = 0; break;
      case 10: {
        // A line feed keeps its column, while NewLine goes to column 0.
        const int col = at.col;
        NewLine(at, BackColour);
        at.col = col;
        break;
      }
      case 8:
        if (at.col > 0) --at.col;
        break;
      case 9:
        if (at.col + 1 >= v.columns()) {
          NewLine(at, BackColour);
        } else {
          // Blanks up to the next multiple of 8: column 5 gets three and ends at 8, column 8 gets
          // eight. Near the right edge the wrap to column 0 ends the loop.
          do Glyph(at, ' ', DrawColour, BackColour);
          while (at.col % 8 != 0);
        }
        break;
      case 12:
        v.ClearRows(1, v.rows(), BackColour, BackColour);
        at = {0, 0};
        break;
      case 7: pc::Machine().speaker().Beep(); break;
      // The BIOS teletype shows the rest as a glyph of its own, on colour 0.
      case 11: Glyph(at, ch, DrawColour, 0); break;
      default: Glyph(at, ch, DrawColour, BackColour);
    }
  }
  v.SetCursorPosition(at.row + 1, at.col + 1);
}

void SetPalette(std::span<const uint8_t> table, int count) {
  pc::HelpHold hold;
  count = std::min({count, 256, int(table.size() / 4)});
  if (count <= 0) return;
  std::vector<pc::Rgb> registers(static_cast<size_t>(count));
  for (size_t i = 0; i < registers.size(); ++i) {
    const uint8_t* entry = &table[i * 4];
    // The table has blue first and 8-bit values: 255, 128, 0 becomes blue 63, green 32, red 0.
    registers[i] = pc::Rgb{uint8_t(entry[2] / 4), uint8_t(entry[1] / 4), uint8_t(entry[0] / 4)};
  }
  Screen().SetRegisters(0, registers.data(), count);
}

void PutPixelRow(int16_t x, int16_t y, std::span<const uint8_t> colours) {
  pc::HelpHold hold;
  // An empty row leaves the colour pair alone; back() below needs at least one colour.
  if (colours.empty()) return;
  Screen().SetPixelRow(x, y, colours.data(), int(colours.size()));
  SetColours(colours.back(), 0);
}

int16_t FontHeight() { return 8; }

// A row outside the glyph reads as blank instead of reaching past its 8 bytes.
uint8_t FontRow(uint8_t code, int row) { return row >= 0 && row < 8 ? pc::Glyph8x8(code)[row] : 0; }

int16_t BitValue(int n) { return n >= 0 && n <= 14 ? int16_t(1 << n) : int16_t(0); }

}  // namespace drawstat
