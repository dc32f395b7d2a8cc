#include "front/window/sdl_library.h"

#include <dlfcn.h>

namespace front::sdl {

namespace {
// The name SDL2 has been installed under since its first release.
constexpr const char* kLibrary = "libSDL2-2.0.so.0";
}  // namespace

bool Load(std::string& error) {
  static bool loaded = false;
  if (loaded) return true;
  void* library = dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    const char* why = dlerror();
    error = std::string("cannot open a window: ") + (why ? why : kLibrary);
    return false;
  }
  const char* missing = nullptr;
#define DRAWSTAT_SDL_FIND(name)                                          \
  name = reinterpret_cast<decltype(name)>(dlsym(library, "SDL_" #name)); \
  if (!name && !missing) missing = "SDL_" #name;
  DRAWSTAT_SDL_FUNCTIONS(DRAWSTAT_SDL_FIND)
  DRAWSTAT_SDL_FIND(GetWindowWMInfo)
#undef DRAWSTAT_SDL_FIND
  if (missing) {
    error = std::string("cannot open a window: ") + kLibrary + " has no " + missing + " (SDL 2.26 or later is needed)";
#define DRAWSTAT_SDL_FORGET(name) name = nullptr;
    DRAWSTAT_SDL_FUNCTIONS(DRAWSTAT_SDL_FORGET)
    DRAWSTAT_SDL_FORGET(GetWindowWMInfo)
#undef DRAWSTAT_SDL_FORGET
    dlclose(library);
    return false;
  }
  loaded = true;
  return true;
}

}  // namespace front::sdl
