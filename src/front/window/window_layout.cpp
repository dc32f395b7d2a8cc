#include "front/window/window_layout.h"

#include <algorithm>
#include <cstring>

namespace front {

namespace {
constexpr int kTextW = 640, kTextH = 400;
}

Picture ToDisplay(const Picture& p) {
  const int sx = p.width > 0 && p.width <= 320 ? 2 : 1;
  const int sy = p.height > 0 && p.height <= 200 ? 2 : 1;
  if (sx == 1 && sy == 1) return p;
  Picture d;
  d.width = p.width * sx, d.height = p.height * sy;
  d.rgb.resize(size_t(d.width) * d.height * 3);
  for (int y = 0; y < d.height; ++y) {
    // With sy at 2, rows 0 and 1 both read source row 0; columns repeat the same way through sx.
    const uint8_t* from = &p.rgb[size_t(y / sy) * p.width * 3];
    uint8_t* to = &d.rgb[size_t(y) * d.width * 3];
    for (int x = 0; x < d.width; ++x) std::memcpy(to + x * 3, from + (x / sx) * 3, 3);
  }
  return d;
}

Rect FitPicture(int outW, int outH, int picW, int picH) {
  if (outW <= 0 || outH <= 0 || picW <= 0 || picH <= 0) return {};
  int w, h;
  if (const int k = std::min(outW / picW, outH / picH); k >= 1) {
    // An output of 1920x1080 takes 640x400 at k = 2: 1280x800, placed at 320, 140.
    w = picW * k, h = picH * k;
  } else if (int64_t(outW) * picH <= int64_t(outH) * picW) {  // the width decides
    w = outW, h = std::max(1, int(int64_t(outW) * picH / picW));
  } else {
    // An output of 320x200 shrinks 640x480 to 266x200, placed at 27, 0.
    h = outH, w = std::max(1, int(int64_t(outH) * picW / picH));
  }
  return {(outW - w) / 2, (outH - h) / 2, w, h};
}

std::optional<CellSpot> CellUnder(const Rect& placed, int x, int y, int columns, int rows) {
  if (placed.w <= 0 || placed.h <= 0 || x < placed.x || y < placed.y || x >= placed.x + placed.w ||
      y >= placed.y + placed.h)
    return std::nullopt;
  return CellSpot{int(int64_t(y - placed.y) * rows / placed.h) + 1,
                  int(int64_t(x - placed.x) * columns / placed.w) + 1};
}

// A desktop of 1920x1080 gives min(1728 / 640, 972 / 400) = 2.
int FirstScale(int desktopW, int desktopH) {
  // Nine tenths leave room for the desktop's panels and the window's frame.
  return std::max(1, std::min(desktopW * 9 / 10 / kTextW, desktopH * 9 / 10 / kTextH));
}

}  // namespace front
