// The latest appearance of each number, newest drawing first.
#include "data/overdue_ages.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "support/history_fixture.h"

namespace {

using history_fixture::Record;

// Turns the sightings into a map from number to age, where age 0 is the first record given. The
// map would hide a number reported twice, so that is checked before each entry is stored.
std::map<int, int> AgesOf(const std::vector<std::string>& records) {
  std::map<int, int> ages;
  for (const drawstat::Sighting& s : drawstat::LatestSightings(records)) {
    EXPECT_FALSE(ages.contains(s.number)) << s.number;
    ages[s.number] = s.age;
  }
  return ages;
}

TEST(LatestSightingsTest, TheNewestAppearanceCounts) {
  const std::map<int, int> ages =
      AgesOf({Record("01/07/95", {1, 2, 3, 4, 5, 6}), Record("01/04/95", {1, 7, 8, 9, 10, 11}),
              Record("12/31/94", {2, 12, 13, 14, 15, 16})});
  // Six numbers from the first record and five new ones from each of the other two make 16, as 1
  // and 2 come up twice and keep age 0.
  EXPECT_EQ(ages.size(), 16u);
  EXPECT_EQ(ages.at(1), 0);
  EXPECT_EQ(ages.at(2), 0);
  EXPECT_EQ(ages.at(7), 1);
  EXPECT_EQ(ages.at(16), 2);
  EXPECT_FALSE(ages.contains(50));  // never drawn: no sighting
}

TEST(LatestSightingsTest, InTheOrderFoundAndNoFurtherThanNeeded) {
  std::vector<std::string> records;
  for (int d = 0; d < 9; ++d) {
    std::vector<int> six;
    // Record d holds the next six numbers, going round after 50: d = 0 gives 1-6 and d = 8 gives
    // 49, 50, 1, 2, 3, 4. The nine records thus cover all fifty in rising order, and number i + 1
    // has age i / 6.
    for (int k = 1; k <= 6; ++k) six.push_back((6 * d + k - 1) % 50 + 1);
    records.push_back(Record(history_fixture::DateOf(d), six));
  }
  records.push_back(Record("01/01/90", {99, 1, 2, 3, 4, 5}));  // never read: all fifty are found before
  const std::vector<drawstat::Sighting> s = drawstat::LatestSightings(records);
  ASSERT_EQ(s.size(), 50u);
  for (size_t i = 0; i < 50; ++i) {
    EXPECT_EQ(s[i].number, int(i + 1));
    EXPECT_EQ(s[i].age, int(i / 6));
  }
  // An empty record ends the table; numbers outside 1-50 are dropped.
  EXPECT_EQ(AgesOf({Record("01/07/95", {0, 51, 7}), "", Record("01/04/95", {8})}), (std::map<int, int>{{7, 0}}));
  EXPECT_TRUE(AgesOf({}).empty());
}

}  // namespace
