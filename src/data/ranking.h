#pragma once
// The ranking of the fifty numbers by how often they came up.

#include <cstdint>
#include <type_traits>
#include <utility>

#include "runtime/checked_table.h"

namespace drawstat {

// Entry p (1-50): the count at rank position p, highest first; the number
// holding it as the chart shows it (0 for a number whose count is 0); and
// that number in any case.
template <class Count>
struct Ranking {
  Table<Count, 1, 50> counts;
  Table<int16_t, 1, 50> numbers;
  Table<int16_t, 1, 50> named;
};

// The ranking of `totals` (entries 1-50). Among equal counts the order is
// that of this diminishing-gap exchange sort, which decides who makes the
// lists of six: only a strictly greater later count moves.
template <class Totals>
auto RankCounts(const Totals& totals) {
  Ranking<std::remove_cvref_t<decltype(totals[1])>> r;
  for (int n = 1; n <= 50; ++n) {
    r.counts[n] = totals[n];
    r.named[n] = int16_t(n);
    r.numbers[n] = totals[n] != 0 ? int16_t(n) : int16_t(0);
  }
  for (int gap = 25; gap > 0; gap /= 2) {
    for (int i = gap; i <= 49; ++i) {
      for (int j = i - gap + 1; j >= 1; j -= gap) {
        const int a = j, b = j + gap;
        if (r.counts[b] <= r.counts[a]) break;
        std::swap(r.counts[a], r.counts[b]);
        std::swap(r.numbers[a], r.numbers[b]);
        std::swap(r.named[a], r.named[b]);
      }
    }
  }
  return r;
}

}  // namespace drawstat
