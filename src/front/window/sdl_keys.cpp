#include "front/window/sdl_keys.h"

#include "front/common/alt_keys.h"
#include "front/common/cp437.h"

namespace front {

namespace {
std::optional<pc::Key> KeypadCursorKey(SDL_Keycode key) {
  switch (key) {
    case SDLK_KP_8: return pc::keys::kUp;
    case SDLK_KP_2: return pc::keys::kDown;
    case SDLK_KP_4: return pc::keys::kLeft;
    case SDLK_KP_6: return pc::keys::kRight;
    case SDLK_KP_7: return pc::keys::kHome;
    case SDLK_KP_1: return pc::keys::kEnd;
    case SDLK_KP_9: return pc::keys::kPgUp;
    case SDLK_KP_3: return pc::keys::kPgDn;
    case SDLK_KP_0: return pc::keys::kIns;
    case SDLK_KP_PERIOD: return pc::keys::kDel;
    default: return std::nullopt;
  }
}
}  // namespace

std::optional<pc::Key> KeyFromSdl(SDL_Keycode key, uint16_t mod) {
  if (key >= SDLK_F1 && key <= SDLK_F12) return pc::keys::F(int(key - SDLK_F1) + 1);
  switch (key) {
    case SDLK_UP: return pc::keys::kUp;
    case SDLK_DOWN: return pc::keys::kDown;
    case SDLK_LEFT: return pc::keys::kLeft;
    case SDLK_RIGHT: return pc::keys::kRight;
    case SDLK_PAGEUP: return pc::keys::kPgUp;
    case SDLK_PAGEDOWN: return pc::keys::kPgDn;
    case SDLK_HOME: return pc::keys::kHome;
    case SDLK_END: return pc::keys::kEnd;
    case SDLK_INSERT: return pc::keys::kIns;
    case SDLK_DELETE: return pc::keys::kDel;
    case SDLK_ESCAPE: return pc::keys::kEsc;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      if (TogglesFullScreen(key, mod)) return std::nullopt;
      return pc::keys::kEnter;
    case SDLK_BACKSPACE: return pc::keys::kBackspace;
    case SDLK_TAB: return (mod & KMOD_SHIFT) ? pc::Key::Extended(15) : pc::keys::kTab;  // Shift+Tab: back tab
    default: break;
  }
  // The left Alt and a key that types a letter, a digit, - or =: DOS's Alt
  // code (the right one is AltGr on many layouts, which types characters).
  if ((mod & KMOD_LALT) && !(mod & (KMOD_CTRL | KMOD_RALT)) && key > 0 && key < 128)
    if (std::optional<pc::Key> alt = AltKey(char(key))) return alt;
  if (!(mod & KMOD_NUM)) return KeypadCursorKey(key);
  return std::nullopt;
}

std::vector<pc::Key> KeysFromText(std::string_view utf8) {
  std::vector<pc::Key> keys;
  for (size_t pos = 0; pos < utf8.size();) {
    const size_t before = pos;
    std::optional<char32_t> u = DecodeUtf8(utf8, pos);
    if (pos == before) ++pos;  // never stall on a bad byte
    // Control characters are left out: Enter, Tab, Backspace and Esc come through KeyFromSdl.
    if (!u || *u < 32 || *u == 127) continue;
    if (std::optional<uint8_t> c = UnicodeToCp437(*u); c && *c != 0) keys.push_back(pc::Key::Char(*c));
  }
  return keys;
}

bool TogglesFullScreen(SDL_Keycode key, uint16_t mod) {
  return (key == SDLK_RETURN || key == SDLK_KP_ENTER) && (mod & KMOD_ALT);
}

}  // namespace front
