// Keys in the window come from the system: typed text (any bytes an input
// method hands over) and key codes with modifiers must give DOS keys or none.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "front/window/sdl_keys.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size >= 6) {
    int32_t key;
    uint16_t mod;
    std::memcpy(&key, data, 4);
    std::memcpy(&mod, data + 4, 2);
    front::KeyFromSdl(key, mod);
    front::TogglesFullScreen(key, mod);
  }
  front::KeysFromText(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
