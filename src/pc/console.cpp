#include "pc/console.h"

#include <algorithm>
#include <vector>

#include "pc/key.h"
#include "pc/keyboard.h"
#include "pc/speaker.h"
#include "pc/video.h"

namespace pc {

int Console::columns() const { return video_.columns(); }
int Console::rows() const { return video_.rows(); }

void Console::Follow() {
  if (modeSerial_ == video_.modeSerial()) return;
  // A new mode starts with the cursor home, the whole screen as region and
  // the mode's default colours.
  modeSerial_ = video_.modeSerial();
  row_ = col_ = 1;
  top_ = 1;
  bottom_ = rows();
  fg_ = video_.graphics() ? 15 : 7;
  bg_ = 0;
}

// With a wrap pending in 80 columns col_ is 81, and the video is given 80.
void Console::SyncCursor() { video_.SetCursorPosition(row_, std::min(col_, columns())); }

void Console::Locate(int row, int col) {
  steps_.Step();
  Follow();
  row_ = std::clamp(row, 1, rows());
  col_ = std::clamp(col, 1, columns());
  SyncCursor();
}

void Console::SetCursor(bool visible, int start, int end) {
  steps_.Step();
  Follow();
  video_.SetCursorShape(start, end);
  video_.SetCursorVisible(visible);
}

void Console::ShowCursor(bool visible) {
  steps_.Step();
  Follow();
  video_.SetCursorVisible(visible);
}

void Console::SetColour(int fg, int bg) {
  steps_.Step();
  Follow();
  fg_ = fg & 31;
  bg_ = bg & 15;
}

void Console::SetForeground(int fg) {
  steps_.Step();
  Follow();
  fg_ = fg & 31;
}

// On the region's bottom row the text scrolls and the row stays. Elsewhere the cursor just moves
// down, stopping at the last screen row without scrolling.
void Console::AdvanceRow() {
  if (row_ == bottom_) {
    video_.ScrollUp(top_, bottom_, fg_ & 15, bg_);
  } else if (row_ < rows()) {
    ++row_;
  }
}

void Console::PutChar(uint8_t ch) {
  if (ch == 7) {
    speaker_.Beep();
    return;
  }
  if (ch == 13 || ch == 10) {
    col_ = 1;
    AdvanceRow();
    return;
  }
  // The wrap waits for the next character, so a line that exactly fills the bottom row does not
  // scroll until more is printed.
  if (col_ > columns()) {
    col_ = 1;
    AdvanceRow();
  }
  if (video_.graphics()) {
    video_.WriteChar(row_, col_, ch, video_.mode() == VideoMode::kVga320 ? fg_ : fg_ & 15, bg_);
  } else {
    // Foreground 20 arrives here as colour 4 with blink on.
    video_.WriteChar(row_, col_, ch, fg_ & 15, bg_ & 7, fg_ >= 16);
  }
  ++col_;
}

void Console::Print(std::string_view text) {
  steps_.Step();
  Follow();
  for (char c : text) PutChar(uint8_t(c));
  SyncCursor();
}

void Console::PrintLine(std::string_view text) {
  Print(text);
  NewLine();
}

void Console::NewLine() {
  steps_.Step();
  Follow();
  col_ = 1;
  AdvanceRow();
  SyncCursor();
}

void Console::Tab(int col) {
  steps_.Step();
  Follow();
  col = std::clamp(col, 1, columns());
  if (col_ > col) {
    col_ = 1;
    AdvanceRow();
  }
  while (col_ < col) PutChar(' ');
  SyncCursor();
}

void Console::ClearScreen() {
  steps_.Step();
  Follow();
  video_.ClearRows(1, rows(), fg_ & 15, bg_);
  row_ = top_;
  col_ = 1;
  SyncCursor();
}

void Console::ClearRegion() {
  steps_.Step();
  Follow();
  video_.ClearRows(top_, bottom_, fg_ & 15, bg_);
  row_ = top_;
  col_ = 1;
  SyncCursor();
}

void Console::SetRegion(int top, int bottom) {
  steps_.Step();
  Follow();
  top_ = std::clamp(top, 1, rows());
  // A bottom above the top is raised to it: 10 to 5 becomes the single row 10.
  bottom_ = std::clamp(bottom, top_, rows());
  row_ = top_;
  col_ = 1;
  SyncCursor();
}

// Unlike SetRegion, leaves the cursor where it is.
void Console::LiftRegion() {
  steps_.Step();
  Follow();
  top_ = 1;
  bottom_ = rows();
}

void Console::ScrollRegion() {
  steps_.Step();
  Follow();
  video_.ScrollUp(top_, bottom_, fg_ & 15, bg_);
}

std::string Console::ReadLine(size_t maxLength) {
  steps_.Step();
  Follow();
  std::string text;
  struct Spot {
    int row, col;
  };
  std::vector<Spot> spots;  // where each typed character went
  const bool wasVisible = video_.cursor().visible;
  video_.SetCursorVisible(true);
  struct Typing {
    ScreenNotes& notes;
    explicit Typing(ScreenNotes& n) : notes(n) { notes.SetTyping(true); }
    ~Typing() { notes.SetTyping(false); }
  } typing(video_.notes());
  for (;;) {
    Key key = keyboard_.Wait();
    if (key.extended()) continue;
    if (key.ch == 13) break;
    if (key.ch == 8 || key.ch == 27) {
      size_t n = key.ch == 8 ? std::min<size_t>(1, text.size()) : text.size();
      for (; n > 0; --n) {
        Spot s = spots.back();
        spots.pop_back();
        text.pop_back();
        row_ = s.row, col_ = s.col;
        PutChar(' ');
        row_ = s.row, col_ = s.col;
      }
      SyncCursor();
      continue;
    }
    if (key.ch < 32 || text.size() >= maxLength) continue;
    if (col_ > columns()) {
      col_ = 1;
      AdvanceRow();
    }
    spots.push_back({row_, col_});
    text.push_back(char(key.ch));
    PutChar(key.ch);
    SyncCursor();
  }
  video_.SetCursorVisible(wasVisible);
  NewLine();
  return text;
}

// Zero counts as positive: 0 gives " 0 ", while -12 gives "-12 ".
std::string Console::FormatNumber(long value) {
  std::string digits = std::to_string(value < 0 ? -value : value);
  return (value < 0 ? "-" : " ") + digits + " ";
}

}  // namespace pc
