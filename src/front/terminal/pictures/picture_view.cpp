#include "front/terminal/pictures/picture_view.h"

#include <algorithm>
#include <cstring>

#include "front/common/vga_colour.h"
#include "front/terminal/pictures/kitty_graphics.h"
#include "front/terminal/pictures/sixel_image.h"

namespace front {

namespace {
// Image ids of this program: "DS" and a serial, apart from other programs' ids.
constexpr uint32_t kImageIds = 0x44530000;
// Sixel images at the cursor, which then stays at their right (no scrolling
// at the bottom); the modes as they were are saved first and put back after.
constexpr const char* kSixelModes = "\x1b[?80;8452s\x1b[?80l\x1b[?8452h";
constexpr const char* kSixelModesBack = "\x1b[?80;8452r";
constexpr int kSixelBand = 6;
}  // namespace

void PictureView::Start(PictureProtocol protocol, const TerminalReplies& replies) {
  protocol_ = protocol;
  replies_ = replies;
  cell_ = CellSize(rows_, columns_, 0, 0, replies_);
}

void PictureView::Resize(int rows, int columns, int widthPixels, int heightPixels) {
  rows_ = rows, columns_ = columns;
  cell_ = CellSize(rows, columns, widthPixels, heightPixels, replies_);
}

PictureView::Plan PictureView::Prepare(const pc::Video& video, bool tooSmall) {
  layout_.reset();
  const bool sixel = protocol_ == PictureProtocol::kSixel;
  if (protocol_ != PictureProtocol::kNone && !tooSmall && video.graphics())
    layout_ = LayOutPicture(video.width(), video.height(), video.rows(), rows_, columns_, cell_,
                            sixel ? replies_.sixelWidth : 0, sixel ? replies_.sixelHeight : 0);
  // Sixel pixels stay until they are written over or erased.
  const bool clear = sixel && shownLayout_ && shownLayout_ != layout_;
  return {layout_.has_value(), clear};
}

void PictureView::Forget() {
  for (uint32_t id : bandImages_)
    if (id) oldImages_.push_back(id);
  bandImages_.clear();
  shownLayout_.reset();
  shown_ = {};
}

std::string PictureView::DeleteImages() {
  std::string out;
  for (uint32_t id : oldImages_) out += KittyDelete(id);
  oldImages_.clear();
  return out;
}

std::string PictureView::LeaveText() const {
  std::string out;
  for (uint32_t id : oldImages_) out += KittyDelete(id);
  for (uint32_t id : bandImages_)
    if (id) out += KittyDelete(id);
  if (sixelModes_) out += kSixelModesBack;
  return out;
}

std::string PictureView::Leave() {
  std::string out = LeaveText();
  Forget();
  oldImages_.clear();
  sixelModes_ = false;
  return out;
}

bool PictureView::Paint(const pc::Video& video, const std::vector<uint8_t>& damage, Painter& painter) {
  if (shownLayout_ != layout_) Forget();
  bool sent = false;
  if (layout_ && !(shownLayout_ && video.generation() == shownGeneration_)) {
    std::vector<bool> changed;
    Picture picture = Rendered(video, damage, changed);
    sent = protocol_ == PictureProtocol::kKitty ? PaintKitty(picture, changed, video.cellHeight(), painter)
                                                : PaintSixel(picture, changed, painter);
    shown_ = std::move(picture);
    shownLayout_ = layout_;
    shownGeneration_ = video.generation();
  }
  // Images replaced or taken away go once their successors are up.
  if (const std::string deletions = DeleteImages(); !deletions.empty()) painter.Graphic(-1, -1, deletions), sent = true;
  return sent;
}

Picture PictureView::Rendered(const pc::Video& video, const std::vector<uint8_t>& damage,
                              std::vector<bool>& changed) const {
  const int columns = video.columns(), cellHeight = video.cellHeight();
  if (shown_.width != video.width() || shown_.height != video.height() ||
      damage.size() != size_t(video.rows()) * columns) {
    changed.assign(size_t(video.height()), true);
    return RenderPicture(video);
  }
  // The pixels of the damaged text rows again, as RenderPicture has them.
  Picture picture = shown_;
  changed.assign(size_t(picture.height), false);
  const size_t rowBytes = size_t(picture.width) * 3;
  std::vector<uint8_t> row(rowBytes);
  for (int text = 0; text < video.rows(); ++text) {
    const auto first = damage.begin() + text * columns;
    if (std::none_of(first, first + columns, [](uint8_t d) { return d != 0; })) continue;
    for (int y = text * cellHeight; y < std::min(picture.height, (text + 1) * cellHeight); ++y) {
      for (int x = 0; x < picture.width; ++x) {
        const pc::Rgb c = video.Shown(video.PixelAt(x, y));
        row[x * 3] = EightBit(c.r), row[x * 3 + 1] = EightBit(c.g), row[x * 3 + 2] = EightBit(c.b);
      }
      uint8_t* to = &picture.rgb[y * rowBytes];
      if (std::memcmp(to, row.data(), rowBytes) == 0) continue;
      std::memcpy(to, row.data(), rowBytes);
      changed[y] = true;
    }
  }
  return picture;
}

Picture PictureView::Region(const Picture& picture, int x0, int y0, int width, int height) const {
  const PictureLayout& l = *layout_;
  Picture out;
  out.width = width, out.height = height;
  out.rgb.assign(size_t(width) * height * 3, 0);
  const size_t row = size_t(width) * 3;
  int lastSource = -1;
  for (int j = 0; j < height; ++j) {
    const int y = y0 + j;
    if (y < l.y || y >= l.bottom()) continue;
    const int source = (y - l.y) / l.scaleY;
    uint8_t* to = &out.rgb[j * row];
    if (source == lastSource) {  // a row enlarged: the one above again
      std::memcpy(to, to - row, row);
      continue;
    }
    lastSource = source;
    const uint8_t* from = &picture.rgb[size_t(source) * picture.width * 3];
    for (int i = 0; i < width; ++i) {
      const int x = x0 + i;
      if (x >= l.x && x < l.right()) std::memcpy(to + i * 3, from + (x - l.x) / l.scaleX * 3, 3);
    }
  }
  return out;
}

bool PictureView::PaintKitty(const Picture& picture, const std::vector<bool>& changed, int band, Painter& painter) {
  const PictureLayout& l = *layout_;
  const int bands = (picture.height + band - 1) / band;
  bandImages_.resize(size_t(bands), 0);
  bool sent = false;
  for (int b = 0; b < bands; ++b) {
    const int first = b * band, last = std::min(picture.height, first + band);
    if (bandImages_[b] && std::none_of(changed.begin() + first, changed.begin() + last, [](bool c) { return c; }))
      continue;
    const int top = l.y + first * l.scaleY;
    const Picture part = Region(picture, l.x, top, l.width * l.scaleX, (last - first) * l.scaleY);
    const uint32_t id = kImageIds + 1 + serial_++ % 0xFFFF;
    painter.Graphic(top / cell_.height, l.x / cell_.width, KittyShow(id, part, l.x % cell_.width, top % cell_.height));
    if (bandImages_[b]) oldImages_.push_back(bandImages_[b]);
    bandImages_[b] = id;
    sent = true;
  }
  return sent;
}

bool PictureView::PaintSixel(const Picture& picture, const std::vector<bool>& changed, Painter& painter) {
  const PictureLayout& l = *layout_;
  const int cw = cell_.width, ch = cell_.height;
  if (std::none_of(changed.begin(), changed.end(), [](bool c) { return c; })) return false;
  if (!sixelModes_) {
    std::string modes = kSixelModes;
    // Fewer colour registers than a 256-colour screen needs: ask for more.
    if (replies_.colourRegisters > 0 && replies_.colourRegisters < 256) modes += "\x1b[?1;3;256S";
    painter.Graphic(-1, -1, modes);
    sixelModes_ = true;
  }
  std::vector<bool> dirty(size_t(rows_), false);
  for (int py = 0; py < picture.height; ++py) {
    if (!changed[py]) continue;
    const int y0 = l.y + py * l.scaleY, y1 = y0 + l.scaleY - 1;
    for (int r = y0 / ch; r <= y1 / ch && r < rows_; ++r) dirty[r] = true;
  }
  const int c0 = l.x / cw, c1 = (l.right() - 1) / cw;
  for (int r0 = 0; r0 < rows_;) {
    if (!dirty[r0]) {
      ++r0;
      continue;
    }
    int r1 = r0;
    while (r1 + 1 < rows_ && dirty[r1 + 1]) ++r1;
    const int next = r1 + 1;
    // A terminal scrolls when the last band of six pixel rows reaches past
    // its bottom: an image that ends there starts higher up, or loses the
    // few rows that do not make a band.
    int height = (r1 - r0 + 1) * ch;
    if (r1 == rows_ - 1) {
      for (int extra = 0; extra < kSixelBand - 1 && height % kSixelBand != 0 && r0 > 0; ++extra) --r0, height += ch;
      height -= height % kSixelBand;
    }
    painter.Graphic(r0, c0, SixelImage(Region(picture, c0 * cw, r0 * ch, (c1 - c0 + 1) * cw, height)));
    r0 = next;
  }
  return true;
}

}  // namespace front
