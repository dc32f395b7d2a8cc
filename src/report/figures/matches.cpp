#include "report/figures/matches.h"

#include "data/test_numbers.h"
#include "report/figures/statistics.h"

namespace drawstat::report {

std::optional<MatchesReport> MatchTestNumber(std::string_view numbers, RecordList records) {
  constexpr size_t kMostExamples = 5;
  const std::string accepted = AcceptTestNumber(numbers);
  if (accepted.empty()) return std::nullopt;
  MatchesReport r;
  r.testNumber = accepted.substr(0, accepted.find_last_not_of(' ') + 1);
  std::array<bool, kNumbers + 1> inTest{};
  for (const BallNumber& b : SplitNumbers(accepted)) inTest[size_t(b.number)] = true;
  // The screen's tally first: a record it cannot take fails here as it fails there.
  const MatchTally screen = TallyMatches(accepted, records);
  r.screenObserved = screen.drawings;
  r.screenDrawings = screen.listed;
  const std::array<std::string, 6> groups = MatchingGroups(accepted);
  Note unfit{.kind = NoteKind::kNotSixNumbers, .concerns = kAboutWinning};
  for (size_t i = 0; i < records.size(); ++i) {
    const std::string_view record = records[i];
    if (record.empty()) break;  // the end of the table, as for the screen
    const std::string date(WinningDate(record));
    std::array<bool, kNumbers + 1> drawn{};
    int different = 0, shared = 0;
    const std::vector<BallNumber> balls = DrawingNumbers(record);
    for (const BallNumber& b : balls) {
      if (drawn[size_t(b.number)]) continue;
      drawn[size_t(b.number)] = true;
      ++different;
      shared += inTest[size_t(b.number)];
    }
    if (balls.size() != 6 || different != 6) {
      if (unfit.examples.size() < kMostExamples) unfit.examples.push_back({.date = date});
      ++unfit.count;
      continue;
    }
    if (shared == 6 && r.ownDrawing.empty()) {
      r.ownDrawing = date;
      continue;
    }
    ++r.drawings;
    ++r.observed[size_t(shared)];
    if (shared == 6) r.wonDate = date;  // newest first: the last one found is the oldest
    if (MatchRecord(groups, record).matches != shared) {
      if (r.screenExamples.size() < kMostExamples) r.screenExamples.push_back(date);
      ++r.screenDiffers;
    }
  }
  if (unfit.count > 0) r.notes.push_back(std::move(unfit));
  const std::array<double, 7> chances = SharedNumberChances();
  for (size_t k = 0; k <= 6; ++k) {
    r.expected[k] = double(r.drawings) * chances[k];
    r.atLeastChance[k] = AtLeastChance(r.observed[k], r.drawings, chances[k]);
  }
  r.family = FamilyOf(r.atLeastChance, kMatchesLevel);
  return r;
}

}  // namespace drawstat::report
