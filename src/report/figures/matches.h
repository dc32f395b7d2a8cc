#pragma once
// A test number against the past drawings: how many share 0 to 6 of its
// numbers, beside what chance expects.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/winning_records.h"
#include "report/figures/data_checks.h"
#include "report/figures/test_family.h"

namespace drawstat::report {

// The numbers are compared as numbers (05 is 5), not as the screen's text.
struct MatchesReport {
  std::string testNumber;             // as accepted: the six numbers, blank-separated
  int64_t drawings = 0;               // compared
  std::array<int64_t, 7> observed{};  // drawings sharing k = 0..6 numbers
  std::array<double, 7> expected{};
  std::array<double, 7> atLeastChance{};  // of at least the observed number of such drawings
  std::string wonDate;                    // the oldest drawing compared that shared six, or empty
  // The newest past drawing of these six numbers: the test number taken
  // from it, it is left out of the tallies (it shares six with itself).
  std::string ownDrawing;
  // Drawings that the test-number screen, comparing text, counts with
  // another number of shared numbers.
  int64_t screenDiffers = 0;
  std::vector<std::string> screenExamples;  // their dates, the first few
  // The screen's tallies, by text, of every drawing.
  std::array<int64_t, 7> screenObserved{};
  int64_t screenDrawings = 0;
  std::vector<Note> notes;
  TestFamily family;  // the seven p-values of one ticket
};
inline constexpr double kMatchesLevel = 0.05;
// Nothing when `numbers` is not six different numbers from 1 to 50.
// Records without six different numbers from 1 to 50 are left out (a note says so).
std::optional<MatchesReport> MatchTestNumber(std::string_view numbers, RecordList records);

}  // namespace drawstat::report
