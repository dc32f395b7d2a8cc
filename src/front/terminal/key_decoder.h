#pragma once
// Terminal input bytes to DOS keys. Pure: it is told the time instead of
// reading a clock, so that the escape delay can be tested.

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

  Time escapeDelay_;
  std::string pending_;
  Time lastInput_{0};
};

// The escape delay: ESCDELAY (milliseconds) when set to a number, else 25 ms.
KeyDecoder::Time EscapeDelayFromEnvironment();

}  // namespace front
