/*
 * Turns a selection code into fifty totals. The code picks a row of SelectionTable, the row bounds
 * a box of the tally cube in use, and the counts in that box are summed per number in 32 bits,
 * then narrowed into the shared FrequencyTotals. A cube must be in use first, or the totals stay
 * 0.
 */
#include "data/frequency_totals.h"

#include <string>

#include "data/tally_cube.h"
#include "pc/errors.h"
#include "runtime/program_start.h"

namespace drawstat {

NumberCounts FrequencyTotals;

namespace {
const AtProgramStart reset([] { FrequencyTotals.fill(0); });
}  // namespace

std::array<int32_t, 51> SelectionSums(const TallyCube& cube, const SelectionRow& row) {
  // At most 1,134 counts of 16 bits each: no overflow in 32 bits.
  std::array<int32_t, 51> sums{};
  for (int n = 1; n <= TallyCube::kNumbers; ++n) {
    int32_t& sum = sums[size_t(n)];
    // Both bounds are included: from 2 to 2 reads one machine, and a from above its to adds
    // nothing.
    for (int machine = row.machineFrom; machine <= row.machineTo; ++machine)
      for (int set = row.ballSetFrom; set <= row.ballSetTo; ++set)
        for (int kind = row.kindFrom; kind <= row.kindTo; ++kind)
          for (int position = row.positionFrom; position <= row.positionTo; ++position)
            sum += cube.Count(machine, set, kind, position, n);
  }
  return sums;
}

void ComputeFrequencyTotals(int code) {
  // Cleared before the checks, so that a refused code cannot leave the previous selection's totals
  // showing.
  FrequencyTotals.fill(0);
  const TallyCube* cube = TallyCubeInUse();
  if (code < 1 || code > 124 || !cube) return;
  const std::array<int32_t, 51> sums = SelectionSums(*cube, SelectionTable[code]);
  // The totals are 16-bit: a larger sum is an overflow, which names what
  // overflowed, the limit and the remedy.
  for (int n = 1; n <= 50; ++n) {
    // When this throws, the numbers below n are already stored and the rest are still 0.
    if (sums[size_t(n)] > INT16_MAX) {
      throw pc::Failure(pc::kOverflow, "selection " + std::to_string(code) + ": number " + std::to_string(n) +
                                           " came up " + std::to_string(sums[size_t(n)]) + " times, more than the " +
                                           std::to_string(INT16_MAX) +
                                           " a chart can count; keep fewer drawings in PRETEST.TXT");
    }
    FrequencyTotals[n] = int16_t(sums[size_t(n)]);
  }
}

}  // namespace drawstat
