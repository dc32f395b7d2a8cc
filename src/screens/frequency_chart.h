#pragma once
// The frequency chart, and the ranking of the numbers by how often they came up.

#include <array>
#include <cstdint>

#include "data/ranking.h"

namespace drawstat {

extern std::array<int16_t, 51> rankedCounts;
extern std::array<int16_t, 51> rankedNumbers;

void RankByFrequency();      // ranks FrequencyTotals into rankedCounts / rankedNumbers
void ShowFrequencyChart();

}  // namespace drawstat
