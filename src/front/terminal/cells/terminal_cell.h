#pragma once
// A terminal cell as the frame builder wants it shown, and the painter that
// sends frames of them to a terminal.

#include <cstdint>
#include <string_view>

#include "front/terminal/cells/colour_map.h"

namespace front {

enum CellAttribute : uint8_t { kBold = 1, kBlink = 2, kUnderline = 4 };

struct TermCell {
  char32_t ch = U' ';
  bool lineDrawing = false;  // ch is a VT100 line-drawing letter
  uint8_t attrs = 0;         // CellAttribute bits
  TermColour fg, bg;         // the terminal's default colours unless set
  constexpr bool operator==(const TermCell&) const = default;
};

struct CursorPlacement {
  enum Shape : uint8_t { kHidden, kUnderscore, kBlock };
  Shape shape = kHidden;
  int row = 0, col = 0;  // 0-based terminal cell; meaningless when hidden
  constexpr bool operator==(const CursorPlacement&) const = default;
};

// Receives one frame at a time: Clear (optional), the changed cells in
// row-major order, pictures, then the cursor, then Flush. Rows and columns
// are 0-based.
class Painter {
 public:
  virtual ~Painter() = default;
  // The terminal blank: in the colours of `blank` where the terminal erases
  // in the colour set (terminfo bce), else in its default colours. Returns
  // the cell that the terminal now holds everywhere.
  virtual TermCell Clear(const TermCell& blank) = 0;
  virtual void Put(int row, int col, const TermCell& cell) = 0;
  virtual void PlaceCursor(const CursorPlacement& cursor) = 0;
  // Bytes of a picture protocol, sent with the cursor at the cell first
  // (left where it is when row < 0); where it is afterwards is unknown.
  virtual void Graphic(int row, int col, std::string_view bytes) = 0;
  // The frame is complete: send it.
  virtual void Flush() = 0;
};

}  // namespace front
