#include "data/frequency_totals.h"

#include "data/tally_cube.h"
#include "runtime/basic.h"
#include "runtime/program_start.h"

namespace drawstat {

NumberCounts FrequencyTotals;

namespace {
const AtProgramStart reset([] { FrequencyTotals.fill(0); });
}  // namespace

void ComputeFrequencyTotals(int code) {
  FrequencyTotals.fill(0);
  if (code < 1 || code > 124) return;
  const SelectionRow& row = SelectionTable[code];
  for (int n = 1; n <= TallyCube::kNumbers; ++n) {
    int16_t& total = FrequencyTotals[n];
    for (int machine = row.machineFrom; machine <= row.machineTo; ++machine)
      for (int set = row.ballSetFrom; set <= row.ballSetTo; ++set)
        for (int kind = row.kindFrom; kind <= row.kindTo; ++kind)
          for (int position = row.positionFrom; position <= row.positionTo; ++position)
            CheckedAdd(total, TallyCount(machine, set, kind, position, n));
  }
}

}  // namespace drawstat
