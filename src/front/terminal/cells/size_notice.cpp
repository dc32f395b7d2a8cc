#include "front/terminal/cells/size_notice.h"

#include <algorithm>

namespace front {

namespace {
std::u32string Ascii(const std::string& text) { return std::u32string(text.begin(), text.end()); }

std::u32string Size(int columns, int rows, char32_t times) {
  return Ascii(std::to_string(columns)) + times + Ascii(std::to_string(rows));
}

std::vector<std::u32string> Wrap(const std::u32string& text, int width) {
  std::vector<std::u32string> lines;
  std::u32string line;
  size_t i = 0;
  while (i < text.size()) {
    const size_t end = std::min(text.find(U' ', i), text.size());
    std::u32string word = text.substr(i, end - i);
    i = end + 1;
    while (int(word.size()) > width) {  // no blank to break at
      if (!line.empty()) lines.push_back(std::move(line)), line.clear();
      lines.push_back(word.substr(0, size_t(width)));
      word.erase(0, size_t(width));
    }
    if (word.empty()) continue;
    if (!line.empty() && int(line.size() + 1 + word.size()) > width) lines.push_back(std::move(line)), line.clear();
    if (!line.empty()) line += U' ';
    line += word;
  }
  if (!line.empty()) lines.push_back(std::move(line));
  return lines;
}
}  // namespace

std::vector<NoticeLine> LayoutSizeNotice(int rows, int columns, int needRows, int needColumns, char32_t times) {
  std::vector<NoticeLine> out;
  if (rows < 1 || columns < 1) return out;
  const std::u32string text = Ascii("Drawstat needs a terminal of ") + Size(needColumns, needRows, times) +
                              Ascii(" or more; this one has ") + Size(columns, rows, times) + Ascii(". Enlarge it.");
  const std::vector<std::u32string> lines = Wrap(text, columns);
  const int top = std::max(0, (rows - int(lines.size())) / 2);
  for (size_t i = 0; i < lines.size() && top + int(i) < rows; ++i)
    out.push_back({top + int(i), (columns - int(lines[i].size())) / 2, lines[i]});
  return out;
}

}  // namespace front
