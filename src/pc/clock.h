#pragma once
// The time of day, as the BIOS timer gives it.

#include <optional>

namespace pc {

class Clock {
 public:
  explicit Clock(std::optional<double> fixed = std::nullopt) : fixed_(fixed) {}
  // Seconds since midnight, local time.
  double SecondsSinceMidnight() const;

 private:
  std::optional<double> fixed_;
};

}  // namespace pc
