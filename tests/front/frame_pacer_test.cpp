#include "front/common/frame_pacer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using front::FramePacer;
using Time = FramePacer::Time;

struct Look {
  int at;  // microseconds
  bool changed;
  bool due;
};

TEST(FramePacerTest, AChangeWaitsAFrameAndFramesAreAFrameApart) {
  struct Case {
    const char* what;
    std::vector<Look> looks;  // a frame is sent whenever one is due
  };
  // A change first seen at 50000 is due at 66667. A look without a change ends the wait, so in the
  // last case 20000 starts a new one.
  const Case cases[] = {
      {"nothing changed", {{0, false, false}, {40000, false, false}}},
      {"a change is held back for a frame", {{0, true, false}, {10000, true, false}, {16667, true, true}}},
      {"the frame is counted from the first change seen",
       {{0, false, false}, {50000, true, false}, {60000, true, false}, {66667, true, true}}},
      {"the next change waits a frame again",
       {{0, true, false}, {20000, true, true}, {30000, true, false}, {36666, true, false}, {46667, true, true}}},
      {"a change undone is forgotten", {{0, true, false}, {10000, false, false}, {20000, true, false}}},
  };
  for (const Case& c : cases) {
    FramePacer pacer;
    for (const Look& look : c.looks) {
      const bool due = pacer.DueWhileWorking(Time(look.at), look.changed);
      EXPECT_EQ(due, look.due) << c.what << " at " << look.at;
      if (due) pacer.Sent(Time(look.at));
    }
  }
}

TEST(FramePacerTest, AFrameSentWhileWaitingCountsToo) {
  FramePacer pacer;
  pacer.Sent(Time(0));  // the program waited for a key
  EXPECT_FALSE(pacer.DueWhileWorking(Time(1000), true));
  EXPECT_FALSE(pacer.DueWhileWorking(Time(10000), true));
  // Counted from the change at 1000, not from the frame at 0.
  EXPECT_TRUE(pacer.DueWhileWorking(Time(17667), true));
}

}  // namespace
