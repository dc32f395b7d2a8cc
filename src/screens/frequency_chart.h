#pragma once
// The frequency chart, and the ranking of the numbers by how often they came up.

#include <cstdint>

#include "data/frequency_totals.h"

namespace drawstat {

// Entry p (1-50): the count at rank position p, highest first, and the
// number holding it (0 for a number whose count is 0).
struct Ranking {
  NumberCounts counts;
  NumberCounts numbers;
};
// The ranking of `totals` (entries 1-50). Among equal counts the order is
// that of the exchange sort, which decides who makes the lists of six.
Ranking RankCounts(const NumberCounts& totals);

extern NumberCounts rankedCounts;
extern NumberCounts rankedNumbers;

void RankByFrequency();      // ranks FrequencyTotals into rankedCounts / rankedNumbers
void ShowFrequencyChart();

}  // namespace drawstat
