#pragma once
// The display adapter: text and graphics modes, cells, cursor, palette,
// colour registers and pixel memory. Front ends read it; every change the
// program makes is a step of the program.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "pc/screen_notes.h"
#include "pc/step.h"

namespace pc {

enum class VideoMode {
  kText80,      // 80x25 colour text (BIOS mode 3)
  kText40,      // 40x25 colour text (BIOS mode 1)
  kVga320,      // 320x200, 256 colours (mode 13h); text 40x25 of 8x8
  kVga640x480,  // 640x480, 16 colours (mode 12h); text 80x30 of 8x16
  kEga640x200,  // 640x200, 16 colours (mode 0Eh); text 80x25 of 8x8
};

// What kind of display the machine has; the front end decides.
enum class DisplayKind { kVga, kMda };

struct Rgb {  // 6-bit components, 0..63, as the VGA colour registers hold them
  uint8_t r = 0, g = 0, b = 0;
  constexpr bool operator==(const Rgb&) const = default;
};

// The 16 standard colours at their VGA intensities.
Rgb StandardColour(int colour);
// The colour registers as the BIOS sets them for mode 13h.
Rgb DefaultRegister(int index);

// A text-mode cell: code page 437 character and attribute
// (background * 16 + foreground, + 128 for blink).
struct Cell {
  uint8_t ch = ' ';
  uint8_t attr = 0x07;
  constexpr bool operator==(const Cell&) const = default;
};

// What was last written as text into a cell of a graphics mode.
struct TextRecord {
  uint8_t ch = ' ';
  uint8_t fg = 0;
  uint8_t bg = 0;
  bool written = false;
  constexpr bool operator==(const TextRecord&) const = default;
};

// Text drawn into the pixels of a graphics mode at any position and size
// (a banner), noted so that a front end that shows pixels only coarsely can
// show the text as text. It lasts until a later write changes a pixel of its
// box, or the mode changes.
struct PixelText {
  int x = 0, y = 0;                   // top left of the first character's cell
  int cellWidth = 8, cellHeight = 8;  // of one character, as drawn
  std::string text;                   // code page 437; a blank is a cell left as it was
  uint8_t colour = 0;
  int right() const { return x + cellWidth * int(text.size()) - 1; }
  int bottom() const { return y + cellHeight - 1; }
  bool operator==(const PixelText&) const = default;
};

struct CursorState {
  int row = 1, col = 1;  // 1-based
  bool visible = true;
  int start = 6, end = 7;  // scan lines of the cursor shape
};

class Video {
 public:
  explicit Video(DisplayKind display = DisplayKind::kVga);
  // Every change made by the program is a step of the PC it belongs to.
  void Attach(StepHook* steps) { steps_ = steps; }

  // Mode switch: clears the screen, homes the cursor, resets the colour
  // registers and (in text modes) keeps the palette.
  void SetMode(VideoMode mode);
  VideoMode mode() const { return mode_; }
  bool graphics() const { return mode_ != VideoMode::kText80 && mode_ != VideoMode::kText40; }
  int columns() const { return columns_; }
  int rows() const { return rows_; }
  int width() const { return width_; }  // pixels; 0 in text modes
  int height() const { return height_; }
  int cellWidth() const { return 8; }
  int cellHeight() const;  // pixels per text row in graphics modes

  // Text. Rows and columns are 1-based; writes outside the grid are ignored.
  // In graphics modes the glyph is painted in fg on bg and recorded.
  void WriteChar(int row, int col, uint8_t ch, int fg, int bg, bool blink = false);
  Cell CellAt(int row, int col) const;          // text modes
  TextRecord RecordAt(int row, int col) const;  // graphics modes
  uint8_t CharAt(int row, int col) const;       // either: the character shown there
  // Blank rows top..bottom (1-based, inclusive) in the given colours.
  void ClearRows(int top, int bottom, int fg, int bg);
  // Move rows top+1..bottom up by one, blank the bottom row.
  void ScrollUp(int top, int bottom, int fg, int bg);

  // Pixels (graphics modes). Out-of-range coordinates are clipped.
  void SetPixel(int x, int y, uint8_t colour);
  // `count` pixels of row y from x rightwards, in one step.
  void SetPixelRow(int x, int y, const uint8_t* colours, int count);
  uint8_t PixelAt(int x, int y) const;
  // A line is a step for every row's worth of its pixels, a box a step for
  // each of its rows: a step costs more than a pixel, and a fired help key
  // is still seen many times a frame.
  void Line(int x1, int y1, int x2, int y2, uint8_t colour);
  void FillBox(int x1, int y1, int x2, int y2, uint8_t colour);
  const std::vector<uint8_t>& pixels() const { return pixels_; }
  // Notes a text whose pixels have just been drawn (graphics modes).
  void NotePixelText(PixelText label);
  const std::vector<PixelText>& pixelTexts() const { return pixelTexts_; }

  // What the program says about the screen (see ScreenNotes); it goes with
  // the mode, and with the rows that are cleared or scrolled.
  ScreenNotes& notes() { return notes_; }
  const ScreenNotes& notes() const { return notes_; }

  // Cursor.
  const CursorState& cursor() const { return cursor_; }
  void SetCursorPosition(int row, int col);
  void SetCursorVisible(bool visible);
  void SetCursorShape(int start, int end);

  // The 16 palette entries (attribute colour -> shown colour).
  void ResetPalette();
  void SetPaletteEntry(int entry, Rgb rgb);
  void SetPaletteColour(int entry, int standardColour) { SetPaletteEntry(entry, StandardColour(standardColour)); }
  Rgb palette(int entry) const { return palette_[entry & 15]; }
  // The 256 colour registers (mode 13h).
  void SetRegister(int index, Rgb rgb);
  // Registers first .. first + count - 1 at once (count clipped to the 256).
  void SetRegisters(int first, const Rgb* rgb, int count);
  Rgb colourRegister(int index) const { return registers_[index & 255]; }
  // The colour a pixel value or attribute colour shows in the current mode.
  Rgb Shown(uint8_t colour) const;

  // Display identification, as the BIOS and the adapter answer it.
  DisplayKind display() const { return display_; }
  std::optional<uint8_t> QueryDisplayCombination() const;  // active display code
  std::optional<bool> QueryEgaMonochrome() const;
  bool ColourCrtc() const { return display_ != DisplayKind::kMda; }
  bool RetraceToggles() const { return false; }  // no Hercules card here

  // Damage: which text cells changed since the front end last looked.
  bool TakeDamage(std::vector<uint8_t>& cells);  // returns true when anything changed
  bool fullyDamaged() const { return allDamaged_; }
  uint64_t generation() const { return generation_; }
  uint64_t modeSerial() const { return modeSerial_; }

 private:
  void Damage(int row, int col);
  void DamageAll();
  void PaintGlyph(int row, int col, uint8_t ch, uint8_t fg, uint8_t bg);
  // Forgets the pixel texts whose box meets the given one (pixels, inclusive).
  void DropPixelTexts(int x1, int y1, int x2, int y2);
  void DamagePixels(int x1, int y1, int x2, int y2);
  // SetPixel without its step, for the drawings that step by the row.
  void Plot(int x, int y, uint8_t colour);
  // A horizontal or vertical Line, its part on the screen only.
  void StraightLine(int x1, int y1, int x2, int y2, uint8_t colour);
  static constexpr int kPixelsPerStep = 640;
  size_t Index(int row, int col) const { return size_t(row - 1) * columns_ + (col - 1); }

  void Step();

  StepHook* steps_ = nullptr;
  DisplayKind display_;
  VideoMode mode_ = VideoMode::kText80;
  int columns_ = 80, rows_ = 25, width_ = 0, height_ = 0;
  std::vector<Cell> cells_;
  std::vector<TextRecord> records_;
  std::vector<uint8_t> pixels_;
  std::vector<PixelText> pixelTexts_;
  ScreenNotes notes_;
  CursorState cursor_;
  std::array<Rgb, 16> palette_{};
  std::array<Rgb, 256> registers_{};
  std::vector<uint8_t> damage_;
  bool allDamaged_ = true;
  uint64_t generation_ = 0;
  uint64_t modeSerial_ = 0;
};

}  // namespace pc
