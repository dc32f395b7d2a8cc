#include "report/figures/overdue.h"

#include <algorithm>
#include <cmath>

#include "data/overdue_ages.h"

namespace drawstat::report {

OverdueReport OverdueAges(RecordList records) {
  OverdueReport r;
  while (size_t(r.drawings) < records.size() && !records[size_t(r.drawings)].empty()) ++r.drawings;
  if (r.drawings > 0) r.lastUpdate = WinningDate(records.front());
  for (const Sighting& s : LatestSightings(records)) r.ages[size_t(s.number - 1)] = s.age;
  for (size_t n = 0; n < kNumbers; ++n) r.chances[n] = AbsenceChance(r.ages[n].value_or(r.drawings));
  size_t longest = 0;
  for (size_t n = 1; n < kNumbers; ++n)
    if (r.chances[n] < r.chances[longest]) longest = n;
  r.mostOverdue = int(longest + 1);
  // Fifty numbers wait at once; taken as independent, which they nearly are.
  r.anyOfFifty = AtLeastSmallest(-std::expm1(double(kNumbers) * std::log1p(-r.chances[longest])));
  int64_t held = 0;  // drawings that hold the most overdue number
  for (size_t i = 0; i < size_t(r.drawings); ++i) {
    const std::vector<BallNumber> balls = DrawingNumbers(records[i]);
    held += std::any_of(balls.begin(), balls.end(), [&](const BallNumber& b) { return b.number == r.mostOverdue; });
  }
  r.mostOverdueShare = ShareOf(r.mostOverdue, held, r.drawings, 6.0 / kNumbers);
  return r;
}

}  // namespace drawstat::report
