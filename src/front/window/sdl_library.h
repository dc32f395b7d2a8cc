#pragma once
// SDL2, opened when a window is asked for and not before: a run in the
// terminal or headless maps none of the audio, X and Wayland libraries that
// SDL brings. The window calls SDL through these pointers, typed from SDL's
// own declarations.

#include <SDL.h>

#include <string>

struct SDL_SysWMinfo;

namespace front::sdl {

// clang-format off
#define DRAWSTAT_SDL_FUNCTIONS(X) \
  X(ClearQueuedAudio) \
  X(CloseAudioDevice) \
  X(ConvertPixels) \
  X(CreateRGBSurfaceWithFormatFrom) \
  X(CreateWindow) \
  X(DestroyWindow) \
  X(EventState) \
  X(FillRect) \
  X(FreeSurface) \
  X(GetCurrentVideoDriver) \
  X(GetDisplayUsableBounds) \
  X(GetError) \
  X(GetQueuedAudioSize) \
  X(GetWindowFlags) \
  X(GetWindowSizeInPixels) \
  X(GetWindowSurface) \
  X(Init) \
  X(InitSubSystem) \
  X(MapRGB) \
  X(OpenAudioDevice) \
  X(PauseAudioDevice) \
  X(PollEvent) \
  X(PushEvent) \
  X(QueueAudio) \
  X(Quit) \
  X(QuitSubSystem) \
  X(RegisterEvents) \
  X(SetHint) \
  X(SetWindowFullscreen) \
  X(SetWindowMinimumSize) \
  X(StartTextInput) \
  X(UpdateWindowSurface) \
  X(UpdateWindowSurfaceRects) \
  X(UpperBlitScaled) \
  X(WaitEvent) \
  X(WaitEventTimeout)
// clang-format on

#define DRAWSTAT_SDL_POINTER(name) inline decltype(&::SDL_##name) name = nullptr;
DRAWSTAT_SDL_FUNCTIONS(DRAWSTAT_SDL_POINTER)
#undef DRAWSTAT_SDL_POINTER
// Declared by SDL_syswm.h, which would bring Xlib's macros to every user.
inline SDL_bool(SDLCALL* GetWindowWMInfo)(SDL_Window*, SDL_SysWMinfo*) = nullptr;

// Opens SDL2 and finds every function above; false, with what is missing
// in `error`, where it cannot. Once opened it stays open: the calls are
// cheap to repeat.
bool Load(std::string& error);

}  // namespace front::sdl
