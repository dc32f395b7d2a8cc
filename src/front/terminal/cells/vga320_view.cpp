#include "front/terminal/cells/vga320_view.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

#include "front/terminal/cells/cell_compose.h"

namespace front {

namespace {
constexpr int kWidth = 320, kHeight = 200, kTextColumns = 40, kTextRows = 25;
constexpr char32_t kUpperHalf = U'\u2580';

bool BlankChar(uint8_t ch) { return ch == ' ' || ch == 0 || ch == 255; }

// The phrases of a line of n characters: non-blank characters with single
// blanks between them; two blanks or more part two phrases.
template <typename IsBlank>
std::vector<std::pair<int, int>> Phrases(int n, IsBlank blank) {
  std::vector<std::pair<int, int>> out;
  for (int i = 0; i < n;) {
    while (i < n && blank(i)) ++i;
    if (i == n) break;
    const int first = i;
    int last = i;
    while (i < n) {
      if (!blank(i))
        last = i;
      else if (i + 1 >= n || blank(i + 1))
        break;
      ++i;
    }
    out.emplace_back(first, last);
  }
  return out;
}

class Canvas {
 public:
  Canvas(const pc::Video& video, int scale, int rowCount, const TerminalProfile& profile, std::vector<TermCell>& cells)
      : video_(video), scale_(scale), rows_(rowCount), profile_(profile), cells_(cells), pixels_(video.pixels()) {
    pixels_.resize(size_t(kWidth) * kHeight);
    cells_.assign(size_t(columns()) * rows(), TermCell{});
  }

  void Compose() {
    const bool records = !Legible(8, 8);
    if (records) CleanTextRecords();
    std::vector<std::vector<uint8_t>> labelBackgrounds;
    for (const pc::PixelText& text : video_.pixelTexts())
      labelBackgrounds.push_back(Legible(text.cellWidth, text.cellHeight) ? std::vector<uint8_t>{}
                                                                          : CleanPixelText(text));
    PaintMosaic();
    if (records) PlaceTextRecords();
    for (size_t i = 0; i < video_.pixelTexts().size(); ++i)
      if (!labelBackgrounds[i].empty()) PlacePixelText(video_.pixelTexts()[i], labelBackgrounds[i]);
  }

 private:
  int columns() const { return 80 * scale_; }
  int rows() const { return rows_; }
  uint8_t& Pixel(int x, int y) { return pixels_[size_t(y) * kWidth + x]; }

  // Whether the half blocks show a character cell of this many pixels with
  // 8x8 blocks or more: it then reads as it is drawn, in blocks.
  bool Legible(int cellWidth, int cellHeight) const {
    return cellWidth * scale_ / 4 >= 8 && cellHeight * scale_ / 4 >= 8;
  }

  // Written characters become their background in the picture: the glyph
  // is shown as a character instead.
  void CleanTextRecords() {
    for (int row = 1; row <= kTextRows; ++row)
      for (int col = 1; col <= kTextColumns; ++col) {
        const pc::TextRecord rec = video_.RecordAt(row, col);
        if (!rec.written || BlankChar(rec.ch)) continue;
        for (int y = (row - 1) * 8; y < row * 8; ++y)
          for (int x = (col - 1) * 8; x < col * 8; ++x) Pixel(x, y) = rec.bg;
      }
  }

  // The same for a banner: in each character's box its colour gives way to
  // the commonest colour around it, which is returned per character.
  std::vector<uint8_t> CleanPixelText(const pc::PixelText& text) {
    std::vector<uint8_t> backgrounds(text.text.size(), 0);
    for (size_t i = 0; i < text.text.size(); ++i) {
      const int x0 = std::max(0, text.x + int(i) * text.cellWidth), y0 = std::max(0, text.y);
      const int x1 = std::min(kWidth - 1, text.x + int(i + 1) * text.cellWidth - 1);
      const int y1 = std::min(kHeight - 1, text.bottom());
      std::array<int, 256> counts{};
      for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) ++counts[Pixel(x, y)];
      counts[text.colour] = 0;
      const auto most = std::max_element(counts.begin(), counts.end());
      backgrounds[i] = *most > 0 ? uint8_t(most - counts.begin()) : uint8_t(text.colour == 0 ? 15 : 0);
      if (BlankChar(uint8_t(text.text[i]))) continue;  // a blank leaves its cell as it was
      for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
          if (Pixel(x, y) == text.colour) Pixel(x, y) = backgrounds[i];
    }
    return backgrounds;
  }

  pc::Rgb Average(int x0, int y0, int width, int height) {
    int r = 0, g = 0, b = 0;
    for (int y = y0; y < y0 + height; ++y)
      for (int x = x0; x < x0 + width; ++x) {
        const pc::Rgb c = video_.Shown(Pixel(x, y));
        r += c.r, g += c.g, b += c.b;
      }
    const int n = width * height;
    return {uint8_t((r + n / 2) / n), uint8_t((g + n / 2) / n), uint8_t((b + n / 2) / n)};
  }

  // On 25 * scale rows a row covers 8 / scale pixel rows. On 24 the text
  // grid's last row (the key line) keeps its 8 and the 192 above it share
  // the other 23, a row 8 or 9 of them.
  bool squeezed() const { return rows() != 25 * scale_; }
  int Top(int row) const {  // the first pixel row of a terminal row; kHeight past the last
    if (!squeezed()) return row * kHeight / rows();
    return row == rows() ? kHeight : row * (kHeight - 8) / (rows() - 1);
  }
  int RowOf(int y) const {
    if (!squeezed()) return y * rows() / kHeight;
    return y >= kHeight - 8 ? rows() - 1 : y * (rows() - 1) / (kHeight - 8);
  }

  void PaintMosaic() {
    const int width = 4 / scale_;
    const bool halfBlocks = profile_.charset.Has(kUpperHalf);
    for (int row = 0; row < rows(); ++row) {
      const int y0 = Top(row), y1 = Top(row + 1), ym = (y0 + y1) / 2;
      for (int col = 0; col < columns(); ++col) {
        const pc::Rgb upper = Average(col * width, y0, width, ym - y0);
        const pc::Rgb lower = Average(col * width, ym, width, y1 - ym);
        const CellColours colours = ChooseColours(upper, lower, profile_);
        GlyphForm form{kUpperHalf};
        pc::Rgb fg = upper, bg = lower;
        if (colours.fg == colours.bg && !colours.bold) {
          form = {U' '};
        } else if (!halfBlocks) {
          form = {U' '};
          fg = bg = Average(col * width, y0, width, y1 - y0);
        }
        cells_[size_t(row) * columns() + col] = ComposeCell(form, fg, bg, false, profile_);
      }
    }
  }

  // Characters of a phrase centred under the pixels x0..x1, on the terminal
  // row that holds pixel row yc.
  template <typename CellAt>
  void Place(int count, int x0, int x1, int yc, CellAt cellAt) {
    const int c0 = x0 * scale_ / 4, c1 = x1 * scale_ / 4;
    const int start = std::clamp(c0 + (c1 - c0 + 1 - count) / 2, 0, std::max(0, columns() - count));
    const int row = std::clamp(RowOf(yc), 0, rows() - 1);
    for (int i = 0; i < count && start + i < columns(); ++i) cells_[size_t(row) * columns() + start + i] = cellAt(i);
  }

  void PlaceTextRecords() {
    for (int row = 1; row <= kTextRows; ++row) {
      auto record = [&](int i) { return video_.RecordAt(row, i + 1); };
      auto blank = [&](int i) { return !record(i).written || BlankChar(record(i).ch); };
      for (const auto& phrase : Phrases(kTextColumns, blank)) {
        const int first = phrase.first, last = phrase.second;
        Place(last - first + 1, first * 8, (last + 1) * 8 - 1, (row - 1) * 8 + 4, [&](int i) {
          const pc::TextRecord rec = record(first + i);
          return CharacterCell(rec.ch, video_.Shown(rec.fg), video_.Shown(rec.bg), false, profile_);
        });
      }
    }
  }

  void PlacePixelText(const pc::PixelText& text, const std::vector<uint8_t>& backgrounds) {
    const std::string_view chars = text.text;
    auto blank = [&](int i) { return BlankChar(uint8_t(chars[size_t(i)])); };
    for (const auto& phrase : Phrases(int(chars.size()), blank)) {
      const int first = phrase.first, last = phrase.second;
      const int x0 = text.x + first * text.cellWidth, x1 = text.x + (last + 1) * text.cellWidth - 1;
      Place(last - first + 1, x0, x1, text.y + text.cellHeight / 2, [&](int i) {
        const size_t k = size_t(first + i);
        return CharacterCell(uint8_t(chars[k]), video_.Shown(text.colour), video_.Shown(backgrounds[k]), false,
                             profile_);
      });
    }
  }

  const pc::Video& video_;
  int scale_, rows_;
  const TerminalProfile& profile_;
  std::vector<TermCell>& cells_;
  std::vector<uint8_t> pixels_;
};
}  // namespace

int Vga320Scale(int rows, int columns) {
  for (int scale : {4, 2})
    if (columns >= 80 * scale && rows >= 25 * scale) return scale;
  return 1;
}

void ComposeVga320(const pc::Video& video, int scale, int rows, const TerminalProfile& profile,
                   std::vector<TermCell>& cells) {
  Canvas(video, scale, rows, profile, cells).Compose();
}

}  // namespace front
