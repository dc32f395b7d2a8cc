#pragma once
// The frequency chart, and the ranking of the numbers by how often they came up.

#include <cstdint>

#include "data/frequency_totals.h"
#include "data/ranking.h"

namespace drawstat {

extern NumberCounts rankedCounts;
extern NumberCounts rankedNumbers;

void RankByFrequency();  // ranks FrequencyTotals into rankedCounts / rankedNumbers
void ShowFrequencyChart();

}  // namespace drawstat
