#include "front/terminal/input/key_decoder.h"

#include <algorithm>
#include <cstdlib>

#include "base/text.h"
#include "front/common/alt_keys.h"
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
// byte without being kept.
constexpr size_t kLongestSequence = 64;

// What the bytes at the front of the input make.
struct Step {
  enum Kind {
    kKey,
    kSkip,
    kShortWait,     // unfinished: what `length` bytes and `key` are once the escape delay passes
    kLongWait,      // an unfinished control sequence: dropped if the reply pause passes
    kSkipSequence,  // the bytes so far, and what follows up to a final byte
    kSkipString,    // the bytes so far, and what follows up to the string's end
    kSkipString8,   // the same, begun by an 8-bit introducer
  } kind;
  size_t length = 0;
  std::optional<Key> key;
};

Step KeyStep(size_t length, std::optional<Key> key) {
  return key ? Step{Step::kKey, length, key} : Step{Step::kSkip, length, {}};
}
Step Skip(size_t length) { return {Step::kSkip, length, {}}; }
Step ShortWait(size_t length, std::optional<Key> key = {}) { return {Step::kShortWait, length, key}; }
constexpr Step kLongWait{Step::kLongWait, 0, {}};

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

// CSI parameters intermediates final, the CSI at s[0, start). A private
// parameter (< = > ?) or an intermediate byte marks a reply or a report: no
// key, dropped whole. rxvt ends shifted keys with $, which is an
// intermediate byte: after digits alone it ends the sequence.
Step ParseCsi(std::string_view s, size_t start) {
  if (s.size() <= start) return kLongWait;
  if (s[start] == '[') {  // Linux console F1..F5: ESC [ [ A..E
    if (s.size() <= start + 1) return kLongWait;
    if (s[start + 1] >= 'A' && s[start + 1] <= 'E') return KeyStep(start + 2, keys::F(s[start + 1] - 'A' + 1));
    return Skip(start + 2);
  }
  s = s.substr(0, kLongestSequence);
  size_t i = start;
  while (i < s.size() && IsParameter(s[i])) ++i;
  const std::string_view parameters = s.substr(start, i - start);
  const bool digitsOnly = parameters.find_first_not_of("0123456789") == std::string_view::npos;
  if (i < s.size() && s[i] == '$' && digitsOnly && !parameters.empty()) return KeyStep(i + 1, CsiKey(parameters, '$'));
  const size_t intermediates = i;
  while (i < s.size() && IsIntermediate(s[i])) ++i;
  // Too long to be a key: whatever it is, it is dropped up to its end.
  if (i == s.size()) return s.size() == kLongestSequence ? Step{Step::kSkipSequence, i, {}} : kLongWait;
  if (!IsFinal(s[i])) return Skip(i);  // broken: drop what came so far
  return KeyStep(i + 1, i == intermediates ? CsiKey(parameters, s[i]) : std::nullopt);
}

// SS3 and a letter, the SS3 at s[0, start). ESC O alone, once the escape
// delay passes, is Alt and O.
Step ParseSs3(std::string_view s, size_t start) {
  if (s.size() == start) return start == 2 ? ShortWait(2, AltKey('O')) : ShortWait(1);
  s = s.substr(0, kLongestSequence);
  size_t i = start;
  while (i < s.size() && base::IsDigit(s[i])) ++i;  // a modifier, in older xterms
  if (i == s.size()) return s.size() == kLongestSequence ? Step{Step::kSkipSequence, i, {}} : kLongWait;
  const char c = s[i];
  if (i - start > kMostDigits) return Skip(i + 1);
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
    if (k >= s.size()) return ShortWait(1);
    if ((static_cast<unsigned char>(s[k]) & 0xC0) != 0x80) return Skip(1);
  }
  size_t pos = 0;
  std::optional<char32_t> u = DecodeUtf8(s.substr(0, need), pos);
  if (!u) return Skip(1);
  std::optional<uint8_t> ch = UnicodeToCp437(*u);
  return KeyStep(pos,
                 ch && *ch != 0 ? std::optional(Key::Char(*ch)) : std::nullopt);  // none: no such character on the PC
}

// The strings terminals answer queries with, by the byte after ESC: OSC
// (colours, titles), DCS (versions, settings), APC (kitty graphics), PM, SOS.
bool IsStringIntroducer(char c) { return c == ']' || c == 'P' || c == '_' || c == '^' || c == 'X'; }

Step ParseOne(std::string_view s) {
  const auto b = static_cast<unsigned char>(s[0]);
  if (b == kEscByte) {
    if (s.size() == 1) return ShortWait(1, keys::kEsc);
    const char next = s[1];
    if (next == '[') return ParseCsi(s, 2);
    if (next == 'O') return ParseSs3(s, 2);
    if (IsStringIntroducer(next)) return {Step::kSkipString, 2, {}};
    if (next >= 0x20 && next < 0x7F) return KeyStep(2, AltKey(next));  // Alt as a prefix
    return KeyStep(1, keys::kEsc);                                     // Esc, then the next byte on its own
  }
  if (b == '\r' || b == '\n') return KeyStep(1, keys::kEnter);
  if (b == 127 || b == 8) return KeyStep(1, keys::kBackspace);
  if (b == 0) return Skip(1);
  if (b < 0x80) return KeyStep(1, Key::Char(b));
  // The 8-bit forms of CSI, SS3, OSC, DCS, SOS, PM and APC: never the start
  // of a UTF-8 character.
  if (b == 0x9b) return ParseCsi(s, 1);
  if (b == 0x8f) return ParseSs3(s, 1);
  if (b == 0x9d || b == 0x90 || b == 0x98 || b == 0x9e || b == 0x9f) return {Step::kSkipString8, 1, {}};
  return ParseUtf8(s);
}
}  // namespace

bool KeyDecoder::DropMore() {
  size_t i = 0;
  bool ended = false;
  if (dropping_ == Dropping::kSequence) {
    // Up to the final byte; any other byte ends the sequence and counts on its own.
    for (; i < pending_.size() && !ended; ++i) {
      const char c = pending_[i];
      if (IsParameter(c) || IsIntermediate(c)) continue;
      ended = true;
      if (!IsFinal(c)) break;
    }
  } else {
    // Up to BEL or ST (ESC and a backslash; 0x9c after an 8-bit introducer);
    // CAN and SUB cancel a string, and an ESC before anything else begins
    // the next sequence.
    for (; i < pending_.size() && !ended; ++i) {
      const char c = pending_[i];
      if (c != kEscByte) {
        ended = c == 7 || c == 0x18 || c == 0x1A || (dropping_ == Dropping::kString8 && uint8_t(c) == 0x9c);
        continue;
      }
      if (i + 1 == pending_.size()) break;  // the byte after it is still to come
      ended = true;
      if (pending_[i + 1] != '\\') break;
      ++i;
    }
  }
  pending_.erase(0, i);
  if (ended) dropping_ = Dropping::kNone;
  return ended;
}

void KeyDecoder::Decode(bool escapeDelayPassed, bool replyPausePassed, std::vector<Key>& out) {
  wait_ = Wait::kNothing;
  while (!pending_.empty()) {
    if (dropping_ != Dropping::kNone) {
      if (DropMore()) continue;
      if (!pending_.empty()) wait_ = Wait::kReplyPause;  // an ESC that may begin ST
      return;
    }
    const Step step = ParseOne(pending_);
    switch (step.kind) {
      case Step::kShortWait:
        if (!escapeDelayPassed) {
          wait_ = Wait::kEscapeDelay;
          return;
        }
        if (step.key) out.push_back(*step.key);
        if (step.key == keys::kEsc) lateEsc_ = lastInput_;
        pending_.erase(0, step.length);
        continue;
      case Step::kLongWait:
        if (!replyPausePassed) {
          wait_ = Wait::kReplyPause;
          return;
        }
        pending_.clear();  // it stopped coming: all that is held back is of it
        continue;
      case Step::kKey: out.push_back(*step.key); break;
      case Step::kSkip: break;
      case Step::kSkipSequence: dropping_ = Dropping::kSequence; break;
      case Step::kSkipString: dropping_ = Dropping::kString; break;
      case Step::kSkipString8: dropping_ = Dropping::kString8; break;
    }
    pending_.erase(0, step.length);
  }
}

void KeyDecoder::Expire(Time now, std::vector<Key>& out) {
  const bool replyPausePassed = now >= lastInput_ + replyPause_;
  // A string or sequence that stopped coming is over; so is the ESC that
  // may have begun its end.
  if (replyPausePassed && dropping_ != Dropping::kNone) pending_.clear(), dropping_ = Dropping::kNone;
  if (now >= lastInput_ + escapeDelay_) Decode(true, replyPausePassed, out);
  if (lateEsc_ && now >= *lateEsc_ + replyPause_) lateEsc_.reset();
}

std::vector<Key> KeyDecoder::Feed(std::string_view bytes, Time now) {
  std::vector<Key> out;
  Expire(now, out);
  if (bytes.empty()) return out;
  // The rest of a reply whose ESC came alone, too long ago to be kept back
  // from the Esc key: still a reply (P and X are left out: they are typed).
  const char first = bytes[0];
  if (lateEsc_ && pending_.empty() && dropping_ == Dropping::kNone &&
      (first == '[' || first == ']' || first == '_' || first == '^'))
    pending_ = kEscByte;
  lateEsc_.reset();
  pending_.append(bytes);
  lastInput_ = now;
  Decode(false, false, out);
  return out;
}

std::vector<Key> KeyDecoder::Poll(Time now) {
  std::vector<Key> out;
  Expire(now, out);
  return out;
}

std::optional<KeyDecoder::Time> KeyDecoder::deadline() const {
  switch (wait_) {
    case Wait::kEscapeDelay: return lastInput_ + escapeDelay_;
    case Wait::kReplyPause: return lastInput_ + replyPause_;
    case Wait::kNothing: break;
  }
  return std::nullopt;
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
