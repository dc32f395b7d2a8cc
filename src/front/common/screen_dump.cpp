/*
 * Turns the state of a pc::Video into two forms: a text dump of mode, cursor, characters and
 * colours, and an RGB picture. Both only read the Video and walk its text cells by row and column
 * counted from 1. The picture copies graphics modes pixel by pixel, but builds text modes from the
 * font's glyphs.
 */
#include "front/common/screen_dump.h"

#include <cstdio>

#include "front/common/cp437.h"
#include "front/common/vga_colour.h"
#include "pc/font.h"
#include "pc/video.h"

namespace front {

namespace {
const char* ModeLine(const pc::Video& v) {
  switch (v.mode()) {
    case pc::VideoMode::kText80: return "mode text 80x25";
    case pc::VideoMode::kText40: return "mode text 40x25";
    case pc::VideoMode::kVga320: return "mode graphics 320x200 text 40x25";
    case pc::VideoMode::kVga640x480: return "mode graphics 640x480 text 80x30";
    case pc::VideoMode::kEga640x200: return "mode graphics 640x200 text 80x25";
  }
  return "mode unknown";
}
}  // namespace

std::string DumpScreen(const pc::Video& v) {
  std::string out = ModeLine(v);
  const auto& c = v.cursor();
  char line[64];
  std::snprintf(line, sizeof line, "\ncursor %d %d %s %d-%d\n\n", c.row, c.col, c.visible ? "on" : "off", c.start,
                c.end);
  out += line;
  for (int r = 1; r <= v.rows(); ++r) {
    for (int col = 1; col <= v.columns(); ++col) AppendUtf8(out, Cp437ToUnicode(v.CharAt(r, col)));
    out += '\n';
  }
  out += '\n';
  // The colour rows have four hex digits a cell in graphics modes, foreground then background, and
  // two in text modes, the attribute byte. The mode line tells a reader which to expect.
  for (int r = 1; r <= v.rows(); ++r) {
    for (int col = 1; col <= v.columns(); ++col) {
      if (v.graphics()) {
        pc::TextRecord rec = v.RecordAt(r, col);
        std::snprintf(line, sizeof line, "%02X%02X", rec.fg, rec.bg);
      } else {
        std::snprintf(line, sizeof line, "%02X", v.CellAt(r, col).attr);
      }
      out += line;
    }
    out += '\n';
  }
  // Texts drawn into the pixels follow, one a line, where there are any:
  // text X Y WIDTHxHEIGHT (of a character) COLOUR "TEXT".
  if (!v.pixelTexts().empty()) out += '\n';
  for (const pc::PixelText& t : v.pixelTexts()) {
    std::snprintf(line, sizeof line, "text %d %d %dx%d %02X \"", t.x, t.y, t.cellWidth, t.cellHeight, t.colour);
    out += line;
    // The cast keeps codes from 0x80 up from turning negative where char is signed.
    for (char ch : t.text) AppendUtf8(out, Cp437ToUnicode(static_cast<uint8_t>(ch)));
    out += "\"\n";
  }
  return out;
}

Picture RenderPicture(const pc::Video& v, bool showCursor, bool showBlinkingText) {
  Picture p;
  auto put = [&](int x, int y, pc::Rgb c) {
    uint8_t* px = &p.rgb[(size_t(y) * p.width + x) * 3];
    px[0] = EightBit(c.r), px[1] = EightBit(c.g), px[2] = EightBit(c.b);
  };
  if (v.graphics()) {
    p.width = v.width(), p.height = v.height();
    p.rgb.resize(size_t(p.width) * p.height * 3);
    for (int y = 0; y < p.height; ++y)
      for (int x = 0; x < p.width; ++x) put(x, y, v.Shown(v.PixelAt(x, y)));
    return p;
  }
  p.width = 640, p.height = 400;
  p.rgb.resize(size_t(p.width) * p.height * 3);
  // At 40 columns 640 / 320 gives 2, so each font pixel is drawn twice across; the height needs no
  // scaling, as 25 rows of 16 lines fill the 400.
  const int scale = 640 / (8 * v.columns());  // 1 for 80 columns, 2 for 40
  const auto& cur = v.cursor();
  for (int r = 1; r <= v.rows(); ++r) {
    for (int col = 1; col <= v.columns(); ++col) {
      pc::Cell cell = v.CellAt(r, col);
      const uint8_t* glyph = pc::Glyph8x16(cell.ch);
      // Attribute 0x9E gives foreground 14 and background 1; its top bit marks blinking, so it is
      // masked out of the background.
      pc::Rgb fg = v.Shown(cell.attr & 15), bg = v.Shown((cell.attr >> 4) & 7);
      const bool cursorHere = showCursor && cur.visible && cur.row == r && cur.col == col;
      if (!showBlinkingText && (cell.attr & 0x80)) glyph = pc::Glyph8x16(' ');
      for (int gy = 0; gy < 16; ++gy) {
        // The cursor shape is given in the scan lines of an 8-line cell.
        const bool cursorRow = cursorHere && gy / 2 >= cur.start && gy / 2 <= cur.end;
        for (int gx = 0; gx < 8 * scale; ++gx) {
          bool on = cursorRow || (glyph[gy] & (0x80 >> (gx / scale)));
          put((col - 1) * 8 * scale + gx, (r - 1) * 16 + gy, on ? fg : bg);
        }
      }
    }
  }
  return p;
}

}  // namespace front
