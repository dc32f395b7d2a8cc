#pragma once
// How long each number has stayed away, and the chance of so long an absence.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/winning_records.h"
#include "report/figures/data_checks.h"
#include "report/figures/effect_sizes.h"
#include "report/figures/statistics.h"

namespace drawstat::report {

struct OverdueReport {
  int64_t drawings = 0;    // listed, newest first
  std::string lastUpdate;  // the newest drawing's date
  // Drawings since each number came up (index 0 for number 1); none for a
  // number that no listed drawing holds.
  std::array<std::optional<int64_t>, kNumbers> ages{};
  // The chance of so long an absence (for a number never drawn: of all the drawings listed).
  std::array<double, kNumbers> chances{};
  int mostOverdue = 1;                              // the number of the smallest chance (the first of them)
  double anyOfFifty = 0;                            // the chance that one of fifty numbers stays away at least so long
  std::optional<ShareOfDrawings> mostOverdueShare;  // its share of all the drawings listed
  std::vector<Note> notes;                          // none: the ages take every listed drawing as it is
};
OverdueReport OverdueAges(RecordList records);

}  // namespace drawstat::report
