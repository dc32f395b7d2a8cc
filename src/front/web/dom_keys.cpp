#include "front/web/dom_keys.h"

#include <array>
#include <utility>

#include "front/common/cp437.h"

namespace front {

namespace {
constexpr std::array<std::pair<std::string_view, pc::Key>, 14> kNamedKeys{{
    {"ArrowUp", pc::keys::kUp},
    {"ArrowDown", pc::keys::kDown},
    {"ArrowLeft", pc::keys::kLeft},
    {"ArrowRight", pc::keys::kRight},
    {"PageUp", pc::keys::kPgUp},
    {"PageDown", pc::keys::kPgDn},
    {"Home", pc::keys::kHome},
    {"End", pc::keys::kEnd},
    {"Insert", pc::keys::kIns},
    {"Delete", pc::keys::kDel},
    {"Escape", pc::keys::kEsc},
    {"Enter", pc::keys::kEnter},
    {"Backspace", pc::keys::kBackspace},
    {"Tab", pc::keys::kTab},
}};

// The scan codes DOS gives with Alt: the letters by their rows on the
// keyboard, the digits 1 to 0 from 120.
std::optional<pc::Key> AltKey(std::string_view code) {
  constexpr std::string_view kRows[] = {"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
  constexpr int kRowStart[] = {16, 30, 44};
  if (code.size() == 4 && code.substr(0, 3) == "Key") {
    for (int row = 0; row < 3; ++row)
      if (const size_t at = kRows[row].find(code[3]); at != std::string_view::npos)
        return pc::Key::Extended(uint8_t(kRowStart[row] + int(at)));
  }
  if (code.size() == 6 && code.substr(0, 5) == "Digit" && code[5] >= '0' && code[5] <= '9')
    return pc::Key::Extended(uint8_t(code[5] == '0' ? 129 : 119 + (code[5] - '0')));
  return std::nullopt;
}
}  // namespace

std::optional<pc::Key> KeyFromDom(std::string_view key, std::string_view code, int modifiers) {
  if (key.size() == 2 && key[0] == 'F' && key[1] >= '1' && key[1] <= '9') return pc::keys::F(key[1] - '0');
  if (key.size() == 3 && key[0] == 'F' && key[1] == '1' && key[2] >= '0' && key[2] <= '2')
    return pc::keys::F(10 + (key[2] - '0'));
  for (const auto& [name, dos] : kNamedKeys)
    if (key == name) return (dos == pc::keys::kTab && (modifiers & kDomShift)) ? pc::Key::Extended(15) : dos;
  if (modifiers & kDomAlt) return AltKey(code);
  if (modifiers & (kDomCtrl | kDomMeta)) return std::nullopt;
  // A key that types one character.
  size_t pos = 0;
  const std::optional<char32_t> u = DecodeUtf8(key, pos);
  if (!u || pos != key.size() || *u < 32 || *u == 127) return std::nullopt;
  if (const std::optional<uint8_t> c = UnicodeToCp437(*u); c && *c != 0) return pc::Key::Char(*c);
  return std::nullopt;
}

std::optional<std::string> DomKeyOf(pc::Key key) {
  for (const auto& [name, dos] : kNamedKeys)
    if (key == dos) return std::string(name);
  for (int n = 1; n <= 12; ++n)
    if (key == pc::keys::F(n)) return "F" + std::to_string(n);
  if (key.extended() || key.ch < 32 || key.ch == 127) return std::nullopt;
  std::string text;
  AppendUtf8(text, Cp437ToUnicode(key.ch));
  return text;
}

}  // namespace front
