#pragma once
// The SDL calls that put a picture into the window: straight into the
// window's own pixels, scaled by a whole factor into its middle. A few
// pictures of one screen are kept (the halves of its blinking), and only
// the part that differs from the picture shown before is drawn and sent,
// so that a blink of the cursor costs one cell, however large the window.

#include <SDL.h>

#include <string>

#include "front/common/screen_dump.h"
#include "front/window/window_layout.h"

namespace front {

class WindowPainter {
 public:
  WindowPainter() = default;
  ~WindowPainter();
  WindowPainter(const WindowPainter&) = delete;
  WindowPainter& operator=(const WindowPainter&) = delete;

  // Opens the window at `scale` times the text screen; false with a message.
  bool Open(int scale, std::string& error);
  void Close();
  bool isOpen() const { return window_ != nullptr; }

  static constexpr int kSlots = 4;
  // Keeps a picture at the monitor's size (see ToDisplay) in `slot`.
  void Keep(int slot, const Picture& display);
  bool Holds(int slot) const { return kept_[slot].width > 0; }
  // The screen has changed: the kept pictures are of no use any more.
  void Forget();
  // Shows the picture kept in `slot`.
  void Show(int slot);
  // Draws the whole window again (it was uncovered or resized).
  void Redraw();
  // The window has another size than when it was drawn.
  bool Stale() const;
  // The whole window as it is drawn now, at the size of its pixels.
  Picture ReadBack();
  void ToggleFullScreen();
  // Where the picture shown is among the window's pixels; empty before the first.
  Rect placed() const { return shown_ >= 0 ? Place(kept_[shown_]) : Rect{}; }
  SDL_Window* window() const { return window_; }

 private:
  // Draws the part of the shown picture within `part` (picture pixels), or
  // all of it and the black around it; false when the window has no pixels.
  bool Draw(const SDL_Rect* part);
  // Where the picture goes among the window's pixels.
  Rect Place(const Picture& picture) const;

  SDL_Window* window_ = nullptr;
  Picture kept_[kSlots];
  int shown_ = -1;
  Picture onScreen_;             // what the window's pixels hold, to find what differs
  int drawnW_ = 0, drawnH_ = 0;  // the size of SDL's pixels when last drawn whole
  int shownW_ = 0, shownH_ = 0;  // the part of them the window shows
};

}  // namespace front
