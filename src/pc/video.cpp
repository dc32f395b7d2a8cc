#include "pc/video.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "pc/font.h"

namespace pc {

namespace {
constexpr Rgb kStandard[16] = {
    {0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},  {42, 0, 0},   {42, 0, 42},  {42, 21, 0},  {42, 42, 42},
    {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63}, {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63},
};
}  // namespace

// The mask keeps the index inside the table: 17 gives colour 1.
Rgb StandardColour(int colour) { return kStandard[colour & 15]; }

Rgb DefaultRegister(int index) {
  index &= 255;
  if (index < 16) return kStandard[index];
  if (index < 32) {  // grey ramp
    static constexpr uint8_t kGrey[16] = {0, 5, 8, 11, 14, 17, 20, 24, 28, 32, 36, 40, 45, 50, 56, 63};
    uint8_t g = kGrey[index - 16];
    return {g, g, g};
  }
  // The three bands end at 32 + 3 * 72 = 248; the registers above are black.
  if (index >= 248) return {0, 0, 0};
  // Three bands of 72 hues each, from saturated to pale, as the BIOS lays them out.
  const int band = (index - 32) / 72, hue = (index - 32) % 72;
  // A higher floor makes a paler band. Index 110 is band 1, hue 6: sector 0, step 6, where up() is
  // 31 + 32 * 6 / 12 = 47, giving {47, 31, 63}.
  const uint8_t lo = uint8_t(band == 0 ? 0 : (band == 1 ? 31 : 45)), hi = 63;
  const int sector = hue / 12, step = hue % 12;
  auto up = [&] { return uint8_t(lo + (hi - lo) * step / 12); };
  auto down = [&] { return uint8_t(hi - (hi - lo) * step / 12); };
  switch (sector) {
    case 0: return {up(), lo, hi};
    case 1: return {hi, lo, down()};
    case 2: return {hi, up(), lo};
    case 3: return {down(), hi, lo};
    case 4: return {lo, hi, up()};
    default: return {lo, down(), hi};
  }
}

Video::Video(DisplayKind display) : display_(display) {
  ResetPalette();
  SetMode(VideoMode::kText80);
}

void Video::Step() {
  if (steps_) steps_->Step();
}

int Video::cellHeight() const { return mode_ == VideoMode::kVga640x480 ? 16 : 8; }

void Video::SetMode(VideoMode mode) {
  Step();
  mode_ = mode;
  ++modeSerial_;
  switch (mode) {
    case VideoMode::kText80: columns_ = 80, rows_ = 25, width_ = height_ = 0; break;
    case VideoMode::kText40: columns_ = 40, rows_ = 25, width_ = height_ = 0; break;
    case VideoMode::kVga320: columns_ = 40, rows_ = 25, width_ = 320, height_ = 200; break;
    case VideoMode::kVga640x480: columns_ = 80, rows_ = 30, width_ = 640, height_ = 480; break;
    case VideoMode::kEga640x200: columns_ = 80, rows_ = 25, width_ = 640, height_ = 200; break;
  }
  cells_.assign(size_t(columns_) * rows_, Cell{});
  records_.assign(graphics() ? size_t(columns_) * rows_ : 0, TextRecord{});
  pixels_.assign(size_t(width_) * height_, 0);
  pixelTexts_.clear();
  notes_.Clear();
  for (int i = 0; i < 256; ++i) registers_[i] = DefaultRegister(i);
  cursor_.row = cursor_.col = 1;
  damage_.assign(size_t(columns_) * rows_, 1);
  DamageAll();
}

void Video::Damage(int row, int col) {
  damage_[Index(row, col)] = 1;
  ++generation_;
}

void Video::DamageAll() {
  allDamaged_ = true;
  std::fill(damage_.begin(), damage_.end(), 1);
  ++generation_;
}

// Taking the marks empties them, so a second call without drawing in between returns false. The
// generation count is left as it is.
bool Video::TakeDamage(std::vector<uint8_t>& cells) {
  bool any = allDamaged_ || std::find(damage_.begin(), damage_.end(), 1) != damage_.end();
  cells = damage_;
  std::fill(damage_.begin(), damage_.end(), 0);
  allDamaged_ = false;
  return any;
}

void Video::NotePixelText(PixelText label) {
  Step();
  if (!graphics() || label.text.empty() || label.cellWidth < 1 || label.cellHeight < 1) return;
  // Labels wholly off the screen are turned away here. DamagePixels relies on this: its division
  // rounds toward zero, so a right edge at -3 would otherwise still mark column 1.
  if (label.right() < 0 || label.bottom() < 0 || label.x >= width_ || label.y >= height_) return;
  DamagePixels(label.x, label.y, label.right(), label.bottom());
  pixelTexts_.push_back(std::move(label));
}

void Video::DropPixelTexts(int x1, int y1, int x2, int y2) {
  // Both rectangles include their edges, so sharing a single pixel is enough to meet. The whole
  // label's area is marked, not just the overlap, because the label goes as a whole.
  std::erase_if(pixelTexts_, [&](const PixelText& t) {
    const bool meets = t.x <= x2 && x1 <= t.right() && t.y <= y2 && y1 <= t.bottom();
    if (meets) DamagePixels(t.x, t.y, t.right(), t.bottom());
    return meets;
  });
}

void Video::DamagePixels(int x1, int y1, int x2, int y2) {
  const int h = cellHeight();
  // Pixels are mapped to the 8-pixel-wide cells that hold them and clamped to the grid: x from 100
  // to 110 touches columns 13 and 14.
  const int c1 = std::max(x1 / 8 + 1, 1), c2 = std::min(x2 / 8 + 1, columns_);
  const int r1 = std::max(y1 / h + 1, 1), r2 = std::min(y2 / h + 1, rows_);
  for (int row = r1; row <= r2; ++row)
    for (int col = c1; col <= c2; ++col) Damage(row, col);
}

void Video::PaintGlyph(int row, int col, uint8_t ch, uint8_t fg, uint8_t bg) {
  const int h = cellHeight();
  const uint8_t* glyph = h == 16 ? Glyph8x16(ch) : Glyph8x8(ch);
  const int x0 = (col - 1) * 8, y0 = (row - 1) * h;
  for (int r = 0; r < h; ++r) {
    uint8_t bits = glyph[r];
    // Assumes a row and column already checked by the caller; the highest bit of a glyph byte is
    // its leftmost pixel.
    uint8_t* p = &pixels_[size_t(y0 + r) * width_ + x0];
    for (int k = 0; k < 8; ++k) p[k] = (bits & (0x80 >> k)) ? fg : bg;
  }
}

void Video::WriteChar(int row, int col, uint8_t ch, int fg, int bg, bool blink) {
  Step();
  if (row < 1 || row > rows_ || col < 1 || col > columns_) return;
  if (graphics()) {
    // Only the 320-pixel mode has 256 colours; elsewhere 0x1F is cut to 0x0F, so the record agrees
    // with the pixels painted from it.
    const uint8_t mask = mode_ == VideoMode::kVga320 ? 0xFF : 0x0F;
    TextRecord rec{ch, uint8_t(fg & mask), uint8_t(bg & mask), true};
    records_[Index(row, col)] = rec;
    PaintGlyph(row, col, ch, rec.fg, rec.bg);
    if (!pixelTexts_.empty()) {
      const int h = cellHeight();
      DropPixelTexts((col - 1) * 8, (row - 1) * h, col * 8 - 1, row * h - 1);
    }
  } else {
    // The attribute packs the background in bits 4 to 6, the foreground in bits 0 to 3 and blink
    // in bit 7: foreground 15 on background 1 is 0x1F, or 0x9F when blinking.
    cells_[Index(row, col)] = Cell{ch, uint8_t(((bg & 7) << 4) | (fg & 15) | (blink ? 0x80 : 0))};
  }
  Damage(row, col);
}

Cell Video::CellAt(int row, int col) const {
  if (row < 1 || row > rows_ || col < 1 || col > columns_) return Cell{};
  return cells_[Index(row, col)];
}

TextRecord Video::RecordAt(int row, int col) const {
  if (!graphics() || row < 1 || row > rows_ || col < 1 || col > columns_) return TextRecord{};
  return records_[Index(row, col)];
}

uint8_t Video::CharAt(int row, int col) const {
  if (row < 1 || row > rows_ || col < 1 || col > columns_) return ' ';
  return graphics() ? records_[Index(row, col)].ch : cells_[Index(row, col)].ch;
}

void Video::ClearRows(int top, int bottom, int fg, int bg) {
  Step();
  top = std::max(top, 1);
  bottom = std::min(bottom, rows_);
  notes_.DropRows(top, bottom);
  for (int row = top; row <= bottom; ++row) {
    for (int col = 1; col <= columns_; ++col) {
      if (graphics()) {
        records_[Index(row, col)] = TextRecord{};
      } else {
        cells_[Index(row, col)] = Cell{' ', uint8_t(((bg & 7) << 4) | (fg & 15))};
      }
      Damage(row, col);
    }
    if (graphics()) {
      const int h = cellHeight();
      std::fill(pixels_.begin() + size_t(row - 1) * h * width_, pixels_.begin() + size_t(row) * h * width_,
                uint8_t(bg));
      if (!pixelTexts_.empty()) DropPixelTexts(0, (row - 1) * h, width_ - 1, row * h - 1);
    }
  }
}

void Video::ScrollUp(int top, int bottom, int fg, int bg) {
  Step();
  top = std::max(top, 1);
  bottom = std::min(bottom, rows_);
  if (top > bottom) return;
  notes_.DropRows(top, bottom);
  if (graphics()) {
    const int h = cellHeight();
    if (!pixelTexts_.empty()) DropPixelTexts(0, (top - 1) * h, width_ - 1, bottom * h - 1);
    std::copy(records_.begin() + Index(top + 1, 1), records_.begin() + Index(bottom, 1) + columns_,
              records_.begin() + Index(top, 1));
    std::copy(pixels_.begin() + size_t(top) * h * width_, pixels_.begin() + size_t(bottom) * h * width_,
              pixels_.begin() + size_t(top - 1) * h * width_);
  } else if (top < bottom) {
    std::copy(cells_.begin() + Index(top + 1, 1), cells_.begin() + Index(bottom, 1) + columns_,
              cells_.begin() + Index(top, 1));
  }
  for (int row = top; row <= bottom; ++row)
    for (int col = 1; col <= columns_; ++col) Damage(row, col);
  ClearRows(bottom, bottom, fg, bg);
}

void Video::SetPixel(int x, int y, uint8_t colour) {
  Step();
  Plot(x, y, colour);
}

void Video::Plot(int x, int y, uint8_t colour) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  uint8_t& p = pixels_[size_t(y) * width_ + x];
  // A pixel that keeps its colour causes no damage and leaves a label over it in place.
  if (p == colour) return;
  p = colour;
  if (!pixelTexts_.empty()) DropPixelTexts(x, y, x, y);
  Damage(y / cellHeight() + 1, x / 8 + 1);
}

void Video::SetPixelRow(int x, int y, const uint8_t* colours, int count) {
  Step();
  if (y < 0 || y >= height_ || count <= 0) return;
  // The sum is taken in 64 bits so that a large x plus count cannot overflow. With x = -3 and
  // count = 10 the visible span is 0 to 7, end excluded, and the source starts 3 colours in.
  const int from = std::max(x, 0), to = int(std::min<int64_t>(int64_t(x) + count, width_));
  if (from >= to) return;
  // Only the span from the first pixel that changes to the last is copied.
  uint8_t* row = &pixels_[size_t(y) * width_];
  const uint8_t* source = colours + (from - x);
  const uint8_t* first = std::mismatch(row + from, row + to, source).first;
  if (first == row + to) return;
  const int changedFrom = int(first - row);
  // Searching back from the end stops at changedFrom at the latest, as that pixel is known to
  // differ. Old 5 5 7 5 against new 5 6 8 5 copies only positions 1 and 2.
  int changedTo = to - 1;
  while (row[changedTo] == source[changedTo - from]) --changedTo;
  std::memcpy(row + changedFrom, source + (changedFrom - from), size_t(changedTo - changedFrom + 1));
  if (!pixelTexts_.empty()) DropPixelTexts(changedFrom, y, changedTo, y);
  DamagePixels(changedFrom, y, changedTo, y);
}

uint8_t Video::PixelAt(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  return pixels_[size_t(y) * width_ + x];
}

void Video::Line(int x1, int y1, int x2, int y2, uint8_t colour) {
  if (x1 == x2 || y1 == y2) return StraightLine(x1, y1, x2, y2, colour);
  int dx = std::abs(x2 - x1), dy = std::abs(y2 - y1);
  int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
  // Bresenham's error term decides at each pixel whether x, y or both advance. From (0,0) to (4,2)
  // it starts at 2 and visits (0,0), (1,0), (2,1), (3,1) and (4,2). The walk is not clipped; Plot
  // discards the pixels outside the screen.
  int err = dx - dy;
  for (int plotted = 0;; ++plotted) {
    // Long lines step at intervals, the first time before anything is drawn, so the help key and
    // the display get their turn.
    if (plotted % kPixelsPerStep == 0) Step();
    Plot(x1, y1, colour);
    if (x1 == x2 && y1 == y2) break;
    int e2 = 2 * err;
    if (e2 > -dy) err -= dy, x1 += sx;
    if (e2 < dx) err += dx, y1 += sy;
  }
}

void Video::StraightLine(int x1, int y1, int x2, int y2, uint8_t colour) {
  Step();
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  x1 = std::max(x1, 0), y1 = std::max(y1, 0);
  // In text modes the width is 0, so x2 becomes -1 and the next test returns before any pixel is
  // addressed.
  x2 = std::min(x2, width_ - 1), y2 = std::min(y2, height_ - 1);
  if (x1 > x2 || y1 > y2) return;
  const bool across = y1 == y2;
  const size_t stride = across ? 1 : size_t(width_);
  uint8_t* p = &pixels_[size_t(y1) * width_ + x1];
  // One of the two differences is 0, so the sum serves both directions: x from 10 to 20 is 11
  // pixels.
  const int count = x2 - x1 + y2 - y1 + 1;
  for (int i = 0; i < count; ++i, p += stride) {
    if (i > 0 && i % kPixelsPerStep == 0) Step();
    if (*p == colour) continue;  // a line drawn over itself costs a compare a pixel
    *p = colour;
    const int x = across ? x1 + i : x1, y = across ? y1 : y1 + i;
    if (!pixelTexts_.empty()) DropPixelTexts(x, y, x, y);
    Damage(y / cellHeight() + 1, x / 8 + 1);
  }
}

void Video::FillBox(int x1, int y1, int x2, int y2, uint8_t colour) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  // Clipping before the loop spares a call and a step for rows off the screen.
  x1 = std::max(x1, 0), y1 = std::max(y1, 0);
  x2 = std::min(x2, width_ - 1), y2 = std::min(y2, height_ - 1);
  if (x1 > x2) return;
  for (int y = y1; y <= y2; ++y) StraightLine(x1, y, x2, y, colour);
}

void Video::SetCursorPosition(int row, int col) {
  Step();
  // Positions outside the grid move to its nearest edge instead of being refused: row 99 of 25
  // becomes 25.
  cursor_.row = std::clamp(row, 1, rows_);
  cursor_.col = std::clamp(col, 1, columns_);
  ++generation_;
}

void Video::SetCursorVisible(bool visible) {
  Step();
  cursor_.visible = visible;
  ++generation_;
}

void Video::SetCursorShape(int start, int end) {
  Step();
  cursor_.start = start & 31;
  cursor_.end = end & 31;
  ++generation_;
}

void Video::ResetPalette() {
  Step();
  for (int i = 0; i < 16; ++i) palette_[i] = kStandard[i];
  DamageAll();
}

void Video::SetPaletteEntry(int entry, Rgb rgb) {
  Step();
  // Components have 6 bits, so 64 wraps to 0. Everything is damaged because a colour change alters
  // cells that nobody redrew.
  palette_[entry & 15] = Rgb{uint8_t(rgb.r & 63), uint8_t(rgb.g & 63), uint8_t(rgb.b & 63)};
  DamageAll();
}

void Video::SetRegister(int index, Rgb rgb) {
  Step();
  registers_[index & 255] = Rgb{uint8_t(rgb.r & 63), uint8_t(rgb.g & 63), uint8_t(rgb.b & 63)};
  DamageAll();
}

void Video::SetRegisters(int first, const Rgb* rgb, int count) {
  Step();
  for (int i = 0; i < count && first + i < 256; ++i) {
    // Entries before register 0 are skipped but still consume input: first = -2 with count = 4
    // puts rgb[2] and rgb[3] in registers 0 and 1.
    if (first + i < 0) continue;
    registers_[first + i] = Rgb{uint8_t(rgb[i].r & 63), uint8_t(rgb[i].g & 63), uint8_t(rgb[i].b & 63)};
  }
  DamageAll();
}

Rgb Video::Shown(uint8_t colour) const {
  // The 256 registers show only in the 320-pixel mode; the other modes use the 16 palette entries,
  // so colour 17 appears as entry 1.
  return mode_ == VideoMode::kVga320 ? registers_[colour] : palette_[colour & 15];
}

std::optional<uint8_t> Video::QueryDisplayCombination() const {
  return display_ == DisplayKind::kMda ? uint8_t(1) : uint8_t(8);
}

std::optional<bool> Video::QueryEgaMonochrome() const {
  // An MDA gives no answer at all, which callers must keep apart from false.
  if (display_ == DisplayKind::kMda) return std::nullopt;
  return false;
}

}  // namespace pc
