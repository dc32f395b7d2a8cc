#include "front/window/granted_size.h"

#ifdef DRAWSTAT_WINDOW_X11
#include <SDL_syswm.h>
#include <dlfcn.h>
#endif

#include "front/window/sdl_library.h"

namespace front {

namespace {
#ifdef DRAWSTAT_WINDOW_X11
using WindowAttributes = decltype(&::XGetWindowAttributes);

// Xlib's, from the copy SDL's X driver has loaded: the program itself is
// not linked with Xlib, so that runs without a window never map it.
WindowAttributes LoadedWindowAttributes() {
  static const WindowAttributes get = []() -> WindowAttributes {
    void* xlib = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
    return xlib ? reinterpret_cast<WindowAttributes>(dlsym(xlib, "XGetWindowAttributes")) : nullptr;
  }();
  return get;
}
#endif
}  // namespace

SDL_Point GrantedSize(SDL_Window* window) {
  SDL_Point size{0, 0};
  sdl::GetWindowSizeInPixels(window, &size.x, &size.y);
#ifdef DRAWSTAT_WINDOW_X11
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  XWindowAttributes attributes;
  if (sdl::GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11) {
    if (WindowAttributes get = LoadedWindowAttributes();
        get && get(info.info.x11.display, info.info.x11.window, &attributes))
      size = {attributes.width, attributes.height};
  }
#endif
  return size;
}

}  // namespace front
