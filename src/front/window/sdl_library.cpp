#include "front/window/sdl_library.h"

namespace front::sdl {

bool Load(std::string& error) {
  if (library.Open(error)) return true;
  error = "cannot open a window: " + error;
  return false;
}

}  // namespace front::sdl
