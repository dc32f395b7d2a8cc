#pragma once
// Frequency totals for the screens that show them.

#include <cstdint>

#include "data/frequency_totals.h"

namespace totals_fixture {

using Totals = drawstat::NumberCounts;

// Every number 1-50 counted `count` times.
inline Totals AllCounts(int16_t count) {
  Totals t{};
  t.fill(count);
  return t;
}

}  // namespace totals_fixture
