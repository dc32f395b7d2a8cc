// The built-in tables of the analysis menus.
#include "runtime/analysis_menu_tables.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using namespace drawstat;

namespace {

const std::string kSets = "ABCDEFGHI";
const char* const kMachineWords[] = {"ONE", "TWO", "THREE"};

// The text goes into the failure messages for row and code, so that a mismatch inside a loop names
// its record.
void ExpectRecord(const MenuRecord& r, int row, const std::string& text, int code) {
  EXPECT_EQ(r.row, row) << text;
  EXPECT_EQ(std::string(r.text), text);
  EXPECT_EQ(r.code, code) << text;
}

TEST(AnalysisMenuTablesTest, BallSetMenusFollowTheirLetter) {
  ASSERT_EQ(kBallSetMenu.size(), 10u);
  for (size_t k = 0; k < 9; ++k) {
    ExpectRecord(kBallSetMenu[k], int(11 + k), std::string("SELECT DATA FOR BALL SET ") + kSets[k], 0);
    const MenuTable menu = kBallSetLetterMenus[k];
    ASSERT_EQ(menu.size(), 9u);
    const std::string head = std::string("BALL SET ") + kSets[k] + " - ";
    const char* tails[] = {"WINNING NUMBERS", "TEST NUMBERS",  "WINNING AND TEST NUMBERS", "MACHINE ONE",
                           "MACHINE TWO",     "MACHINE THREE", "FIRST BALL ONLY"};
    // Each ball set has seven codes in a row, starting at 59 for A. TEST NUMBERS of ball set C has
    // i = 1 and k = 2, so 59 + 1 + 14 = 74; the last code, for I, is 59 + 6 + 56 = 121.
    for (size_t i = 0; i < 7; ++i) ExpectRecord(menu[i], int(11 + i), head + tails[i], int(59 + i + 7 * k));
    ExpectRecord(menu[7], 18, "PREVIOUS MEMU", 0);
    ExpectRecord(menu[8], 19, "MAIN MENU", 0);
  }
  ExpectRecord(kBallSetMenu[9], 21, "MAIN MENU", 0);
}

TEST(AnalysisMenuTablesTest, MachineBallSetMenusShareTheBallSetMenusCodes) {
  for (size_t m = 0; m < 3; ++m) {
    const MenuTable menu = kMachineBallSetMenus[m];
    ASSERT_EQ(menu.size(), 10u);
    for (size_t k = 0; k < 9; ++k) {
      ExpectRecord(menu[k], int(11 + k), std::string("MACHINE ") + kMachineWords[m] + " - BALL SET " + kSets[k],
                   int(62 + m + 7 * k));
      // The same choice is reached by two ways and must carry one code. Machine TWO with ball set
      // B is 62 + 1 + 7 = 70 here, and record 4 of B's own menu is 59 + 4 + 7 = 70.
      EXPECT_EQ(menu[k].code, kBallSetLetterMenus[k][3 + m].code);
    }
    ExpectRecord(menu[9], 21, "MAIN MENU", 0);
    ASSERT_EQ(kMachineMenus[m].size(), 7u);
    ExpectRecord(kMachineMenus[m][6], 18, "MAIN MENU", 0);
  }
}

TEST(AnalysisMenuTablesTest, OfferTheDocumentedSelectionCodes) {
  const std::vector<MenuTable> all = AnalysisMenuTables();
  EXPECT_EQ(all.size(), 18u);
  std::set<int> offered;
  for (MenuTable menu : all)
    for (const MenuRecord& r : menu)
      if (r.code != 0) offered.insert(r.code);
  std::set<int> expected;
  // The codes are 1-9, 20-22, 33-35 and 56-124, 84 in all. Comparing whole sets also catches a
  // code offered from the gaps between; a code offered by two menus counts once.
  for (int c = 1; c <= 124; ++c)
    if (c <= 9 || (c >= 20 && c <= 22) || (c >= 33 && c <= 35) || c >= 56) expected.insert(c);
  EXPECT_EQ(offered, expected);
  EXPECT_EQ(kAnalysisMenu.size(), 9u);
  EXPECT_EQ(kMachineMenu.size(), 4u);
  ExpectRecord(kMachineMenus[2][4], 16, "MACHINE THREE - FIRST BALL FROM ALL SETS.", 58);
  ExpectRecord(kMachineMenus[0][3], 15, "MACHINE ONE - FIRST BALL FROM WINNING NUMBERS", 122);
}

}  // namespace
