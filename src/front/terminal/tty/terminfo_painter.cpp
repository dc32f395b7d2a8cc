#include "front/terminal/tty/terminfo_painter.h"

#include <cstdio>
#include <utility>

#include "front/terminal/tty/terminfo.h"

namespace front {

namespace {
using terminfo::Parameters;

std::string Sequence(const char* format, int a) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, format, a);
  return buffer;
}
}  // namespace

TerminfoPainter::TerminfoPainter(TerminfoStrings strings, Charset charset, Sink sink)
    : strings_(std::move(strings)), charset_(std::move(charset)), sink_(std::move(sink)) {
  for (int c = 0; c < 128; ++c) lineDrawing_[c] = char(c);  // a VT100 as it is
  const std::string& acsc = strings_.acsc;
  for (size_t i = 0; i + 1 < acsc.size(); i += 2)
    if (static_cast<unsigned char>(acsc[i]) < 128) lineDrawing_[size_t(acsc[i])] = acsc[i + 1];
  if (strings_.clear.empty()) strings_.clear = "\x1b[H\x1b[2J";
}

void TerminfoPainter::Resize(int rows, int columns) {
  rows_ = rows;
  columns_ = columns;
}

void TerminfoPainter::Forget() {
  row_ = col_ = -1;
  styleKnown_ = lineDrawingOn_ = false;
  cursorShape_ = -1;
}

std::string TerminfoPainter::EnterText() const { return strings_.smcup + strings_.enacs; }

std::string TerminfoPainter::LeaveText() const {
  std::string text = strings_.sgr0 + strings_.cnorm;
  if (strings_.clearOnLeave || strings_.rmcup.empty()) text += strings_.clear;
  text += strings_.rmcup;
  return text;
}

TermCell TerminfoPainter::Clear(const TermCell& blank) {
  out_ += strings_.sgr0;
  styleKnown_ = true;
  lineDrawingOn_ = false;
  attrs_ = 0;
  fg_ = bg_ = TermColour{};
  TermCell now;
  if (strings_.backColourErase && blank.attrs == 0 && !blank.lineDrawing) {
    Colour(true, blank.fg);
    Colour(false, blank.bg);
    now.fg = blank.fg, now.bg = blank.bg;
  }
  out_ += strings_.clear;
  row_ = col_ = 0;
  return now;
}

void TerminfoPainter::Move(int row, int col) {
  if (row == row_ && col == col_) return;
  out_ += Parameters(strings_.cup, row, col);
  row_ = row, col_ = col;
}

void TerminfoPainter::Colour(bool foreground, TermColour colour) {
  if (colour.kind == TermColour::kRgb) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "\x1b[%d;2;%u;%u;%um", foreground ? 38 : 48, (colour.value >> 16) & 255,
                  (colour.value >> 8) & 255, colour.value & 255);
    out_ += buffer;
  } else if (colour.kind == TermColour::kIndex) {
    const int i = int(colour.value);
    const std::string& set = foreground ? strings_.setaf : strings_.setab;
    if (!strings_.directTerminfo && i < strings_.colours && !set.empty())
      out_ += Parameters(set, i);
    else if (i < 8)
      out_ += Sequence(foreground ? "\x1b[3%dm" : "\x1b[4%dm", i);
    else if (i < 16)
      out_ += Sequence(foreground ? "\x1b[9%dm" : "\x1b[10%dm", i - 8);
    else
      out_ += Sequence(foreground ? "\x1b[38;5;%dm" : "\x1b[48;5;%dm", i);
  }
  (foreground ? fg_ : bg_) = colour;
}

void TerminfoPainter::Style(const TermCell& cell) {
  // A blank shows no foreground: whichever is in use will do.
  const bool blank = cell.ch == U' ' && !cell.lineDrawing && !(cell.attrs & kUnderline);
  const bool toDefault = (!blank && cell.fg.kind == TermColour::kDefault && !(fg_ == cell.fg)) ||
                         (cell.bg.kind == TermColour::kDefault && !(bg_ == cell.bg));
  if (!styleKnown_ || cell.attrs != attrs_ || toDefault) {
    out_ += strings_.sgr0;  // also ends the line-drawing set
    lineDrawingOn_ = false;
    fg_ = bg_ = TermColour{};
    if (cell.attrs & kBold) out_ += strings_.bold;
    if (cell.attrs & kBlink) out_ += strings_.blink;
    if (cell.attrs & kUnderline) out_ += strings_.smul;
    attrs_ = cell.attrs;
    styleKnown_ = true;
  }
  if (!(cell.fg == fg_) && !blank) Colour(true, cell.fg);
  if (!(cell.bg == bg_)) Colour(false, cell.bg);
  if (cell.lineDrawing != lineDrawingOn_) {
    out_ += cell.lineDrawing ? strings_.smacs : strings_.rmacs;
    lineDrawingOn_ = cell.lineDrawing;
  }
}

void TerminfoPainter::Put(int row, int col, const TermCell& cell) {
  // Writing the last cell would scroll a terminal with automatic margins
  // that does not hold the line end back.
  if (strings_.autoMargins && !strings_.eatNewline && row == rows_ - 1 && col == columns_ - 1) return;
  Move(row, col);
  Style(cell);
  if (cell.lineDrawing && cell.ch < 128)
    out_.push_back(lineDrawing_[cell.ch]);
  else
    charset_.Append(out_, cell.ch);
  if (++col_ >= columns_) row_ = col_ = -1;  // the cursor waits at the margin, or wrapped
}

void TerminfoPainter::PlaceCursor(const CursorPlacement& cursor) {
  if (cursor.shape == CursorPlacement::kHidden) {
    if (cursorShape_ != CursorPlacement::kHidden) out_ += strings_.civis;
  } else {
    Move(cursor.row, cursor.col);
    if (cursorShape_ != cursor.shape) {
      if (cursorShape_ != CursorPlacement::kUnderscore) out_ += strings_.cnorm;
      if (cursor.shape == CursorPlacement::kBlock) out_ += strings_.cvvis;
    }
  }
  cursorShape_ = cursor.shape;
}

void TerminfoPainter::Graphic(int row, int col, std::string_view bytes) {
  if (row >= 0) Move(row, col);
  out_ += bytes;
  row_ = col_ = -1;
}

void TerminfoPainter::Flush() {
  if (out_.empty()) return;
  sink_(out_);
  out_.clear();
}

}  // namespace front
