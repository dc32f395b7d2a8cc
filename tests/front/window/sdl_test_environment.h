#pragma once
// The window tests run under SDL's offscreen video and dummy audio: no
// display and no sound card needed.

#include <cstdlib>

namespace window_test {

inline const bool kOffscreen = [] {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  return true;
}();

}  // namespace window_test
