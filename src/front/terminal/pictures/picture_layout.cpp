#include "front/terminal/pictures/picture_layout.h"

#include <algorithm>

namespace front {

std::optional<PictureLayout> LayOutPicture(int width, int height, int screenRows, int rows, int columns,
                                           CellPixels cell, int maxWidth, int maxHeight) {
  if (!cell.known() || width <= 0 || height <= 0 || rows <= 0 || columns <= 0) return std::nullopt;
  const int top = std::max(0, (rows - screenRows) / 2), left = std::max(0, (columns - 80) / 2);
  const int areaW = std::min(80, columns - left) * cell.width, areaH = std::min(screenRows, rows - top) * cell.height;
  // The room a picture may take up: the terminal's limits within the area.
  auto fitW = [&](int w) { return maxWidth > 0 ? std::min(w, maxWidth) : w; };
  auto fitH = [&](int h) { return maxHeight > 0 ? std::min(h, maxHeight) : h; };
  const int aspectX = width <= 320 ? 2 : 1, aspectY = height <= 200 ? 2 : 1;
  PictureLayout l{0, 0, width, height, 1, 1};
  auto centre = [&](int x0, int y0, int w, int h) {
    l.x = x0 + (w - width * l.scaleX) / 2;
    l.y = y0 + (h - height * l.scaleY) / 2;
    return l;
  };
  if (const int k = std::min(fitW(areaW) / (width * aspectX), fitH(areaH) / (height * aspectY)); k >= 1) {
    l.scaleX = k * aspectX, l.scaleY = k * aspectY;
    return centre(left * cell.width, top * cell.height, areaW, areaH);
  }
  if (width <= fitW(areaW) && height <= fitH(areaH)) return centre(left * cell.width, top * cell.height, areaW, areaH);
  const int terminalW = columns * cell.width, terminalH = rows * cell.height;
  if (width <= fitW(terminalW) && height <= fitH(terminalH)) return centre(0, 0, terminalW, terminalH);
  return std::nullopt;
}

}  // namespace front
