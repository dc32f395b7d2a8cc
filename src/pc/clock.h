#pragma once
// The time of day, as the BIOS timer gives it.

#include <chrono>
#include <optional>

namespace pc {

class Clock {
 public:
  explicit Clock(std::optional<double> fixed = std::nullopt) : fixed_(fixed) {}
  using Moment = std::chrono::steady_clock::time_point;

  // Seconds since midnight, local time.
  double SecondsSinceMidnight() const;
  // A fixed clock stands still: nothing waits on it (see Pc::WaitUntil).
  bool fixed() const { return fixed_.has_value(); }
  // Now, for measuring spans of time.
  static Moment Now() { return std::chrono::steady_clock::now(); }

 private:
  std::optional<double> fixed_;
};

}  // namespace pc
