#pragma once
// The screen as text (for tests and scripted runs) and as a picture.

#include <cstdint>
#include <string>
#include <vector>

namespace pc {
class Video;
}

namespace front {

// The dump format: mode line, cursor line, the characters, the colours;
// in graphics modes then the texts drawn into the pixels, if any.
std::string DumpScreen(const pc::Video& video);

struct Picture {
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;  // 8-bit components, row by row
};

// Graphics modes at their own size; text modes as 640x400 with the 8x16 font.
// A text screen blinks: the cursor and the blinking characters are shown in
// the half of their cycles that the flags name (the defaults are the halves
// in which they are seen).
Picture RenderPicture(const pc::Video& video, bool showCursor = true, bool showBlinkingText = true);
// The picture as the bytes of a PNG file; none when it cannot be made.
std::string EncodePng(const Picture& picture);

}  // namespace front
