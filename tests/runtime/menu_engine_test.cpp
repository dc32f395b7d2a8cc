/*
 * Runs the menu routines on a headless machine and checks what they leave in shared state and on
 * the screen. One parameterised test feeds scripted keys to ReadMenuChoice; two others draw menus
 * from constant tables and read back the text, the cursor and the item arrays. A run status of 3
 * means the keys ran out while the routine still waited, -1 that it returned.
 */
#include "runtime/menu_engine.h"

#include <gtest/gtest.h>

#include "runtime/shared_state.h"
#include "support/headless_pc.h"

namespace {

using drawstat::MenuChoice;
using drawstat::MenuRecord;
using testing_support::HeadlessPc;
using testing_support::RunWithKeys;
using testing_support::TempDir;

// A record holds a screen row, the item's text and its code. The codes here all differ, so an
// entry left over from this menu can be recognised.
constexpr MenuRecord kTen[] = {
    {11, "ONE", 1}, {12, "TWO", 2},   {13, "THREE", 3}, {14, "FOUR", 4}, {15, "FIVE", 5},
    {16, "SIX", 6}, {17, "SEVEN", 7}, {18, "EIGHT", 8}, {19, "NINE", 9}, {21, "MAIN MENU", 0},
};
constexpr MenuRecord kFour[] = {{12, "A", 0}, {13, "B", 0}, {14, "C", 0}, {15, "D", 124}};

struct ChoiceCase {
  const char* name;
  int count;
  const char* keys;
  int choice;  // 0: no key chose anything
};

void PrintTo(const ChoiceCase& c, std::ostream* os) {
  *os << c.name << ": " << c.count << " items, keys " << c.keys << ", item " << c.choice;
}

class ReadMenuChoiceTest : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(ReadMenuChoiceTest, TakesTheFirstKeyThatChoosesAnItem) {
  TempDir dir;
  HeadlessPc m(dir.path());
  // Shared between cases: a choice left by an earlier one would break the cases that expect 0.
  MenuChoice = 0;
  const int status = RunWithKeys(m, GetParam().keys, [&] { drawstat::ReadMenuChoice(GetParam().count); });
  EXPECT_EQ(status, GetParam().choice == 0 ? 3 : -1);
  EXPECT_EQ(MenuChoice, GetParam().choice);
}

// In the first case Esc, a, 0, 9 and F2 name no item of eight and are passed over, so 3 is taken.
// With ten items, Esc or the colon, the character after 9, picks the tenth.
INSTANTIATE_TEST_SUITE_P(
    Keys, ReadMenuChoiceTest,
    ::testing::Values(ChoiceCase{"KeysOfNoItemPassed", 8, "{Esc}a09{F2}3", 3}, ChoiceCase{"NoneOfFour", 4, "{Esc}5", 0},
                      ChoiceCase{"LastOfFour", 4, "4", 4}, ChoiceCase{"EscIsTheTenth", 10, "{Esc}", 10},
                      ChoiceCase{"ColonIsTheTenth", 10, ":", 10}, ChoiceCase{"NineOfTen", 10, "9", 9},
                      ChoiceCase{"NoneOfTen", 10, ";0{Up}", 0}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(ShowMenu, DrawsItemsTheTenthWithoutNumberAndThePrompt) {
  TempDir dir;
  HeadlessPc m(dir.path());
  drawstat::ShowMenu(kTen, 10);
  EXPECT_EQ(m.Text(11, 4, 10), " 1 * ONE  ");
  EXPECT_EQ(m.Text(19, 4, 11), " 9 * NINE  ");
  EXPECT_EQ(m.Text(21, 4, 28), "     PRESS Esc for MAIN MENU");
  EXPECT_EQ(m.Text(23, 30, 30), "ENTER YOUR CHOICE ( 1 THRU 9 )");
  // Thirty characters from column 30 end at column 59, so the cursor waits just behind the prompt.
  // CursorRow keeps the last item's row instead.
  EXPECT_EQ(m.video().cursor().col, 60);
  EXPECT_EQ(drawstat::CursorRow, 21);
}

TEST(ShowMenu, AShorterMenuLeavesTheLaterEntriesAsTheyWere) {
  TempDir dir;
  HeadlessPc m(dir.path());
  drawstat::ShowMenu(kTen, 10);
  drawstat::ShowMenu(kFour, 4);
  EXPECT_EQ(drawstat::MenuItemText[4], "D");
  EXPECT_EQ(drawstat::MenuItemCode[4], 124);
  EXPECT_EQ(drawstat::MenuItemText[5], "FIVE");
  EXPECT_EQ(drawstat::MenuItemCode[10], 0);
  EXPECT_EQ(drawstat::MenuItemText[10], "MAIN MENU");
}

}  // namespace
