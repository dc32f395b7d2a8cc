#pragma once
// Mode13Screen: the drawing toolkit of the 320x200 256-colour mode (BIOS
// mode 13h), with its shared colour pair, pixels, lines, boxes, text in a
// 40x25 grid of 8x8 cells and the colour registers. Coordinates are 16-bit
// pixel positions from the top left; whatever reaches outside the screen is
// clipped, never written. Each call finishes before a fired help key acts.

#include <cstdint>
#include <span>
#include <string_view>

namespace drawstat {

inline constexpr int kMode13Width = 320, kMode13Height = 200;

// The colour pair of every primitive: DrawColour starts at 7, BackColour
// at 0; only SetColours (and a painted bitmap) change them, mode switches
// do not.
extern uint8_t DrawColour;
extern uint8_t BackColour;

void SetMode13(bool on);  // on: 320x200x256; off: 80x25 colour text
// Off: 80x25 colour text, the only way the program uses it. On would be the
// 4-colour CGA mode, which this adapter does not offer: the screen stays.
void SetMode4(bool on);
void SetColours(uint8_t draw, uint8_t back);
void PutPixel(int16_t x, int16_t y);
// Both end points included; max(|dx|, |dy|) + 1 pixels.
void DrawLine(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
// fill != 0: the filled rectangle; 0: its outline.
void DrawBox(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t fill);
// Row and column from 1; the cell grid is 40x25 (a place off the grid goes
// to its nearest cell).
void SetTextCursor(int16_t row, int16_t column);
// Glyphs in DrawColour on BackColour at the text cursor, with the control
// characters 7-13 acting, wrapping after column 40 and scrolling the whole
// screen up from the last row.
void DrawText(std::string_view text);
// Loads colour registers 0 .. count - 1 from entries of 4 bytes (blue,
// green, red, reserved; 0-255 each), as the 6-bit values of the registers.
void SetPalette(std::span<const uint8_t> table, int count);
// A bitmap row: colours[j] at (x + j, y). DrawColour ends as the last
// colour, BackColour as 0, as if each pixel had been set on its own.
void PutPixelRow(int16_t x, int16_t y, std::span<const uint8_t> colours);

// The built-in font (code page 437, 8x8).
int16_t FontHeight();
uint8_t FontRow(uint8_t code, int row);  // bit 7 the leftmost pixel
int16_t BitValue(int n);                 // 2 to the power n, n = 0-14

}  // namespace drawstat
