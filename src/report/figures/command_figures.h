#pragma once
// The complete figures of each command, from the files of the current
// folder: what the writers walk, all computed here. `simulations` bounds
// the fair histories of the simulated figures (the report's own by default).

#include <string_view>

#include "report/figures/compare.h"
#include "report/figures/counts.h"
#include "report/figures/family_scan.h"
#include "report/figures/history.h"
#include "report/figures/matches.h"
#include "report/figures/overdue.h"
#include "report/figures/selections.h"
#include "report/figures/serial_tests.h"
#include "report/figures/test_family.h"

namespace drawstat::report {

// The counts of one selection, with its test, the smallest bias found and
// its place among all the selections.
CountsReport ComputeCounts(History& history, const Chosen& chosen, const Simulations& simulations = {});
OverdueReport ComputeOverdue(History& history);
// Nothing when `numbers` is not six different numbers from 1 to 50.
std::optional<MatchesReport> ComputeMatches(History& history, std::string_view numbers);
CompareReport ComputeCompare(History& history, Groups groups, Kinds kinds, const Simulations& simulations = {});
// Every selection, with its fair histories and the bias each test finds.
FamilyScan ComputeScan(History& history, const Simulations& simulations = {});
SerialReport ComputeSerial(History& history, const Simulations& simulations = {});

}  // namespace drawstat::report
