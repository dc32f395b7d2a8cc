#pragma once
// The SDL calls that put a picture into the window: a texture of the
// picture's size, copied by a whole factor into the middle of the window.
// A few pictures of one screen are kept (the halves of its blinking), so
// that a blink only copies a texture that is there already.

#include <SDL.h>

#include <string>

#include "front/common/screen_dump.h"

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
  bool Holds(int slot) const { return textures_[slot] != nullptr; }
  // The screen has changed: the kept pictures are of no use any more.
  void Forget();
  // Shows the picture kept in `slot`.
  void Show(int slot);
  // Shows the last picture again (the window was uncovered or resized).
  void Redraw();
  // The whole window as it is drawn now, at the size of its pixels.
  Picture ReadBack();
  void ToggleFullScreen();
  SDL_Window* window() const { return window_; }

 private:
  void Draw();

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* textures_[kSlots] = {};
  int shown_ = -1;
};

}  // namespace front
