/*
 * Gives the local time of day in seconds with fractions, or the fixed value when one is set.
 */
#include "pc/clock.h"

#include <ctime>

namespace pc {

double Clock::SecondsSinceMidnight() const {
  if (fixed_) return *fixed_;
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  std::tm local{};
  time_t t = now.tv_sec;
  localtime_r(&t, &local);
  return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + double(now.tv_nsec) / 1e9;
}

}  // namespace pc
