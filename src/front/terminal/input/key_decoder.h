#pragma once
// Terminal input bytes to DOS keys. Pure: it is told the time instead of
// reading a clock, so that the escape delay can be tested. What is not a key
// is dropped whole: unknown sequences, and the answers a terminal gives to
// queries (control sequences with private parameters or intermediate bytes,
// and the OSC, DCS, APC, PM and SOS strings), however late they come.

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

  explicit KeyDecoder(Time escapeDelay = Time(25)) : escapeDelay_(escapeDelay) {}

  // Bytes read at `now`; returns the keys they complete.
  std::vector<pc::Key> Feed(std::string_view bytes, Time now);
  // Keys that time alone completes: a lone Esc, or a sequence cut short.
  std::vector<pc::Key> Poll(Time now);
  // When Poll should next be called; nothing while no input is held back.
  std::optional<Time> deadline() const;

 private:
  void Decode(bool force, std::vector<pc::Key>& out);
  // Drops the pending bytes that belong to the sequence or string being
  // dropped; true once it is over.
  bool DropMore();
  // Once the escape delay has passed without input: what is held back.
  void Expire(Time now, std::vector<pc::Key>& out);

  Time escapeDelay_;
  std::string pending_;
  Time lastInput_{0};
  // A sequence or string being dropped, and how many of its bytes were.
  enum class Dropping { kNone, kSequence, kString } dropping_ = Dropping::kNone;
  size_t dropped_ = 0;
};

// The escape delay: ESCDELAY (milliseconds) when set to a number, else 25 ms.
KeyDecoder::Time EscapeDelayFromEnvironment();

}  // namespace front
