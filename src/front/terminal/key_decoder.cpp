#include "front/terminal/key_decoder.h"

#include <cstdlib>

#include "front/common/cp437.h"

namespace front {

namespace {
using pc::Key;
namespace keys = pc::keys;

constexpr char kEscByte = 27;
constexpr Key kShiftTab = Key::Extended(15);

// What the bytes at the front of the input make.
struct Step {
  enum Kind { kKey, kSkip, kIncomplete } kind;
  size_t length = 0;
  Key key{};
};

Step KeyStep(size_t length, Key key) { return {Step::kKey, length, key}; }
Step Skip(size_t length) { return {Step::kSkip, length, {}}; }
constexpr Step kIncomplete{Step::kIncomplete, 0, {}};

// ESC [ n ~ (and rxvt's ^ $ @ for the same keys with modifiers).
std::optional<Key> TildeKey(int n) {
  switch (n) {
    case 1:
    case 7: return keys::kHome;  // 1: Linux console, screen; 7: rxvt
    case 2: return keys::kIns;
    case 3: return keys::kDel;
    case 4:
    case 8: return keys::kEnd;
    case 5: return keys::kPgUp;
    case 6: return keys::kPgDn;
    case 11:
    case 12:
    case 13:
    case 14:
    case 15: return keys::F(n - 10);
    case 17:
    case 18:
    case 19:
    case 20:
    case 21: return keys::F(n - 11);
    case 23:
    case 24: return keys::F(n - 12);
    default: return std::nullopt;
  }
}

// Final letters shared by the CSI and SS3 forms.
std::optional<Key> LetterKey(char c) {
  switch (c) {
    case 'A': return keys::kUp;
    case 'B': return keys::kDown;
    case 'C': return keys::kRight;
    case 'D': return keys::kLeft;
    case 'H': return keys::kHome;
    case 'F': return keys::kEnd;
    case 'P': return keys::F(1);
    case 'Q': return keys::F(2);
    case 'R': return keys::F(3);
    case 'S': return keys::F(4);
    default: return std::nullopt;
  }
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

Step ParseCsi(std::string_view s) {
  if (s.size() < 3) return kIncomplete;
  if (s[2] == '[') {  // Linux console F1..F5: ESC [ [ A..E
    if (s.size() < 4) return kIncomplete;
    if (s[3] >= 'A' && s[3] <= 'E') return KeyStep(4, keys::F(s[3] - 'A' + 1));
    return Skip(4);
  }
  size_t i = 2;
  while (i < s.size() && s[i] >= 0x30 && s[i] <= 0x3F) ++i;                 // parameters
  while (i < s.size() && s[i] >= 0x20 && s[i] <= 0x2F && s[i] != '$') ++i;  // intermediates
  if (i == s.size()) return kIncomplete;
  const char final = s[i];
  if (final != '$' && (final < 0x40 || final > 0x7E)) return Skip(i);  // broken: drop what came so far
  int first = 0;
  for (size_t k = 2; k < i && IsDigit(s[k]); ++k) first = first * 10 + (s[k] - '0');
  std::optional<Key> key;
  if (final == '~' || final == '^' || final == '$' || final == '@')
    key = TildeKey(first);
  else if (final == 'Z')
    key = kShiftTab;
  else
    key = LetterKey(final);
  return key ? KeyStep(i + 1, *key) : Skip(i + 1);
}

Step ParseSs3(std::string_view s) {
  size_t i = 2;
  while (i < s.size() && IsDigit(s[i])) ++i;  // a modifier, in older xterms
  if (i >= s.size()) return kIncomplete;
  const char c = s[i];
  if (std::optional<Key> key = LetterKey(c)) return KeyStep(i + 1, *key);
  if (c == 'M') return KeyStep(i + 1, keys::kEnter);  // keypad Enter
  // The keypad in application mode: ESC O j..y are * + , - . / 0..9.
  static constexpr std::string_view kKeypad = "*+,-./0123456789";
  if (c >= 'j' && c <= 'y') return KeyStep(i + 1, Key::Char(uint8_t(kKeypad[c - 'j'])));
  return Skip(i + 1);
}

Step ParseUtf8(std::string_view s) {
  const auto lead = static_cast<unsigned char>(s[0]);
  const size_t need = lead >= 0xC2 && lead <= 0xDF   ? 2
                      : lead >= 0xE0 && lead <= 0xEF ? 3
                      : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                     : 0;
  if (need == 0) return Skip(1);
  for (size_t k = 1; k < need; ++k) {
    if (k >= s.size()) return kIncomplete;
    if ((static_cast<unsigned char>(s[k]) & 0xC0) != 0x80) return Skip(1);
  }
  size_t pos = 0;
  std::optional<char32_t> u = DecodeUtf8(s.substr(0, need), pos);
  if (!u) return Skip(1);
  if (std::optional<uint8_t> ch = UnicodeToCp437(*u); ch && *ch != 0) return KeyStep(pos, Key::Char(*ch));
  return Skip(pos);  // no such character on the PC
}

Step ParseOne(std::string_view s) {
  const auto b = static_cast<unsigned char>(s[0]);
  if (b == kEscByte) {
    if (s.size() == 1) return kIncomplete;
    if (s[1] == '[') return ParseCsi(s);
    if (s[1] == 'O') return ParseSs3(s);
    return KeyStep(1, keys::kEsc);  // Esc, then the next byte on its own
  }
  if (b == '\r' || b == '\n') return KeyStep(1, keys::kEnter);
  if (b == 127 || b == 8) return KeyStep(1, keys::kBackspace);
  if (b == 0) return Skip(1);
  if (b < 0x80) return KeyStep(1, Key::Char(b));
  return ParseUtf8(s);
}
}  // namespace

void KeyDecoder::Decode(bool force, std::vector<Key>& out) {
  while (!pending_.empty()) {
    Step step = ParseOne(pending_);
    if (step.kind == Step::kIncomplete) {
      if (!force) return;
      // Time is up: the first byte stands alone (an Esc key, or a broken character).
      if (pending_[0] == kEscByte) out.push_back(keys::kEsc);
      pending_.erase(0, 1);
      continue;
    }
    if (step.kind == Step::kKey) out.push_back(step.key);
    pending_.erase(0, step.length);
  }
}

std::vector<Key> KeyDecoder::Feed(std::string_view bytes, Time now) {
  std::vector<Key> out;
  if (!pending_.empty() && now >= lastInput_ + escapeDelay_) Decode(true, out);
  pending_.append(bytes);
  lastInput_ = now;
  Decode(false, out);
  return out;
}

std::vector<Key> KeyDecoder::Poll(Time now) {
  std::vector<Key> out;
  if (!pending_.empty() && now >= lastInput_ + escapeDelay_) Decode(true, out);
  return out;
}

std::optional<KeyDecoder::Time> KeyDecoder::deadline() const {
  if (pending_.empty()) return std::nullopt;
  return lastInput_ + escapeDelay_;
}

KeyDecoder::Time EscapeDelayFromEnvironment() {
  if (const char* text = std::getenv("ESCDELAY"); text && *text) {
    char* end = nullptr;
    const long ms = std::strtol(text, &end, 10);
    if (*end == '\0' && ms >= 0 && ms <= 10000) return KeyDecoder::Time(ms);
  }
  return KeyDecoder::Time(25);
}

}  // namespace front
