#include "front/common/screen_dump.h"

#include <png.h>

#include <cstdio>
#include <new>

#include "front/common/cp437.h"
#include "front/common/shared_library.h"
#include "front/common/vga_colour.h"
#include "pc/font.h"
#include "pc/video.h"

namespace front {

namespace {
// libpng, opened for the first picture: most runs make none.
namespace libpng {
// clang-format off
#define DRAWSTAT_PNG_FUNCTIONS(X) \
  X(create_info_struct) \
  X(create_write_struct) \
  X(destroy_write_struct) \
  X(error) \
  X(get_io_ptr) \
  X(set_IHDR) \
  X(set_longjmp_fn) \
  X(set_write_fn) \
  X(write_end) \
  X(write_info) \
  X(write_row)
// clang-format on
#define DRAWSTAT_PNG_POINTER(name) decltype(&::png_##name) name = nullptr;
DRAWSTAT_PNG_FUNCTIONS(DRAWSTAT_PNG_POINTER)
#undef DRAWSTAT_PNG_POINTER

bool Opened() {
  static const bool opened = [] {
#define DRAWSTAT_PNG_ENTRY(name) {"png_" #name, reinterpret_cast<void**>(&name)},
    static const LibraryFunction functions[] = {DRAWSTAT_PNG_FUNCTIONS(DRAWSTAT_PNG_ENTRY)};
#undef DRAWSTAT_PNG_ENTRY
    std::string why;  // no library: no picture, said by the caller
    return OpenLibrary("libpng16.so.16", functions, why);
  }();
  return opened;
}
}  // namespace libpng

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
  const int scale = 640 / (8 * v.columns());  // 1 for 80 columns, 2 for 40
  const auto& cur = v.cursor();
  for (int r = 1; r <= v.rows(); ++r) {
    for (int col = 1; col <= v.columns(); ++col) {
      pc::Cell cell = v.CellAt(r, col);
      const uint8_t* glyph = pc::Glyph8x16(cell.ch);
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

std::string EncodePng(const Picture& picture) {
  if (!libpng::Opened()) return {};
  png_structp png = libpng::create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? libpng::create_info_struct(png) : nullptr;
  if (!info) {
    libpng::destroy_write_struct(&png, nullptr);
    return {};
  }
  std::string bytes;
  if (setjmp(*libpng::set_longjmp_fn(png, longjmp, sizeof(jmp_buf)))) {
    libpng::destroy_write_struct(&png, &info);
    return {};
  }
  // No exception may pass through libpng: too little memory is its error.
  libpng::set_write_fn(
      png, &bytes,
      [](png_structp p, png_bytep data, png_size_t n) {
        bool taken = true;
        try {
          static_cast<std::string*>(libpng::get_io_ptr(p))->append(reinterpret_cast<const char*>(data), n);
        } catch (const std::bad_alloc&) {
          taken = false;
        }
        if (!taken) libpng::error(p, "out of memory");
      },
      [](png_structp) {});
  libpng::set_IHDR(png, info, png_uint_32(picture.width), png_uint_32(picture.height), 8, PNG_COLOR_TYPE_RGB,
                   PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  libpng::write_info(png, info);
  for (int y = 0; y < picture.height; ++y) libpng::write_row(png, picture.rgb.data() + size_t(y) * picture.width * 3);
  libpng::write_end(png, nullptr);
  libpng::destroy_write_struct(&png, &info);
  return bytes;
}

}  // namespace front
