#pragma once
// SDL2, opened when a window is asked for and not before: a run in the
// terminal or headless maps none of the audio, X and Wayland libraries that
// SDL brings. The window calls SDL through these functions, typed from SDL's
// own declarations.

#include <SDL.h>

#include <string>

#include "front/common/shared_library.h"

struct SDL_SysWMinfo;

namespace front::sdl {

// The name SDL2 has been installed under since its first release.
inline SharedLibrary library{"libSDL2-2.0.so.0"};
inline LibraryFunction<decltype(::SDL_ClearQueuedAudio)> ClearQueuedAudio{library, "SDL_ClearQueuedAudio"};
inline LibraryFunction<decltype(::SDL_CloseAudioDevice)> CloseAudioDevice{library, "SDL_CloseAudioDevice"};
inline LibraryFunction<decltype(::SDL_ConvertPixels)> ConvertPixels{library, "SDL_ConvertPixels"};
inline LibraryFunction<decltype(::SDL_CreateRGBSurfaceWithFormatFrom)> CreateRGBSurfaceWithFormatFrom{
    library, "SDL_CreateRGBSurfaceWithFormatFrom"};
inline LibraryFunction<decltype(::SDL_CreateWindow)> CreateWindow{library, "SDL_CreateWindow"};
inline LibraryFunction<decltype(::SDL_DestroyWindow)> DestroyWindow{library, "SDL_DestroyWindow"};
inline LibraryFunction<decltype(::SDL_EventState)> EventState{library, "SDL_EventState"};
inline LibraryFunction<decltype(::SDL_FillRect)> FillRect{library, "SDL_FillRect"};
inline LibraryFunction<decltype(::SDL_FreeSurface)> FreeSurface{library, "SDL_FreeSurface"};
inline LibraryFunction<decltype(::SDL_GetCurrentVideoDriver)> GetCurrentVideoDriver{library,
                                                                                    "SDL_GetCurrentVideoDriver"};
inline LibraryFunction<decltype(::SDL_GetDisplayUsableBounds)> GetDisplayUsableBounds{library,
                                                                                      "SDL_GetDisplayUsableBounds"};
inline LibraryFunction<decltype(::SDL_GetError)> GetError{library, "SDL_GetError"};
inline LibraryFunction<decltype(::SDL_GetQueuedAudioSize)> GetQueuedAudioSize{library, "SDL_GetQueuedAudioSize"};
inline LibraryFunction<decltype(::SDL_GetWindowFlags)> GetWindowFlags{library, "SDL_GetWindowFlags"};
inline LibraryFunction<decltype(::SDL_GetWindowSizeInPixels)> GetWindowSizeInPixels{library,
                                                                                    "SDL_GetWindowSizeInPixels"};
inline LibraryFunction<decltype(::SDL_GetWindowSurface)> GetWindowSurface{library, "SDL_GetWindowSurface"};
inline LibraryFunction<decltype(::SDL_HasEvents)> HasEvents{library, "SDL_HasEvents"};
inline LibraryFunction<decltype(::SDL_Init)> Init{library, "SDL_Init"};
inline LibraryFunction<decltype(::SDL_InitSubSystem)> InitSubSystem{library, "SDL_InitSubSystem"};
inline LibraryFunction<decltype(::SDL_MapRGB)> MapRGB{library, "SDL_MapRGB"};
inline LibraryFunction<decltype(::SDL_OpenAudioDevice)> OpenAudioDevice{library, "SDL_OpenAudioDevice"};
inline LibraryFunction<decltype(::SDL_PauseAudioDevice)> PauseAudioDevice{library, "SDL_PauseAudioDevice"};
inline LibraryFunction<decltype(::SDL_PollEvent)> PollEvent{library, "SDL_PollEvent"};
inline LibraryFunction<decltype(::SDL_PumpEvents)> PumpEvents{library, "SDL_PumpEvents"};
inline LibraryFunction<decltype(::SDL_PushEvent)> PushEvent{library, "SDL_PushEvent"};
inline LibraryFunction<decltype(::SDL_QueueAudio)> QueueAudio{library, "SDL_QueueAudio"};
inline LibraryFunction<decltype(::SDL_Quit)> Quit{library, "SDL_Quit"};
inline LibraryFunction<decltype(::SDL_QuitSubSystem)> QuitSubSystem{library, "SDL_QuitSubSystem"};
inline LibraryFunction<decltype(::SDL_RegisterEvents)> RegisterEvents{library, "SDL_RegisterEvents"};
inline LibraryFunction<decltype(::SDL_SetHint)> SetHint{library, "SDL_SetHint"};
inline LibraryFunction<decltype(::SDL_SetWindowFullscreen)> SetWindowFullscreen{library, "SDL_SetWindowFullscreen"};
inline LibraryFunction<decltype(::SDL_SetWindowMinimumSize)> SetWindowMinimumSize{library, "SDL_SetWindowMinimumSize"};
inline LibraryFunction<decltype(::SDL_StartTextInput)> StartTextInput{library, "SDL_StartTextInput"};
inline LibraryFunction<decltype(::SDL_UpdateWindowSurface)> UpdateWindowSurface{library, "SDL_UpdateWindowSurface"};
inline LibraryFunction<decltype(::SDL_UpdateWindowSurfaceRects)> UpdateWindowSurfaceRects{
    library, "SDL_UpdateWindowSurfaceRects"};
inline LibraryFunction<decltype(::SDL_UpperBlitScaled)> UpperBlitScaled{library, "SDL_UpperBlitScaled"};
inline LibraryFunction<decltype(::SDL_WaitEvent)> WaitEvent{library, "SDL_WaitEvent"};
inline LibraryFunction<decltype(::SDL_WaitEventTimeout)> WaitEventTimeout{library, "SDL_WaitEventTimeout"};
// Declared by SDL_syswm.h, which would bring Xlib's macros to every user.
inline LibraryFunction<SDL_bool SDLCALL(SDL_Window*, SDL_SysWMinfo*)> GetWindowWMInfo{library, "SDL_GetWindowWMInfo"};

// Opens SDL2 and finds every function above; false, with what is missing
// in `error`, where it cannot. Once opened it stays open: the calls are
// cheap to repeat.
bool Load(std::string& error);

}  // namespace front::sdl
