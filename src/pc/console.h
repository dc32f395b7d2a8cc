#pragma once
// The print services: cursor, colours, printing with wrap and scrolling
// inside a text region, tab, number formatting and an echoed line input.

#include <cstdint>
#include <string>
#include <string_view>

#include "pc/step.h"

namespace pc {

class Video;
class Keyboard;
class Speaker;

class Console {
 public:
  Console(StepHook& steps, Video& video, Keyboard& keyboard, Speaker& speaker)
      : steps_(steps), video_(video), keyboard_(keyboard), speaker_(speaker) {}

  void Locate(int row, int col);
  int row() {
    Follow();
    return row_;
  }
  int col() {
    Follow();
    return col_ > columns() ? columns() : col_;
  }
  void SetCursor(bool visible, int start, int end);
  void ShowCursor(bool visible);

  // Foreground 0-15, +16 for blink (text modes); background 0-7 in text
  // modes, 0-15 in the 16-colour graphics modes.
  void SetColour(int fg, int bg);
  void SetForeground(int fg);
  int foreground() {
    Follow();
    return fg_;
  }
  int background() {
    Follow();
    return bg_;
  }

  void Print(std::string_view text);           // no line end
  void PrintLine(std::string_view text = {});  // with line end
  void NewLine();
  void Tab(int col);  // blanks up to col, on a new line if past it

  void ClearScreen();                   // whole screen; cursor to the top of the region
  void ClearRegion();                   // the rows of the region; cursor to its top
  void SetRegion(int top, int bottom);  // cursor to (top, 1)
  void LiftRegion();
  int regionTop() {
    Follow();
    return top_;
  }
  int regionBottom() {
    Follow();
    return bottom_;
  }
  void ScrollRegion();

  // A line typed with echo at the cursor, Backspace to correct, Enter to end.
  std::string ReadLine(size_t maxLength = 255);

  // A number as PRINT shows it: a blank (or minus), the digits, one blank.
  static std::string FormatNumber(long value);

 private:
  int columns() const;
  int rows() const;
  void Follow();  // picks up a mode switch made on the video
  void PutChar(uint8_t ch);
  void AdvanceRow();
  void SyncCursor();

  StepHook& steps_;
  Video& video_;
  Keyboard& keyboard_;
  Speaker& speaker_;
  int row_ = 1, col_ = 1;  // col_ may be one past the last column: the wrap is pending
  int fg_ = 7, bg_ = 0;
  int top_ = 1, bottom_ = 25;
  uint64_t modeSerial_ = 0;
};

}  // namespace pc
