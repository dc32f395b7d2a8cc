#include "front/terminal/cells/frame_builder.h"

#include <algorithm>
#include <utility>

#include "front/terminal/cells/block_mosaic.h"
#include "front/terminal/cells/cell_compose.h"
#include "front/terminal/cells/size_notice.h"
#include "front/terminal/cells/vga320_view.h"

namespace front {

FrameBuilder::FrameBuilder(TerminalProfile profile)
    : profile_(std::move(profile)), mosaicShapes_(MosaicShapesFor(profile_)) {}

void FrameBuilder::Resize(int rows, int columns, int widthPixels, int heightPixels) {
  rows_ = std::max(rows, 1);
  columns_ = std::max(columns, 1);
  pictures_.Resize(rows_, columns_, widthPixels, heightPixels);
  shownKnown_ = false;
}

void FrameBuilder::UseVgaPalette() {
  profile_.vgaPalette = true;
  canvasValid_ = false;  // every cell's colours again
}

FrameBuilder::Geometry FrameBuilder::GeometryFor(const pc::Video& video) const {
  Geometry g{video.mode(), video.rows(), video.columns(), 1};
  if (video.mode() == pc::VideoMode::kVga320) {
    g.scale = Vga320Scale(rows_, columns_);
    g.rows = std::min(25 * g.scale, rows_);  // a picture is drawn in 24 rows rather than cut
    g.columns = 80 * g.scale;
  }
  return g;
}

TermCell FrameBuilder::GraphicsCell(const pc::Video& video, int row, int col) const {
  if (const pc::TextRecord text = video.RecordAt(row, col); text.written && text.ch != ' ' && text.ch != 0)
    return CharacterCell(text.ch, video.Shown(text.fg), video.Shown(text.bg), false, profile_);
  const int h = video.cellHeight(), x0 = (col - 1) * 8, y0 = (row - 1) * h;
  uint8_t pixels[8 * 16];
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < 8; ++x) pixels[y * 8 + x] = video.PixelAt(x0 + x, y0 + y);
  const Mosaic m = ChooseMosaic(std::span<const uint8_t>(pixels, size_t(8 * h)), h, mosaicShapes_);
  int shape = 0;
  while (shape < kMosaicShapes && !(MosaicGlyph(shape) == m.glyph && MosaicUnderline(shape) == m.underline)) ++shape;
  return ComposeCell(FormOfMosaic(shape % kMosaicShapes, profile_), video.Shown(m.fg), video.Shown(m.bg), false,
                     profile_);
}

void FrameBuilder::ComposeCanvas(const pc::Video& video) {
  const Geometry g = GeometryFor(video);
  const size_t pcCells = size_t(video.rows()) * video.columns();
  if (g != geometry_ || video.modeSerial() != modeSerial_ || stale_.size() != pcCells) {
    geometry_ = g;
    modeSerial_ = video.modeSerial();
    canvas_.assign(size_t(g.rows) * g.columns, TermCell{});
    stale_.assign(pcCells, 1);
    changedRows_.assign(size_t(g.rows), 1);
  } else {
    changedRows_.assign(size_t(g.rows), 0);
  }
  if (std::find(stale_.begin(), stale_.end(), 1) == stale_.end()) return;
  if (g.mode == pc::VideoMode::kVga320) {
    // A cell's phrase may move when a neighbour changes: the whole picture afresh.
    ComposeVga320(video, g.scale, g.rows, profile_, canvas_);
  } else {
    for (int row = 1; row <= video.rows(); ++row)
      for (int col = 1; col <= video.columns(); ++col) {
        const size_t i = size_t(row - 1) * video.columns() + (col - 1);
        if (!stale_[i]) continue;
        TermCell composed;
        if (video.graphics()) {
          composed = GraphicsCell(video, row, col);
        } else {
          const pc::Cell cell = video.CellAt(row, col);
          composed = CharacterCell(cell.ch, video.Shown(cell.attr & 15), video.Shown((cell.attr >> 4) & 7),
                                   (cell.attr & 0x80) != 0, profile_);
        }
        if (composed != canvas_[i]) canvas_[i] = composed, changedRows_[size_t(row - 1)] = 1;
      }
  }
  std::fill(stale_.begin(), stale_.end(), 0);
}

std::pair<int, int> FrameBuilder::Origin() const {
  const int shownRows = geometry_.rows - (fold_.row >= 0);
  return {std::max(0, (rows_ - shownRows) / 2), std::max(0, (columns_ - geometry_.columns) / 2)};
}

void FrameBuilder::ComposeFrame(const pc::Video& video) {
  ComposeCanvas(video);
  if (geometry_.rows == 25 && rows_ == 24)
    fold_ = rowFold_.Choose(canvas_, geometry_.columns, CursorRow(video), changedRows_);
  const auto [top, left] = Origin();
  const int shownRows = geometry_.rows - (fold_.row >= 0);
  for (int row = 0; row < shownRows && top + row < rows_; ++row) {
    const int source = fold_.row >= 0 && row >= fold_.row ? row + 1 : row;
    for (int col = 0; col < geometry_.columns && left + col < columns_; ++col)
      frame_[size_t(top + row) * columns_ + left + col] = canvas_[size_t(source) * geometry_.columns + col];
  }
  if (fold_.holdsSomething) MarkGap(top, left);
}

// A sign where a row that held something is missing: on the row below the
// gap (above it for the last row), in the margin right of the screen where
// the terminal is wider, else over the screen's last column.
void FrameBuilder::MarkGap(int top, int left) {
  const int row = top + std::min(fold_.row, geometry_.rows - 2);
  const int col = std::min(left + geometry_.columns, columns_ - 1);
  frame_[size_t(row) * columns_ + col] =
      CharacterCell(175, pc::StandardColour(15), pc::StandardColour(0), false, profile_);  // »
}

void FrameBuilder::ComposePictureArea(const pc::Video& video) {
  const TermCell black = ComposeCell(GlyphForm{}, pc::Rgb{}, pc::Rgb{}, false, profile_);
  const int top = std::max(0, (rows_ - video.rows()) / 2), left = std::max(0, (columns_ - kNeedColumns) / 2);
  for (int row = top; row < std::min(rows_, top + video.rows()); ++row)
    std::fill_n(frame_.begin() + size_t(row) * columns_ + left, std::min(kNeedColumns, columns_ - left), black);
}

void FrameBuilder::ComposeNotice() {
  const char32_t times = profile_.charset.Has(U'\u00D7') ? U'\u00D7' : U'x';
  for (const NoticeLine& line : LayoutSizeNotice(rows_, columns_, kNeedRows, kNeedColumns, times))
    for (size_t i = 0; i < line.text.size() && line.col + int(i) < columns_; ++i)
      frame_[size_t(line.row) * columns_ + line.col + i].ch = line.text[i];
}

int FrameBuilder::CursorRow(const pc::Video& video) const {
  const pc::CursorState& cursor = video.cursor();
  return video.graphics() || !cursor.visible ? -1 : cursor.row - 1;
}

CursorPlacement FrameBuilder::Cursor(const pc::Video& video) const {
  const pc::CursorState& cursor = video.cursor();
  if (tooSmall() || CursorRow(video) < 0) return {};
  const auto [top, left] = Origin();
  // The fold never leaves out the cursor's row; the rows below the gap move up.
  const int row = top + cursor.row - 1 - (fold_.row >= 0 && cursor.row - 1 > fold_.row);
  const int col = left + cursor.col - 1;
  if (row >= rows_ || col >= columns_) return {};
  // A tall cursor as a block, a low one as an underline.
  return {cursor.start <= 3 ? CursorPlacement::kBlock : CursorPlacement::kUnderscore, row, col};
}

namespace {
constexpr size_t kGap = 4;  // cells a cursor move costs about as much as

// Whether the cells between `last` (sent) and `next` (to send) go out again:
// a few on the same row, in the colours and attributes of the one before.
bool FillsGap(const std::vector<TermCell>& frame, size_t last, size_t next, size_t columns) {
  if (next - last <= 1 || next - last > kGap + 1 || last / columns != next / columns) return false;
  for (size_t k = last + 1; k < next; ++k)
    if (frame[k].bg != frame[last].bg || frame[k].attrs != frame[last].attrs || frame[k].lineDrawing ||
        (frame[k].ch != U' ' && frame[k].fg != frame[last].fg))
      return false;
  return true;
}

// About what the painter sends for the cells of `frame` that differ from
// `shown`: each character, a cursor move before a cell that does not follow
// the last one sent, a change of colours or attributes.
size_t BytesToSend(const std::vector<TermCell>& frame, const std::vector<TermCell>& shown, size_t columns) {
  constexpr size_t kMove = 8, kStyle = 12;
  size_t bytes = 0, last = ~size_t(0);
  const TermCell* style = nullptr;
  for (size_t i = 0; i < frame.size(); ++i) {
    const TermCell& cell = frame[i];
    if (cell == shown[i]) continue;
    bytes += cell.ch < 0x80 ? 1 : 3;
    if (last != ~size_t(0) && FillsGap(frame, last, i, columns))
      bytes += i - last - 1;
    else if (i != last + 1 || i % columns == 0)
      bytes += kMove;
    if (!style || style->fg != cell.fg || style->bg != cell.bg || style->attrs != cell.attrs) bytes += kStyle;
    style = &cell, last = i;
  }
  return bytes;
}

// The blank that most cells of `frame` are (`otherwise` where none is): what
// a clear leaves the least to draw over.
TermCell MostCommonBlank(const std::vector<TermCell>& frame, const TermCell& otherwise) {
  std::vector<std::pair<TermCell, size_t>> counts;  // few: a screen has a handful of backgrounds
  for (const TermCell& cell : frame) {
    if (cell.ch != U' ' || cell.attrs != 0 || cell.lineDrawing) continue;
    auto it = std::find_if(counts.begin(), counts.end(), [&](const auto& c) { return c.first == cell; });
    if (it != counts.end())
      ++it->second;
    else if (counts.size() < 16)
      counts.emplace_back(cell, 1);
  }
  auto best =
      std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
  return best == counts.end() ? otherwise : best->first;
}
}  // namespace

// After a screen that filled the terminal, a new one is often sent shorter
// as a clear (in `blank`, its commonest background, where the terminal
// can) and what is not blank than as the change.
bool FrameBuilder::ClearingIsShorter(const TermCell& blank) const {
  constexpr size_t kClear = 30;
  size_t changed = 0;
  for (size_t i = 0; i < frame_.size(); ++i) changed += !(frame_[i] == shown_[i]);
  if (changed * 4 < frame_.size()) return false;  // a small change: sent as it is
  const std::vector<TermCell> cleared(frame_.size(), blank);
  return kClear + BytesToSend(frame_, cleared, size_t(columns_)) < BytesToSend(frame_, shown_, size_t(columns_));
}

bool FrameBuilder::Present(pc::Video& video, Painter& painter) {
  video.TakeDamage(damage_);
  if (damage_.size() == stale_.size())
    for (size_t i = 0; i < damage_.size(); ++i) stale_[i] |= damage_[i];
  else
    canvasValid_ = false;
  if (!canvasValid_) stale_.assign(stale_.size(), 1), canvasValid_ = true;

  const PictureView::Plan picture = pictures_.Prepare(video, tooSmall());
  if (picture.clear) shownKnown_ = false;
  const size_t cells = size_t(rows_) * columns_;
  // The margins in the PC's border colour (black), not the terminal's own background.
  const TermCell border = tooSmall() ? TermCell{} : ComposeCell(GlyphForm{}, pc::Rgb{}, pc::Rgb{}, false, profile_);
  frame_.assign(cells, border);
  fold_ = {};
  if (tooSmall())
    ComposeNotice();
  else if (picture.picture)
    ComposePictureArea(video);
  else
    ComposeFrame(video);

  bool sent = false;
  const TermCell background = MostCommonBlank(frame_, border);
  if (shownKnown_ && shown_.size() == cells && ClearingIsShorter(background)) shownKnown_ = false;
  if (!shownKnown_ || shown_.size() != cells) {
    const TermCell blank = painter.Clear(background);
    pictures_.Forget();
    shown_.assign(cells, blank);
    shownKnown_ = true;
    cursorKnown_ = false;
    sent = true;
  }
  size_t last = cells;  // the cell sent last
  for (size_t i = 0; i < cells; ++i) {
    if (frame_[i] == shown_[i]) continue;
    // A short gap on the same row is sent again rather than stepped over: a
    // blank is a byte, a cursor move several.
    if (last < cells && FillsGap(frame_, last, i, size_t(columns_)))
      for (size_t k = last + 1; k < i; ++k) painter.Put(int(k / columns_), int(k % columns_), frame_[k]);
    painter.Put(int(i / columns_), int(i % columns_), frame_[i]);
    shown_[i] = frame_[i];
    last = i;
    sent = true;
  }
  sent |= pictures_.Paint(video, damage_, painter);
  const CursorPlacement cursor = Cursor(video);
  if (!sent && cursorKnown_ && cursor == cursor_) return false;
  painter.PlaceCursor(cursor);
  cursor_ = cursor;
  cursorKnown_ = true;
  painter.Flush();
  return true;
}

}  // namespace front
