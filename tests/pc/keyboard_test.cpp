/*
 * Checks the order in which keys are delivered and the life of the help key. Pushed keys wait in a
 * queue and scripted ones follow once it is empty. An armed F1 never reaches the reader: it is
 * thrown as HelpKeyPressed, and firing uses up the arming.
 */
#include "pc/keyboard.h"

#include <gtest/gtest.h>

#include "pc/errors.h"
#include "support/key_print.h"

namespace {

using pc::Key;
namespace keys = pc::keys;

class KeyboardTest : public ::testing::Test {
 protected:
  pc::NullHost host_;
  pc::Keyboard kb_{host_};
};

TEST_F(KeyboardTest, ScriptKeysArriveWhenTheQueueIsEmpty) {
  kb_.Push(Key::Char('a'));
  kb_.SetScript({Key::Char('b'), keys::kUp});
  EXPECT_EQ(kb_.Wait(), Key::Char('a'));
  EXPECT_EQ(kb_.Read(), Key::Char('b'));
  EXPECT_EQ(kb_.Wait(), keys::kUp);
  EXPECT_EQ(kb_.Read(), std::nullopt);
}

TEST_F(KeyboardTest, WaitingWithNoKeyLeftEndsAHeadlessRun) {
  try {
    kb_.Wait();
    // Reached only if Wait returns, which would otherwise let the test pass unnoticed.
    FAIL();
  } catch (const pc::ProgramEnd& end) {
    EXPECT_EQ(end.status, 3);
  }
}

TEST_F(KeyboardTest, FlushDropsTheQueueButNotTheScript) {
  kb_.Push(Key::Char('a'));
  kb_.SetScript({Key::Char('b')});
  kb_.Flush();
  EXPECT_EQ(kb_.Wait(), Key::Char('b'));
}

TEST_F(KeyboardTest, F1IsAnOrdinaryKeyUntilTheHelpKeyIsArmed) {
  kb_.SetScript({keys::kF1});
  EXPECT_EQ(kb_.Wait(), keys::kF1);
}

TEST_F(KeyboardTest, ArmedF1FiresAndIsNeverSeen) {
  kb_.ArmHelp();
  kb_.SetScript({keys::kF1, Key::Char('x')});
  EXPECT_THROW(kb_.Wait(), pc::HelpKeyPressed);
  EXPECT_EQ(kb_.Wait(), Key::Char('x'));
}

TEST_F(KeyboardTest, F1AfterFiringIsRememberedOnceAndFiresAtTheNextArming) {
  kb_.ArmHelp();
  kb_.Push(keys::kF1);
  EXPECT_THROW(kb_.CheckHelp(), pc::HelpKeyPressed);
  // The help key has fired and is not armed again yet, so both presses are swallowed and kept as a
  // single pending one, which the next arming releases.
  kb_.SetScript({keys::kF1, keys::kF1, Key::Char('y')});
  EXPECT_EQ(kb_.Wait(), Key::Char('y'));  // both presses swallowed
  EXPECT_NO_THROW(kb_.CheckHelp());
  kb_.ArmHelp();
  EXPECT_THROW(kb_.CheckHelp(), pc::HelpKeyPressed);
  kb_.ArmHelp();  // the remembered press is used up
  EXPECT_NO_THROW(kb_.CheckHelp());
}

TEST_F(KeyboardTest, DisarmedF1IsOrdinaryAgain) {
  kb_.ArmHelp();
  kb_.DisarmHelp();
  kb_.Push(keys::kF1);
  EXPECT_EQ(kb_.Wait(), keys::kF1);
}

TEST(KeyText, OrdinaryAndExtendedKeysAsBasicGivesThem) {
  EXPECT_EQ(Key::Char(27).Text(), "\x1b");
  // The length is given because the text starts with a zero byte, where a plain literal would end.
  EXPECT_EQ(keys::kDown.Text(), std::string("\0P", 2));
  EXPECT_EQ(keys::F(10), Key::Extended(68));
}

}  // namespace
