// The analysis menu tree inside the whole program.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "support/history_fixture.h"
#include "support/program_run.h"

using testing_support::HeadlessPc;
using testing_support::RunProgramOn;
using testing_support::TempDir;

namespace {

// The program in a folder with a small drawing history and pre-test list,
// run with `keys` until they run out.
struct ProgramRun {
  explicit ProgramRun(const std::string& keys) {
    history_fixture::WriteTallyFixture(dir);
    m.Type(keys);
    status = RunProgramOn(m);
  }
  // A fresh main menu: whole, and without the "FOR USING" line.
  bool OnMainMenu() {
    return m.Text(7, 35, 9) == "MAIN MENU" && m.Text(9, 1, 80) == std::string(80, ' ') &&
           m.Text(11, 4, 10) == " 1 * SHOW " && m.Text(18, 4, 10) == " 8 * QUIT.";
  }
  // The chart was computed from real totals (the tally cube was built).
  bool TalliesBuilt() const { return dir.Exists("BALL_SET.DTA"); }
  TempDir dir;
  HeadlessPc m{dir.path()};
  int status = 0;
};

TEST(AnalysisMenusTest, NavigatesTheTree) {
  const struct {
    const char* keys;
    int row;
    const char* item;  // the item drawn on `row`
    const char* prompt;
  } cases[] = {
      {"5", 11, " 1 * ALL WINNING NUMBERS.", "( 1 THRU 9 )"},
      {"4", 19, " 9 * MAIN MENU.", "( 1 THRU 9 )"},
      {"57", 11, " 1 * SELECT DATA FOR BALL SET A", "( 1 THRU 9 )"},
      {"57", 21, "     PRESS Esc for MAIN MENU", "( 1 THRU 9 )"},
      {"574", 11, " 1 * BALL SET D - WINNING NUMBERS", "( 1 THRU 9 )"},
      {"574", 18, " 8 * PREVIOUS MEMU", "( 1 THRU 9 )"},
      {"5748", 19, " 9 * SELECT DATA FOR BALL SET I", "( 1 THRU 9 )"},
      {"57482", 17, " 7 * BALL SET B - FIRST BALL ONLY", "( 1 THRU 9 )"},
      {"58", 12, " 1 * SELECT DATA FOR MACHINE NUMBER ONE.", "( 1 THRU 4 )"},
      {"582", 16, " 5 * MACHINE TWO - FIRST BALL FROM ALL SETS", "( 1 THRU 7 )"},
      {"5836", 19, " 9 * MACHINE THREE - BALL SET I", "( 1 THRU 9 )"},
  };
  for (const auto& c : cases) {
    ProgramRun run(c.keys);
    EXPECT_EQ(run.status, 3) << c.keys;
    EXPECT_EQ(run.m.Text(c.row, 4, int(std::strlen(c.item))), c.item) << c.keys;
    EXPECT_EQ(run.m.Text(23, 48, 12), c.prompt) << c.keys;
    EXPECT_EQ(run.m.Text(9, 32, 15), c.keys[0] == '4' ? "FOR USING GRAPH" : "FOR USING CHART") << c.keys;
  }
}

TEST(AnalysisMenusTest, EscActsOnlyInTheTenItemMenus) {
  const struct {
    const char* keys;
    const char* stays;  // item 1 of the menu that ignores Esc, or nothing: back to the main menu
  } cases[] = {
      {"5{Esc}", "ALL WINNING NUMBERS."},
      {"573{Esc}", "BALL SET C - WINNING NUMBERS"},
      {"58{Esc}", "SELECT DATA FOR MACHINE NUMBER ONE."},
      {"581{Esc}", "MACHINE ONE - WINNING NUMBERS"},
      {"57{Esc}", nullptr},
      {"5816{Esc}", nullptr},
      {"5826{Esc}", nullptr},
      {"5836{Esc}", nullptr},
  };
  for (const auto& c : cases) {
    ProgramRun run(c.keys);
    EXPECT_EQ(run.status, 3) << c.keys;
    if (c.stays) {
      const int row = c.keys[1] == '8' ? 12 : 11;
      EXPECT_EQ(run.m.Text(row, 9, int(std::strlen(c.stays))), c.stays) << c.keys;
    } else {
      EXPECT_TRUE(run.OnMainMenu()) << c.keys;
    }
  }
}

TEST(AnalysisMenusTest, EveryMainMenuItemAndTheHelpKeyLeaveTheTree) {
  // The help key too, from the graph's entry band.
  for (const char* keys : {"59", "5749", "584", "5817", "5827", "5837", "49", "41{F1}{Esc}"}) {
    ProgramRun run(keys);
    EXPECT_EQ(run.status, 3) << keys;
    EXPECT_TRUE(run.OnMainMenu()) << keys;
  }
}

// Every leaf of the tree, as the keys that reach it from the analysis menu.
std::vector<std::string> LeafPaths() {
  std::vector<std::string> paths;
  for (char item = '1'; item <= '6'; ++item) paths.push_back({item});
  for (char set = '1'; set <= '9'; ++set)
    for (char item = '1'; item <= '7'; ++item) paths.push_back({'7', set, item});
  for (char machine = '1'; machine <= '3'; ++machine) {
    for (char item = '1'; item <= '5'; ++item) paths.push_back({'8', machine, item});
    for (char set = '1'; set <= '9'; ++set) paths.push_back({'8', machine, '6', set});
  }
  return paths;
}

TEST(AnalysisMenusTest, EveryLeafEndsOnAFreshMainMenu) {
  const std::vector<std::string> paths = LeafPaths();
  EXPECT_EQ(paths.size(), 111u);
  for (const std::string& path : paths) {
    for (const std::string& keys : {"5" + path + "k", "4" + path + "{Enter}k{Esc}"}) {
      ProgramRun run(keys);
      EXPECT_EQ(run.status, 3) << keys;
      EXPECT_FALSE(run.m.pc().keyboard().scriptLeft()) << keys;
      EXPECT_TRUE(run.OnMainMenu()) << keys;
    }
  }
}

// The chart of ball set C on machine two; it waits for its key.
TEST(AnalysisMenusTest, ChartOfBallSetCOnMachineTwo) {
  ProgramRun run("5735");
  ASSERT_EQ(run.status, 3);
  EXPECT_EQ(run.m.Text(16, 13, 7), "THE SIX");
  if (!run.TalliesBuilt()) GTEST_SKIP() << "no tally cube in this build";
  // The loading message is wiped where the chart leaves gaps.
  EXPECT_EQ(run.m.Text(10, 10, 6) + run.m.Text(10, 25, 7), std::string(13, ' '));
  EXPECT_EQ(run.m.Attr(10, 12), 0x6E);
  EXPECT_EQ(run.m.Text(2, 28, 24), "BALL SET C - MACHINE TWO");
  for (int n : {5, 12, 23, 34, 45, 50, 3, 15, 22, 31, 40, 48}) {
    const int row = 4 + (n - 1) % 10, col = (n - 1) / 10 == 0 ? 1 : 16 * ((n - 1) / 10);
    EXPECT_EQ(run.m.Text(row, col + 5, 4), "   1") << n;
  }
  EXPECT_EQ(run.m.Text(4, 6, 4), "   0");  // number 1 came up on machine 1 only
}

TEST(AnalysisMenusTest, OneCodeOnTwoPathsGivesOneChartUnderTwoCaptions) {
  ProgramRun viaBallSet("5735");
  ProgramRun viaMachine("58263");
  if (!viaBallSet.TalliesBuilt()) GTEST_SKIP() << "no tally cube in this build";
  EXPECT_EQ(viaBallSet.m.Text(2, 28, 24), "BALL SET C - MACHINE TWO");
  EXPECT_EQ(viaMachine.m.Text(2, 28, 24), "MACHINE TWO - BALL SET C");
  for (int row = 4; row <= 20; ++row) EXPECT_EQ(viaBallSet.m.Text(row), viaMachine.m.Text(row)) << row;
}

}  // namespace
