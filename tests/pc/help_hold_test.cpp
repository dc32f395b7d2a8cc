#include <gtest/gtest.h>

#include "pc/errors.h"
#include "pc/pc.h"

namespace {

// A call of the low-level routines finishes before the help key acts: the
// key fired during the hold takes effect at the first step after it.
TEST(HelpHoldTest, AFiredHelpKeyWaitsForTheEndOfTheHold) {
  pc::NullHost host;
  pc::Pc machine(host);
  pc::MachineScope scope(machine);
  machine.keyboard().ArmHelp();
  machine.video().SetMode(pc::VideoMode::kVga320);
  {
    pc::HelpHold outer;
    machine.keyboard().Push(pc::keys::kF1);
    {
      pc::HelpHold inner;
      for (int i = 0; i < 200; ++i) machine.video().SetPixel(i, 0, 1);
    }
    machine.video().SetPixel(0, 1, 1);  // still held by the outer one
  }
  EXPECT_EQ(machine.video().PixelAt(0, 1), 1);
  EXPECT_THROW(machine.video().SetPixel(0, 2, 1), pc::HelpKeyPressed);
}

// A drawing notices a fired help key between its rows, not only once it is done.
TEST(HelpHoldTest, ALineOrBoxNoticesTheHelpKey) {
  pc::NullHost host;
  pc::Pc machine(host);
  pc::MachineScope scope(machine);
  machine.keyboard().ArmHelp();
  machine.video().SetMode(pc::VideoMode::kEga640x200);
  machine.keyboard().Push(pc::keys::kF1);
  EXPECT_THROW(machine.video().Line(0, 10, 639, 10, 1), pc::HelpKeyPressed);
  machine.keyboard().ArmHelp();
  machine.keyboard().Push(pc::keys::kF1);
  EXPECT_THROW(machine.video().FillBox(0, 0, 639, 199, 1), pc::HelpKeyPressed);
  EXPECT_EQ(machine.video().PixelAt(0, 199), 0) << "the box stopped at its first row";
}

}  // namespace
