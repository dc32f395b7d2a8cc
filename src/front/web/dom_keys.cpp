#include "front/web/dom_keys.h"

#include <array>
#include <utility>

#include "front/common/alt_keys.h"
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

// Alt and a key by where it sits (code: "KeyQ", "Digit1", "Minus"), whatever
// the layout types there, as a DOS keyboard gives it.
std::optional<pc::Key> AltOfCode(std::string_view code) {
  if (code.size() == 4 && code.substr(0, 3) == "Key") return AltKey(code[3]);
  if (code.size() == 6 && code.substr(0, 5) == "Digit") return AltKey(code[5]);
  if (code == "Minus") return AltKey('-');
  if (code == "Equal") return AltKey('=');
  return std::nullopt;
}
}  // namespace

std::optional<pc::Key> KeyFromDom(std::string_view key, std::string_view code, int modifiers) {
  if (key.size() == 2 && key[0] == 'F' && key[1] >= '1' && key[1] <= '9') return pc::keys::F(key[1] - '0');
  if (key.size() == 3 && key[0] == 'F' && key[1] == '1' && key[2] >= '0' && key[2] <= '2')
    return pc::keys::F(10 + (key[2] - '0'));
  for (const auto& [name, dos] : kNamedKeys)
    if (key == name) return (dos == pc::keys::kTab && (modifiers & kDomShift)) ? pc::Key::Extended(15) : dos;
  if (modifiers & kDomAlt) return AltOfCode(code);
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
