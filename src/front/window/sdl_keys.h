#pragma once
// The keys of SDL's keyboard events as DOS delivers them.

#include <SDL.h>

#include <optional>
#include <string_view>
#include <vector>

#include "pc/key.h"

namespace front {

// A key that is not a character: function keys, cursor keys, Esc, Enter,
// Backspace, Tab; the keypad's cursor keys when Num Lock is off; the left
// Alt and a letter, digit, - or = as DOS's Alt code (the text that SDL sends
// with it is then not typed). Nothing for the keys that type characters:
// those arrive as text.
std::optional<pc::Key> KeyFromSdl(SDL_Keycode key, uint16_t mod);
// Typed text as the characters of code page 437; the rest is dropped.
std::vector<pc::Key> KeysFromText(std::string_view utf8);
// Alt+Enter switches between the window and the full screen.
bool TogglesFullScreen(SDL_Keycode key, uint16_t mod);

}  // namespace front
