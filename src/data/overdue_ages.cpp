#include "data/overdue_ages.h"

#include <array>

#include "data/winning_records.h"
#include "runtime/basic.h"

namespace drawstat {

std::vector<Sighting> LatestSightings(std::span<const std::string> records) {
  std::vector<Sighting> found;
  std::array<bool, 51> seen{};
  for (size_t age = 0; age < records.size() && found.size() < 50; ++age) {
    if (records[age].empty()) break;
    for (const BallNumber& ball : DrawingNumbers(RightTrimmed(records[age]))) {
      if (seen[size_t(ball.number)]) continue;
      seen[size_t(ball.number)] = true;
      found.push_back({ball.number, int32_t(age)});
    }
  }
  return found;
}

}  // namespace drawstat
