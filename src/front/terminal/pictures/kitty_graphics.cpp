#include "front/terminal/pictures/kitty_graphics.h"

#include <algorithm>
#include <cstdio>

namespace front {

namespace {
// The protocol's largest chunk of payload in one command.
constexpr size_t kChunk = 4096;
}  // namespace

std::string Base64(std::string_view bytes) {
  static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (size_t i = 0; i < bytes.size(); i += 3) {
    const size_t n = std::min<size_t>(3, bytes.size() - i);
    uint32_t v = uint32_t(uint8_t(bytes[i])) << 16;
    if (n > 1) v |= uint32_t(uint8_t(bytes[i + 1])) << 8;
    if (n > 2) v |= uint8_t(bytes[i + 2]);
    out += kDigits[(v >> 18) & 63];
    out += kDigits[(v >> 12) & 63];
    out += n > 1 ? kDigits[(v >> 6) & 63] : '=';
    out += n > 2 ? kDigits[v & 63] : '=';
  }
  return out;
}

std::string KittyShow(uint32_t id, const Picture& picture, int offsetX, int offsetY) {
  const std::string payload = Base64(EncodePng(picture));
  char keys[96];
  std::snprintf(keys, sizeof keys, "a=T,f=100,i=%u,p=1,q=2,C=1,X=%d,Y=%d,", id, offsetX, offsetY);
  std::string out;
  for (size_t at = 0; at < payload.size() || at == 0; at += kChunk) {
    const bool more = at + kChunk < payload.size();
    out += "\x1b_G";
    if (at == 0) out += keys;
    out += more ? "m=1;" : "m=0;";
    out.append(payload, at, kChunk);
    out += "\x1b\\";
  }
  return out;
}

std::string KittyDelete(uint32_t id) { return "\x1b_Ga=d,d=I,i=" + std::to_string(id) + ",q=2\x1b\\"; }

}  // namespace front
