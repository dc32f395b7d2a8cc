#include "front/web/screen_text.h"

#include <optional>

#include "front/common/cp437.h"
#include "front/web/dom_keys.h"

namespace front {

namespace {
// Frames (the box-drawing characters), shades and blocks draw; they say nothing.
bool OnlyDraws(uint8_t ch) { return ch >= 176 && ch <= 223; }

void AppendJsonString(std::string& out, std::string_view text) {
  out += '"';
  for (const char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (uint8_t(c) < 0x20) {
      constexpr char kHex[] = "0123456789abcdef";
      out += "\\u00";
      out += kHex[uint8_t(c) >> 4];
      out += kHex[c & 15];
    } else {
      out += c;
    }
  }
  out += '"';
}
}  // namespace

std::vector<std::string> ScreenLines(const pc::Video& video) {
  const int rows = video.rows(), columns = video.columns();
  std::vector<uint8_t> cells(size_t(rows) * columns, ' ');
  auto at = [&](int row, int col) -> uint8_t& { return cells[size_t(row - 1) * columns + (col - 1)]; };
  for (int row = 1; row <= rows; ++row)
    for (int col = 1; col <= columns; ++col) at(row, col) = video.CharAt(row, col);
  if (video.graphics()) {
    for (const pc::PixelText& t : video.pixelTexts()) {
      const int row = t.y / video.cellHeight() + 1, col = t.x / video.cellWidth() + 1;
      for (size_t i = 0; i < t.text.size(); ++i)
        if (row >= 1 && row <= rows && col + int(i) >= 1 && col + int(i) <= columns && at(row, col + int(i)) == ' ')
          at(row, col + int(i)) = uint8_t(t.text[i]);
    }
  }
  const std::vector<pc::Words>& words = video.notes().words();
  auto wordsAt = [&](int row, int col) -> const pc::Words* {
    for (const pc::Words& w : words)
      if (w.box.Holds(row, col)) return &w;
    return nullptr;
  };
  std::vector<std::string> lines(static_cast<size_t>(rows));
  for (int row = 1; row <= rows; ++row) {
    std::string& line = lines[size_t(row - 1)];
    for (int col = 1; col <= columns; ++col) {
      if (const pc::Words* w = wordsAt(row, col)) {
        // The words stand where their box starts; the rest of the box is theirs.
        if (row == w->box.top && col == w->box.left)
          for (const char c : w->text) AppendUtf8(line, Cp437ToUnicode(uint8_t(c)));
        continue;
      }
      const uint8_t ch = at(row, col);
      AppendUtf8(line, ch == 0 || OnlyDraws(ch) ? U' ' : Cp437ToUnicode(ch));
    }
    line.erase(line.find_last_not_of(' ') + 1);
  }
  return lines;
}

std::string ScreenJson(const pc::Video& video, bool helpArmed) {
  std::string out = "{\"columns\":" + std::to_string(video.columns()) + ",\"rows\":" + std::to_string(video.rows());
  out += ",\"lines\":[";
  bool first = true;
  for (const std::string& line : ScreenLines(video)) {
    if (!first) out += ',';
    first = false;
    AppendJsonString(out, line);
  }
  out += "],\"typing\":";
  out += video.notes().typing() ? "true" : "false";
  out += ",\"help\":";
  out += helpArmed ? "true" : "false";
  out += ",\"choices\":[";
  first = true;
  if (!video.notes().typing()) {
    for (const pc::Choice& c : video.notes().choices()) {
      const std::optional<std::string> key = DomKeyOf(c.key);
      if (!key) continue;
      if (!first) out += ',';
      first = false;
      out += "{\"top\":" + std::to_string(c.box.top) + ",\"left\":" + std::to_string(c.box.left) +
             ",\"bottom\":" + std::to_string(c.box.bottom) + ",\"right\":" + std::to_string(c.box.right) + ",\"key\":";
      AppendJsonString(out, *key);
      out += '}';
    }
  }
  out += "]}";
  return out;
}

}  // namespace front
