/*
 * Walks the drawings from newest to oldest and lists each number once, with its smallest age.
 */
#include "data/overdue_ages.h"

#include "data/winning_records.h"
#include "runtime/basic.h"
#include "runtime/checked_table.h"

namespace drawstat {

std::vector<Sighting> LatestSightings(RecordList records) {
  std::vector<Sighting> found;
  Table<bool, 0, 50> seen;
  for (size_t age = 0; age < records.size() && found.size() < 50; ++age) {
    if (records[age].empty()) break;
    for (const BallNumber& ball : DrawingNumbers(records[age])) {  // trailing blanks hold no number
      // A repeat lies in an older drawing or the same one: found at ages 0 and 3, a number keeps
      // 0.
      if (seen[ball.number]) continue;
      seen[ball.number] = true;
      found.push_back({ball.number, int32_t(age)});
    }
  }
  return found;
}

}  // namespace drawstat
