#include "front/terminal/input/key_decoder.h"

#include <algorithm>
#include <cstdlib>

#include "base/text.h"
#include "front/common/cp437.h"

namespace front {

namespace {
using pc::Key;
namespace keys = pc::keys;

constexpr char kEscByte = 27;
constexpr Key kShiftTab = Key::Extended(15);
// Keys take numbers of one or two digits; more than this many digits is no
// key (and no number to overflow).
constexpr size_t kMostDigits = 3;
// A control sequence this long is no key: it is dropped up to its final
// byte, but no further than as long again.
constexpr size_t kLongestSequence = 64;
// A string (a terminal's answer) longer than this, or one that stops coming
// for the escape delay, is over: what follows is keys again.
constexpr size_t kLongestString = 4096;

// What the bytes at the front of the input make.
struct Step {
  enum Kind {
    kKey,
    kSkip,
    kIncomplete,
    kSkipSequence,  // the bytes so far, and what follows up to a final byte
    kSkipString,    // the bytes so far, and what follows up to the string's end
  } kind;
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

bool IsParameter(char c) { return c >= 0x30 && c <= 0x3F; }
bool IsIntermediate(char c) { return c >= 0x20 && c <= 0x2F; }
bool IsFinal(char c) { return c >= 0x40 && c <= 0x7E; }

// The numbers of a CSI sequence's parameters ("1;5"), an empty one as 0;
// nothing when they are not plain numbers of at most kMostDigits digits
// (a private form, sub-parameters, a number too long).
std::optional<std::vector<int>> Numbers(std::string_view text) {
  std::vector<int> numbers{0};
  size_t digits = 0;
  for (char c : text) {
    if (c == ';') {
      numbers.push_back(0), digits = 0;
    } else if (base::IsDigit(c) && ++digits <= kMostDigits) {
      numbers.back() = numbers.back() * 10 + (c - '0');
    } else {
      return std::nullopt;
    }
  }
  return numbers;
}

// The key of ESC [ parameters final: the xterm forms (a number, then a
// modifier maybe; 1 and a modifier before a letter), rxvt's endings and
// Shift-Tab. Anything else is some other sequence, such as a terminal's
// reply to a query (ESC [ 24 ; 80 R is a cursor position, not F3).
std::optional<Key> CsiKey(std::string_view parameters, char final) {
  const std::optional<std::vector<int>> n = Numbers(parameters);
  if (!n || n->size() > 2) return std::nullopt;
  if (n->size() == 2 && ((*n)[1] < 2 || (*n)[1] > 16)) return std::nullopt;  // a modifier is 1 + the shift bits
  if (final == '~' || final == '^' || final == '$' || final == '@') return TildeKey(n->front());
  if (n->front() > 1) return std::nullopt;
  if (final == 'Z') return kShiftTab;
  return LetterKey(final);
}

// ESC [ parameters intermediates final. A private parameter (< = > ?) or an
// intermediate byte marks a reply or a report: no key, dropped whole. rxvt
// ends shifted keys with $, which is an intermediate byte: after digits
// alone it ends the sequence.
Step ParseCsi(std::string_view s) {
  if (s.size() < 3) return kIncomplete;
  if (s[2] == '[') {  // Linux console F1..F5: ESC [ [ A..E
    if (s.size() < 4) return kIncomplete;
    if (s[3] >= 'A' && s[3] <= 'E') return KeyStep(4, keys::F(s[3] - 'A' + 1));
    return Skip(4);
  }
  s = s.substr(0, kLongestSequence);
  size_t i = 2;
  while (i < s.size() && IsParameter(s[i])) ++i;
  const std::string_view parameters = s.substr(2, i - 2);
  const bool digitsOnly = parameters.find_first_not_of("0123456789") == std::string_view::npos;
  if (i < s.size() && s[i] == '$' && digitsOnly && !parameters.empty()) {
    const std::optional<Key> key = CsiKey(parameters, '$');
    return key ? KeyStep(i + 1, *key) : Skip(i + 1);
  }
  const size_t intermediates = i;
  while (i < s.size() && IsIntermediate(s[i])) ++i;
  if (i == s.size()) return s.size() == kLongestSequence ? Step{Step::kSkipSequence, i} : kIncomplete;
  if (!IsFinal(s[i])) return Skip(i);  // broken: drop what came so far
  const std::optional<Key> key = i == intermediates ? CsiKey(parameters, s[i]) : std::nullopt;
  return key ? KeyStep(i + 1, *key) : Skip(i + 1);
}

Step ParseSs3(std::string_view s) {
  s = s.substr(0, kLongestSequence);
  size_t i = 2;
  while (i < s.size() && base::IsDigit(s[i])) ++i;  // a modifier, in older xterms
  if (i == s.size()) return s.size() == kLongestSequence ? Step{Step::kSkipSequence, i} : kIncomplete;
  const char c = s[i];
  if (i - 2 > kMostDigits) return Skip(i + 1);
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
    // The strings terminals answer queries with: OSC (colours, titles), DCS
    // (versions, settings), APC (kitty graphics), PM and SOS.
    if (s[1] == ']' || s[1] == 'P' || s[1] == '_' || s[1] == '^' || s[1] == 'X') return {Step::kSkipString, 2};
    return KeyStep(1, keys::kEsc);  // Esc, then the next byte on its own
  }
  if (b == '\r' || b == '\n') return KeyStep(1, keys::kEnter);
  if (b == 127 || b == 8) return KeyStep(1, keys::kBackspace);
  if (b == 0) return Skip(1);
  if (b < 0x80) return KeyStep(1, Key::Char(b));
  return ParseUtf8(s);
}
}  // namespace

bool KeyDecoder::DropMore() {
  const size_t bound = dropping_ == Dropping::kString ? kLongestString : kLongestSequence;
  const size_t end = std::min(pending_.size(), bound - dropped_);
  size_t i = 0;
  bool ended = false;
  if (dropping_ == Dropping::kSequence) {
    // Up to the final byte; any other byte ends the sequence and counts on its own.
    for (; i < end && !ended; ++i) {
      const char c = pending_[i];
      if (IsParameter(c) || IsIntermediate(c)) continue;
      ended = true;
      if (!IsFinal(c)) break;
    }
  } else {
    // Up to BEL or ST (ESC and a backslash); CAN and SUB cancel a string, and an ESC
    // before anything else begins the next sequence.
    for (; i < end && !ended; ++i) {
      const char c = pending_[i];
      if (c != kEscByte) {
        ended = c == 7 || c == 0x18 || c == 0x1A;
        continue;
      }
      if (i + 1 == pending_.size()) break;  // the byte after it is still to come
      ended = true;
      if (pending_[i + 1] != '\\') break;
      ++i;
    }
  }
  pending_.erase(0, i);
  dropped_ += i;
  if (ended || dropped_ == bound) dropping_ = Dropping::kNone;
  return dropping_ == Dropping::kNone;
}

void KeyDecoder::Decode(bool force, std::vector<Key>& out) {
  while (!pending_.empty()) {
    if (dropping_ != Dropping::kNone) {
      if (!DropMore()) return;
      continue;
    }
    Step step = ParseOne(pending_);
    if (step.kind == Step::kIncomplete) {
      if (!force) return;
      // Time is up: the first byte stands alone (an Esc key, or a broken character).
      if (pending_[0] == kEscByte) out.push_back(keys::kEsc);
      pending_.erase(0, 1);
      continue;
    }
    if (step.kind == Step::kKey) out.push_back(step.key);
    if (step.kind == Step::kSkipSequence || step.kind == Step::kSkipString) {
      dropping_ = step.kind == Step::kSkipString ? Dropping::kString : Dropping::kSequence;
      dropped_ = 0;
    }
    pending_.erase(0, step.length);
  }
}

void KeyDecoder::Expire(Time now, std::vector<Key>& out) {
  if (now < lastInput_ + escapeDelay_) return;
  // A string or sequence that stopped coming is over; so is the ESC that
  // may have begun its end.
  if (dropping_ != Dropping::kNone) pending_.clear(), dropping_ = Dropping::kNone;
  Decode(true, out);
}

std::vector<Key> KeyDecoder::Feed(std::string_view bytes, Time now) {
  std::vector<Key> out;
  Expire(now, out);
  pending_.append(bytes);
  lastInput_ = now;
  Decode(false, out);
  return out;
}

std::vector<Key> KeyDecoder::Poll(Time now) {
  std::vector<Key> out;
  Expire(now, out);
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
