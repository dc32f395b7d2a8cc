#pragma once
// The size of the window as the window system has it, in pixels. SDL's own
// figure can differ after a switch to the full screen and back: on X
// without a window manager nobody resizes the window, while SDL takes it
// to be as large as the screen.

#include <SDL.h>

namespace front {

SDL_Point GrantedSize(SDL_Window* window);

}  // namespace front
