/*
 * Types replies into the six-number dialogue on a headless PC and checks both the text it hands
 * back and what it leaves on the screen. The tests go through Enter(), which plays the keys; a
 * refused reply shows up as the script running dry at the repeated question. A test may call it
 * several times on the same machine.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "pc/pc.h"
#include "runtime/shared_state.h"
#include "screens/test_number_analysis.h"
#include "support/headless_pc.h"

using testing_support::HeadlessPc;
using testing_support::RunWithKeys;
using testing_support::TempDir;

namespace {

class TestNumberEntryTest : public ::testing::Test {
 protected:
  // The reply typed into the dialogue in its usual band of rows; nothing
  // when the dialogue asked again (and then ran out of keys).
  std::optional<std::string> Enter(const std::string& keys) {
    std::string result;
    const int status = RunWithKeys(m_, keys, [&] {
      drawstat::TextModeColours(14, 6);
      pc::Machine().console().SetRegion(10, 12);
      result = drawstat::EnterTestNumber();
    });
    // Status 3 means the keys ran out inside the dialogue. Without this check that would look like
    // Enter alone, which also gives an empty string.
    if (status == 3) return std::nullopt;
    return result;
  }
  // Declared before m_, which is built from its path.
  TempDir dir_;
  HeadlessPc m_{dir_.path()};
};

TEST_F(TestNumberEntryTest, AcceptsSixDifferentNumbersOrEnterAlone) {
  const struct {
    const char* reply;
    std::optional<std::string> result;  // nothing: asked again
  } cases[] = {
      {"1-2-3-4-5-6", "1 2 3 4 5 6  "},
      {"1 2 3 4 5 6", "1 2 3 4 5 6  "},
      {"1/2/3/4/5/6", "1 2 3 4 5 6  "},
      {"1,2,3,4,5,6", "1 2 3 4 5 6  "},
      {"50-49-48-47-46-45", "50 49 48 47 46 45  "},
      {"5-05-1-2-3-4", "5 05 1 2 3 4  "},  // different as text
      {"", ""},
      {"1-2-3-4-5", std::nullopt},
      {"1-2-3-4-5-6-7", std::nullopt},
      {"1-2-3-4-5-6-7-8-9-10-11-12", std::nullopt},  // more numbers than the entry has room for
      {"1-2-3-4-5-51", std::nullopt},
      {"1-2-3-4-5-6-0", std::nullopt},
      {"00-1-2-3-4-5", std::nullopt},
      {"123456", std::nullopt},  // 12, 34, 56
      {"1-1-2-3-4-5", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(Enter(std::string(c.reply) + "{Enter}"), c.result) << c.reply;
}

TEST_F(TestNumberEntryTest, PromptsInsideTheBandAndEchoesTheReply) {
  EXPECT_EQ(Enter("1-2-3"), std::nullopt);  // still typing
  EXPECT_EQ(m_.Text(10, 1, 54), "Enter six numbers between 1 and 50 seperated by dashes");
  EXPECT_EQ(m_.Text(11, 1, 54), "or just press Enter to use Winning Numbers List. 1-2-3");
  EXPECT_EQ(m_.video().cursor().row, 11);
  // The reply starts in column 50, so its five characters fill 50 to 54 and the cursor waits in
  // 55.
  EXPECT_EQ(m_.video().cursor().col, 55);
}

TEST_F(TestNumberEntryTest, AsksAgainOnAFreshBand) {
  EXPECT_EQ(Enter("1-2-3{Enter}"), std::nullopt);
  EXPECT_EQ(m_.Text(10, 1, 5), "Enter");
  // The refused reply stood here; asking again must wipe it.
  EXPECT_EQ(m_.Text(11, 50, 5), "     ");
  EXPECT_EQ(m_.Text(12, 1, 80), std::string(80, ' '));
  EXPECT_EQ(Enter("9-8-7-6-5-4{Enter}"), "9 8 7 6 5 4  ");
}

TEST_F(TestNumberEntryTest, BackspaceCorrectsTheReply) {
  // Without the Backspace the last number would read 76, above the limit of 50, and be refused.
  EXPECT_EQ(Enter("1-2-3-4-5-7{Backspace}6{Enter}"), "1 2 3 4 5 6  ");
}

}  // namespace
