#pragma once
// A key as DOS delivers it: one character, or character 0 and a scan code.

#include <cstdint>
#include <string>

namespace pc {

struct Key {
  uint8_t ch = 0;
  uint8_t scan = 0;  // only for extended keys (ch == 0)

  static constexpr Key Char(uint8_t c) { return Key{c, 0}; }
  static constexpr Key Extended(uint8_t s) { return Key{0, s}; }
  constexpr bool extended() const { return ch == 0; }
  constexpr bool operator==(const Key&) const = default;
  // One character, or two (character 0 and the scan code), as INKEY$ gives it.
  std::string Text() const { return extended() ? std::string{'\0', char(scan)} : std::string(1, char(ch)); }
};

namespace keys {
inline constexpr Key kEsc = Key::Char(27);
inline constexpr Key kEnter = Key::Char(13);
inline constexpr Key kTab = Key::Char(9);
inline constexpr Key kBackspace = Key::Char(8);
inline constexpr Key kSpace = Key::Char(32);
inline constexpr Key kF1 = Key::Extended(59);
inline constexpr Key F(int n) { return Key::Extended(uint8_t(n <= 10 ? 58 + n : (n == 11 ? 133 : 134))); }
inline constexpr Key kHome = Key::Extended(71);
inline constexpr Key kUp = Key::Extended(72);
inline constexpr Key kPgUp = Key::Extended(73);
inline constexpr Key kLeft = Key::Extended(75);
inline constexpr Key kRight = Key::Extended(77);
inline constexpr Key kEnd = Key::Extended(79);
inline constexpr Key kDown = Key::Extended(80);
inline constexpr Key kPgDn = Key::Extended(81);
inline constexpr Key kIns = Key::Extended(82);
inline constexpr Key kDel = Key::Extended(83);
}  // namespace keys

}  // namespace pc
