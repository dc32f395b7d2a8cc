#include "front/window/sdl_library.h"

#include "front/common/shared_library.h"

namespace front::sdl {

bool Load(std::string& error) {
  static bool loaded = false;
  if (loaded) return true;
#define DRAWSTAT_SDL_ENTRY(name) {"SDL_" #name, reinterpret_cast<void**>(&name)},
  static const LibraryFunction functions[] = {DRAWSTAT_SDL_FUNCTIONS(DRAWSTAT_SDL_ENTRY)
                                                  DRAWSTAT_SDL_ENTRY(GetWindowWMInfo)};
#undef DRAWSTAT_SDL_ENTRY
  // The name SDL2 has been installed under since its first release.
  if (!OpenLibrary("libSDL2-2.0.so.0", functions, error)) {
    error = "cannot open a window: " + error;
    return false;
  }
  loaded = true;
  return true;
}

}  // namespace front::sdl
