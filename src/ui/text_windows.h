#pragma once
// Framed pop-up windows on the 80x25 colour text screen. One window colour
// and one frame style serve the whole program; every window opened is
// recorded in a ring of ten, so that the last one can be closed again; text
// printed into the last window wraps and scrolls inside its frame. Cells are
// written straight into the text screen: the ordinary print position and
// colour of the rest of the program are left as they are.

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "pc/video.h"

namespace drawstat {

// Top-left corner, top edge, top-right corner, left edge, fill, right edge,
// bottom-left corner, bottom edge, bottom-right corner (code page 437).
using FrameSet = std::array<uint8_t, 9>;

// Where a window keeps the cells it covers, row by row, so that closing it
// puts them back.
using SaveArea = std::vector<pc::Cell>;

struct WindowRecord {
  int16_t RC = 80, BR = 25, LC = 1, TR = 1;
  SaveArea* Segment = nullptr;
  int16_t Attr = 2;    // window attribute when it was opened
  int16_t Border = 2;  // frame style when it was opened
  int16_t Page = 0;
  int16_t planeMask = 15;
  uint8_t left = 1, top = 1;
};

inline constexpr int kWindowRingSize = 10;

// Binds the window cursor to the two variables given and sets both to 1;
// window attribute 2; the page bounds from the text rows of the display.
void InitView(int16_t& row, int16_t& col);
// 3 VGA, 2 EGA, 1 another colour display, 0 monochrome.
int GetAdapter();
// Window attribute: bg * 16 + fg mod 16, + 128 when fg is 16 or more.
void SetViewColor(int fg, int bg);
// The frame style (0 to 4) of the windows opened next.
void SetViewFrame(int style);
// Nine characters: the frame set of style 4.
void SetViewFrameChars(std::string_view chars);
// Blanks the whole page in the window attribute; window cursor to 1, 1.
void ClearViewPage();
// Records and draws a window; with a save area, the cells it covers are kept there.
void SetViewW(SaveArea* save, int top, int left, int bottom, int right);
// Prints inside the last window; a final line feed or carriage return ends the line.
void PrintLastW(std::string_view text);
// Prints from (row, col) in `attr`, with the whole page as the bounds.
void PrintViewAt(std::string_view text, int attr, int row, int col);
// Forgets the last window, putting back what it covered if it saved that.
void CloseLastW();

// The facility's state, for the screens' tests.
uint8_t ViewAttribute();
int ViewFrameStyle();
int CurrentWindowSlot();
const WindowRecord& WindowSlot(int slot);

}  // namespace drawstat
