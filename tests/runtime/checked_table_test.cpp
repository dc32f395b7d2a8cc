#include "runtime/checked_table.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>

namespace {

using drawstat::CheckedTable;
using drawstat::Dim;
using drawstat::Table;

int KindOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const pc::Failure& failure) {
    return failure.kind();
  }
  return 0;
}

TEST(CheckedTable, EveryIndexInItsRangeAndNoOther) {
  Table<int16_t, 1, 6> tallies;
  for (int i = 1; i <= 6; ++i) tallies[i] = int16_t(i);
  EXPECT_EQ(tallies[1], 1);
  EXPECT_EQ(tallies[6], 6);
  for (long long bad : {0LL, 7LL, -1LL, 1LL << 40, -(1LL << 40)}) {
    EXPECT_EQ(KindOf([&] { ++tallies[bad]; }), pc::kSubscriptOutOfRange) << bad;
  }
  // An unsigned index that would wrap into range when converted.
  EXPECT_EQ(KindOf([&] { tallies[size_t(0) - 5]; }), pc::kSubscriptOutOfRange);
  EXPECT_EQ(KindOf([&] { tallies[uint64_t(1) << 32 | 3]; }), pc::kSubscriptOutOfRange);
  int sum = 0;
  for (int16_t t : tallies) sum += t;
  EXPECT_EQ(sum, 21);  // nothing was written beside the table
}

TEST(CheckedTable, EachDimensionIsCheckedOnItsOwn) {
  // Out of one range but inside the flat size (position 7 of number 1 would
  // be number 1 of the next kind): still refused.
  CheckedTable<int16_t, Dim<1, 3>, Dim<0, 6>, Dim<1, 6>, Dim<1, 50>> cube;
  cube(3, 6, 6, 50) = 1;
  EXPECT_EQ(cube(3, 6, 6, 50), 1);
  for (auto index : {std::array{0, 0, 1, 1}, std::array{4, 0, 1, 1}, std::array{1, -1, 1, 1}, std::array{1, 7, 1, 1},
                     std::array{1, 0, 7, 1}, std::array{1, 0, 0, 1}, std::array{1, 0, 1, 51}, std::array{1, 0, 1, 0}}) {
    EXPECT_EQ(KindOf([&] { cube(index[0], index[1], index[2], index[3]) = 9; }), pc::kSubscriptOutOfRange)
        << index[0] << "," << index[1] << "," << index[2] << "," << index[3];
  }
  int total = 0;
  for (int16_t c : cube) total += c;
  EXPECT_EQ(total, 1);
}

}  // namespace
