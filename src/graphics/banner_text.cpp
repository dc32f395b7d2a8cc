#include "graphics/banner_text.h"

#include <algorithm>

#include "graphics/mode13_screen.h"
#include "pc/pc.h"

namespace drawstat {

namespace {
// Far off the screen a position only has to stay off it.
int16_t Clamp16(long v) { return int16_t(std::clamp(v, -32768L, 32767L)); }
}  // namespace

void G13BANNE(std::string_view text, int16_t x, int16_t y, int16_t xScale, int16_t yScale) {
  pc::HelpHold hold;
  const bool pixels = xScale <= 1 && yScale <= 1;
  const int height = FontHeight();
  for (size_t i = 0; i < text.size(); ++i) {
    const auto code = static_cast<uint8_t>(text[i]);
    for (int r = 0; r < height; ++r) {
      const uint8_t bits = FontRow(code, r);
      for (int k = 0; k < 8; ++k) {
        if ((bits & BitValue(7 - k)) == 0) continue;
        const long column = long(i) * 8 + k;
        if (pixels) {
          PutPixel(Clamp16(x + column), Clamp16(y + r));
        } else {
          const long left = x + column * xScale, top = y + long(r) * yScale;
          DrawBox(Clamp16(left), Clamp16(top), Clamp16(left + xScale - 1), Clamp16(top + yScale - 1), 1);
        }
      }
    }
  }
  // Noted once drawn, so that a front end showing pixels coarsely can show
  // the text as text.
  pc::PixelText noted;
  noted.x = x;
  noted.y = y;
  noted.cellWidth = pixels ? 8 : 8 * xScale;
  noted.cellHeight = pixels ? 8 : 8 * yScale;
  noted.text = std::string(text);
  noted.colour = DrawColour;
  pc::Machine().video().NotePixelText(std::move(noted));
}

}  // namespace drawstat
