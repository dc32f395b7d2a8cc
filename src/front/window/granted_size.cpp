#include "front/window/granted_size.h"

#ifdef DRAWSTAT_WINDOW_X11
#include <SDL_syswm.h>
#endif

namespace front {

SDL_Point GrantedSize(SDL_Window* window) {
  SDL_Point size{0, 0};
  SDL_GetWindowSizeInPixels(window, &size.x, &size.y);
#ifdef DRAWSTAT_WINDOW_X11
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  XWindowAttributes attributes;
  if (SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11 &&
      XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes))
    size = {attributes.width, attributes.height};
#endif
  return size;
}

}  // namespace front
