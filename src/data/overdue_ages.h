#pragma once
// How many drawings have passed since each number last came up.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "data/winning_records.h"

namespace drawstat {

// A number at its latest appearance: `age` drawings came after it.
struct Sighting {
  int16_t number;
  int32_t age;
};

// Reads the records newest first and gives each number the first time it
// is found, in the order found. Reading stops once all fifty are found, at
// an empty record or at the end; a number never found has no sighting.
std::vector<Sighting> LatestSightings(RecordList records);

}  // namespace drawstat
