#pragma once
// The painter for a real terminal: frames as the bytes its terminfo entry
// describes, each frame handed on whole (one write). Colours go as setaf and
// setab, 24-bit colours as the ISO 8613-6 sequences that every direct-colour
// terminal takes; line-drawing letters between smacs and rmacs; characters
// in the locale's encoding. The cursor is shown with cnorm (which undoes
// civis everywhere) and only then made a block with cvvis: screen and tmux
// define cvvis without showing the cursor.

#include <functional>
#include <string>
#include <string_view>

#include "front/terminal/cells/charset.h"
#include "front/terminal/cells/terminal_cell.h"

namespace front {

// The terminfo capabilities the painter uses, without their padding.
struct TerminfoStrings {
  std::string cup, clear, sgr0, bold, blink, smul, setaf, setab;
  std::string civis, cnorm, cvvis;
  std::string smacs, rmacs, enacs, acsc;
  std::string smcup, rmcup, bel;
  int colours = 8;
  bool autoMargins = true, eatNewline = true;  // am, xenl
  bool directTerminfo = false;                 // RGB: setaf takes 24-bit values, not indexes
  bool clearOnLeave = false;                   // the alternate screen may be off (GNU screen's altscreen)
  bool backColourErase = false;                // bce: a clear fills with the background colour set
};

class TerminfoPainter : public Painter {
 public:
  using Sink = std::function<void(std::string_view)>;
  TerminfoPainter(TerminfoStrings strings, Charset charset, Sink sink);

  // The terminal's size (the bottom right cell of a terminal that scrolls
  // when it is written is left alone).
  void Resize(int rows, int columns);
  // What the terminal is known to be in is lost (after LeaveText).
  void Forget();

  TermCell Clear(const TermCell& blank) override;
  void Put(int row, int col, const TermCell& cell) override;
  void PlaceCursor(const CursorPlacement& cursor) override;
  void Graphic(int row, int col, std::string_view bytes) override;
  void Flush() override;

  // Into full-screen use, and back to the terminal as it was (attributes
  // off, the cursor normal and on, the alternate screen left, or without one
  // the screen cleared; cleared first where it may be off).
  std::string EnterText() const;
  std::string LeaveText() const;
  const std::string& bell() const { return strings_.bel; }

 private:
  void Move(int row, int col);
  void Style(const TermCell& cell);
  void Colour(bool foreground, TermColour colour);

  TerminfoStrings strings_;
  Charset charset_;
  Sink sink_;
  char lineDrawing_[128] = {};  // VT100 letter -> the terminal's byte
  int rows_ = 25, columns_ = 80;

  std::string out_;
  int row_ = -1, col_ = -1;  // the terminal's cursor; -1 unknown
  bool styleKnown_ = false, lineDrawingOn_ = false;
  uint8_t attrs_ = 0;
  TermColour fg_, bg_;
  int cursorShape_ = -1;  // CursorPlacement::Shape shown; -1 unknown
};

}  // namespace front
