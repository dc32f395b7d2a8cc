/*
 * Checks which screen sizes can be reserved as buffers, and that releasing them frees the memory
 * once and resets the cursor shape.
 */
#include "lowlevel/screen_buffers.h"

#include <gtest/gtest.h>

#include "support/headless_pc.h"

namespace {

using namespace drawstat;

TEST(ScreenBuffersTest, SizeChecks) {
  testing_support::TempDir dir;
  testing_support::HeadlessPc machine(dir.path());
  const struct {
    int rows, columns;
    int16_t result;
  } cases[] = {
      {25, 80, 0}, {1, 1, 0},   {128, 255, 0},  // 65280 bytes
      {0, 80, -1}, {25, 0, -1}, {256, 1, -1},  {255, 255, -1}, {-3, 80, -1},
  };
  for (const auto& c : cases) {
    int16_t result = 99;
    ScreenBufferInit(c.rows, c.columns, result);
    EXPECT_EQ(result, c.result) << c.rows << "x" << c.columns;
    ScreenBufferRelease();
  }
}

TEST(ScreenBuffersTest, ReleaseFreesThemOnceAndSetsTheUnderlineCursor) {
  testing_support::TempDir dir;
  testing_support::HeadlessPc machine(dir.path());
  int16_t result = 99;
  ScreenBufferInit(25, 80, result);
  ASSERT_EQ(result, 0);
  EXPECT_TRUE(ScreenBuffersReserved());
  machine.pc().console().SetCursor(true, 0, 7);
  ScreenBufferRelease();
  EXPECT_FALSE(ScreenBuffersReserved());
  EXPECT_EQ(machine.video().cursor().start, 6);
  EXPECT_EQ(machine.video().cursor().end, 7);
  ScreenBufferRelease();  // nothing left to free
  EXPECT_FALSE(ScreenBuffersReserved());
}

}  // namespace
