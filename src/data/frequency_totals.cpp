#include "data/frequency_totals.h"

#include "data/tally_cube.h"
#include "runtime/basic.h"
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
    for (int machine = row.machineFrom; machine <= row.machineTo; ++machine)
      for (int set = row.ballSetFrom; set <= row.ballSetTo; ++set)
        for (int kind = row.kindFrom; kind <= row.kindTo; ++kind)
          for (int position = row.positionFrom; position <= row.positionTo; ++position)
            sum += cube.Count(machine, set, kind, position, n);
  }
  return sums;
}

void ComputeFrequencyTotals(int code) {
  FrequencyTotals.fill(0);
  const TallyCube* cube = TallyCubeInUse();
  if (code < 1 || code > 124 || !cube) return;
  const std::array<int32_t, 51> sums = SelectionSums(*cube, SelectionTable[code]);
  // The totals are 16-bit: a larger sum is an overflow.
  for (int n = 1; n <= 50; ++n) CheckedAdd(FrequencyTotals[n], sums[size_t(n)]);
}

}  // namespace drawstat
