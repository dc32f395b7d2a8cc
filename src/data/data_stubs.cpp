// Placeholders until the drawing-data modules land.
#include "data/frequency_totals.h"
#include "data/tally_cube.h"

namespace drawstat {


// A count of 0 for any indexes, with no range check.
int16_t TallyCount(int, int, int, int, int) { return 0; }
// Stays false even after BuildTallyCube, whose body here is empty.
bool TallyCubeReady() { return false; }
void BuildTallyCube() {}
void AdvanceProgressBar() {}
int16_t ProgressBarEnd = 388;
std::string KeepNumberCharacters(std::string_view text) { return std::string(text); }

const std::array<SelectionRow, 125> SelectionTable{};
std::array<int16_t, 51> FrequencyTotals{};
void ComputeFrequencyTotals() {}

}  // namespace drawstat
