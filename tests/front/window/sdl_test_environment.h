#pragma once
// The window tests run under SDL's offscreen video and dummy audio: no
// display and no sound card needed.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "front/window/sdl_library.h"

namespace window_test {

inline const bool kOffscreen = [] {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  return true;
}();

// SDL opened for the front end's calls, as opening a window does.
inline ::testing::AssertionResult SdlLoaded() {
  std::string error;
  if (front::sdl::Load(error)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << error;
}

}  // namespace window_test
