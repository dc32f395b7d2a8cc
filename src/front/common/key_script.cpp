/*
 * Translates between key script text and keys, with one name table serving both directions.
 * ParseKeyScript walks the script from left to right, handing braced names to Lookup and decoding
 * other characters from UTF-8 to code page 437; KeyScriptName does the reverse for one key. Errors
 * come back as the string alternative of the result, and the keys parsed before the error are
 * dropped.
 */
#include "front/common/key_script.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "front/common/cp437.h"

namespace front {

namespace {
struct Named {
  const char* name;
  pc::Key key;
};

// Names must be in lower case here, because Lookup lowers what it is given before comparing.
constexpr Named kNames[] = {
    {"esc", pc::keys::kEsc},   {"enter", pc::keys::kEnter},
    {"tab", pc::keys::kTab},   {"backspace", pc::keys::kBackspace},
    {"up", pc::keys::kUp},     {"down", pc::keys::kDown},
    {"left", pc::keys::kLeft}, {"right", pc::keys::kRight},
    {"pgup", pc::keys::kPgUp}, {"pgdn", pc::keys::kPgDn},
    {"home", pc::keys::kHome}, {"end", pc::keys::kEnd},
    {"ins", pc::keys::kIns},   {"del", pc::keys::kDel},
    {"{", pc::Key::Char('{')},
};

std::string Lower(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return out;
}

// Leaves the key untouched when it returns false.
bool Lookup(std::string_view name, pc::Key& key) {
  const std::string lower = Lower(name);
  for (const Named& n : kNames) {
    if (lower == n.name) {
      key = n.key;
      return true;
    }
  }
  // F1 to F10: one or two digits, read digit by digit, so that no number
  // can be out of range and nothing can throw.
  if (lower.size() >= 2 && lower.size() <= 3 && lower[0] == 'f' &&
      std::all_of(lower.begin() + 1, lower.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    int n = 0;
    // "f10" gives 1, then 10. "f0" and "f11" get this far and fail the range check below.
    for (char c : lower.substr(1)) n = n * 10 + (c - '0');
    if (n >= 1 && n <= 10) {
      key = pc::keys::F(n);
      return true;
    }
  }
  return false;
}
}  // namespace

std::string KeyScriptName(pc::Key key) {
  for (const Named& n : kNames) {
    if (n.key != key) continue;
    std::string name = n.name;
    // The table's lower-case names get their capitals back: "pgup" becomes "Pgup" here and "PgUp"
    // on the next line.
    if (name != "{") name[0] = char(std::toupper(static_cast<unsigned char>(name[0])));
    if (name == "Pgup") name = "PgUp";
    if (name == "Pgdn") name = "PgDn";
    return "{" + name + "}";
  }
  for (int f = 1; f <= 10; ++f)
    if (key == pc::keys::F(f)) return "{F" + std::to_string(f) + "}";
  // For display only: ParseKeyScript refuses "{scan 94}" as an unknown name.
  if (key.extended()) return "{scan " + std::to_string(key.scan) + "}";
  std::string text;
  AppendUtf8(text, Cp437ToUnicode(key.ch));
  return text;
}

std::variant<std::deque<pc::Key>, std::string> ParseKeyScript(std::string_view script) {
  std::deque<pc::Key> keys;
  size_t pos = 0;
  while (pos < script.size()) {
    if (script[pos] == '{') {
      // "{{}" is a literal brace; otherwise the name runs to the next "}".
      size_t close = script.substr(pos + 1, 1) == "{" ? script.find('}', pos + 2) : script.find('}', pos + 1);
      if (close == std::string_view::npos)
        return "unterminated key name in --keys at \"" + std::string(script.substr(pos)) + "\"";
      // For "{{}" at position 0 the closing brace is found at 2, so the name is "{", which the
      // table holds as a key.
      std::string_view name = script.substr(pos + 1, close - pos - 1);
      pc::Key key;
      if (!Lookup(name, key)) return "unknown key name {" + std::string(name) + "} in --keys";
      keys.push_back(key);
      pos = close + 1;
      continue;
    }
    // Moves pos past the character, so the loop advances here without a step of its own.
    std::optional<char32_t> u = DecodeUtf8(script, pos);
    if (!u) return "--keys is not valid UTF-8";
    std::optional<uint8_t> ch = UnicodeToCp437(*u);
    if (!ch || *ch == 0) return "a character of --keys has no key on this keyboard";
    keys.push_back(pc::Key::Char(*ch));
  }
  return keys;
}

}  // namespace front
