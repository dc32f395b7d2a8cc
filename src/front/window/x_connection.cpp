#include "front/window/x_connection.h"

#ifdef DRAWSTAT_WINDOW_X11
#include <SDL_syswm.h>
#endif

#include "front/window/sdl_library.h"

namespace front {

int XConnection(SDL_Window* window) {
#ifdef DRAWSTAT_WINDOW_X11
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  // ConnectionNumber reads the Display: nothing of Xlib is called.
  if (window && sdl::GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11)
    return ConnectionNumber(info.info.x11.display);
#else
  (void)window;
#endif
  return -1;
}

}  // namespace front
