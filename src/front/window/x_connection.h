#pragma once
// The descriptor of the window's connection to its X server, for the
// window's own wait (see event_wait.h); -1 where the window is not on X or
// the program was built without Xlib's headers.

#include <SDL.h>

namespace front {

int XConnection(SDL_Window* window);

}  // namespace front
