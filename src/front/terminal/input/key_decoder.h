#pragma once
// Terminal input bytes to DOS keys. Pure: it is told the time instead of
// reading a clock, so that the delays can be tested.
//
// Two delays. The escape delay (25 ms) tells a key that begins with ESC from
// Esc and then a key: ESC alone that long is Esc; ESC and a printable byte
// within it are Alt and that key, as terminals send Alt as a prefix. The
// reply pause (500 ms) bounds the answers a terminal gives to queries: a
// control sequence or string whose introducer has come (ESC [, ESC ], ESC P,
// ESC _, ESC ^, ESC X, or their 8-bit forms 0x9b, 0x9d, 0x90, 0x9f, 0x9e,
// 0x98) is waited for up to its end however long it is and however it is cut
// into reads; only a pause of that length ends it, and what came of it is
// dropped, never typed. A key is such a sequence too (ESC [ A): it is a key
// when it ends as one. So an introducer that nothing follows gives no key
// (Alt with [ ] P _ ^ X), and a reply cut right after its ESC costs an Esc
// but no more: the rest, coming within the reply pause, is still a reply.

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pc/key.h"

namespace front {

class KeyDecoder {
 public:
  using Time = std::chrono::milliseconds;  // since any fixed moment
  static constexpr Time kReplyPause{500};

  explicit KeyDecoder(Time escapeDelay = Time(25), Time replyPause = kReplyPause)
      : escapeDelay_(escapeDelay), replyPause_(std::max(replyPause, escapeDelay)) {}

  // Bytes read at `now`; returns the keys they complete.
  std::vector<pc::Key> Feed(std::string_view bytes, Time now);
  // Keys that time alone completes: a lone Esc, Alt and O, a sequence cut short.
  std::vector<pc::Key> Poll(Time now);
  // When Poll should next be called; nothing while no input is held back.
  std::optional<Time> deadline() const;

 private:
  // What the held-back bytes wait for.
  enum class Wait { kNothing, kEscapeDelay, kReplyPause };
  // Decodes what can be; the delays that have passed let a short or a long
  // wait end.
  void Decode(bool escapeDelayPassed, bool replyPausePassed, std::vector<pc::Key>& out);
  // Drops the pending bytes of the sequence or string being dropped; true
  // once it is over.
  bool DropMore();
  void Expire(Time now, std::vector<pc::Key>& out);

  Time escapeDelay_, replyPause_;
  std::string pending_;  // at most one unfinished key or sequence beginning, and the latest read
  Time lastInput_{0};
  Wait wait_ = Wait::kNothing;
  // A control sequence or string being dropped; a string begun by an 8-bit
  // introducer also ends at the 8-bit ST (0x9c).
  enum class Dropping { kNone, kSequence, kString, kString8 } dropping_ = Dropping::kNone;
  // An Esc that the escape delay completed: the reply it may have begun
  // can still come (its introducer's second byte) within the reply pause.
  std::optional<Time> lateEsc_;
};

// The escape delay: ESCDELAY (milliseconds) when set to a number, else 25 ms.
KeyDecoder::Time EscapeDelayFromEnvironment();

}  // namespace front
