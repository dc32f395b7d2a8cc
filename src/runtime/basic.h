#pragma once
// Arithmetic as the program's BASIC did it: 16-bit integers that report
// overflow instead of wrapping, and rounding with halves to even.

#include <cmath>
#include <cstdint>

#include "pc/errors.h"

namespace drawstat {

// Rounds to the nearest integer, exact halves to the even neighbour.
inline long RoundHalfEven(double value) { return std::lrint(std::nearbyint(value)); }

// Adds to a 16-bit count; a result outside its range is an overflow failure.
inline void CheckedAdd(int16_t& count, int amount) {
  int sum = int(count) + amount;
  if (sum > INT16_MAX || sum < INT16_MIN) throw pc::Failure(pc::kOverflow, "overflow");
  count = int16_t(sum);
}

// The column at which a text of `length` characters is centred on 80.
inline int CentredColumn(size_t length) { return int(RoundHalfEven((80.0 - double(length)) / 2.0)); }

}  // namespace drawstat
