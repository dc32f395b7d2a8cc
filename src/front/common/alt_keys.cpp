#include "front/common/alt_keys.h"

#include <string_view>

namespace front {

std::optional<pc::Key> AltKey(char c) {
  constexpr std::string_view kRows[] = {"qwertyuiop", "asdfghjkl", "zxcvbnm"};
  constexpr int kRowStart[] = {16, 30, 44};
  if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  for (int row = 0; row < 3; ++row)
    if (const size_t at = kRows[row].find(c); at != std::string_view::npos)
      return pc::Key::Extended(uint8_t(kRowStart[row] + int(at)));
  if (c >= '1' && c <= '9') return pc::Key::Extended(uint8_t(120 + (c - '1')));
  if (c == '0') return pc::Key::Extended(129);
  if (c == '-') return pc::Key::Extended(130);
  if (c == '=') return pc::Key::Extended(131);
  return std::nullopt;
}

}  // namespace front
