// The built report against the built program on the sample data: for every
// leaf of the analysis menus, the chart's counts and lists of six; the
// overdue bars; the test-number analysis' match tallies.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "report/report_run.h"
#include "runtime/analysis_menu_tables.h"
#include "support/case_name.h"

namespace {

using nlohmann::json;
using report_testing::Program;
using report_testing::Report;
using testing_support::TempDir;

// The rows 1-25 of a screen dump, each as its characters (code points).
std::vector<std::u32string> DumpRows(const std::string& dump) {
  std::istringstream in(dump);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  std::vector<std::u32string> rows{U""};  // row 0 unused
  for (size_t i = 3; i < lines.size() && rows.size() <= 25; ++i) {
    std::u32string row;
    const std::string& s = lines[i];
    for (size_t k = 0; k < s.size();) {
      const auto b = static_cast<unsigned char>(s[k]);
      const size_t length = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
      char32_t c = length == 1 ? b : b & (0x3F >> (length - 1));
      for (size_t j = 1; j < length && k + j < s.size(); ++j)
        c = (c << 6) | (static_cast<unsigned char>(s[k + j]) & 0x3F);
      row.push_back(c);
      k += length;
    }
    rows.push_back(row);
  }
  return rows;
}

// Columns `col` to `col + length - 1` (1-based) of a row, as ASCII.
std::string Cells(const std::u32string& row, int col, int length) {
  std::string text;
  for (int c = col; c < col + length && size_t(c - 1) < row.size(); ++c) text.push_back(char(row[size_t(c - 1)]));
  return text;
}

std::string Trim(std::string s) {
  s.erase(0, s.find_first_not_of(' '));
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

// What the program shows: a run with a key script, its last screen.
std::vector<std::u32string> ScreenAfter(const std::string& keys) {
  TempDir dir;
  dir.Install();
  const auto run = Program(dir, "--display=headless --keys='" + keys + "' --dump=screen.txt");
  EXPECT_EQ(run.status, 3) << keys << run.err;  // waiting for a key when the script ran out
  return DumpRows(dir.Read("screen.txt"));
}

// What the report says, from a folder of its own with the installation files.
json ReportJson(const std::string& args) {
  TempDir dir;
  dir.Install();
  const auto run = Report(dir, "--format=json " + args);
  EXPECT_EQ(run.status, 0) << args << ": " << run.err;
  return json::parse(run.out);
}

// ------------------------------------------------------------ the chart

struct Leaf {
  std::string keys;  // from the analysis menu
  std::string caption;
  int code;
};

void PrintTo(const Leaf& leaf, std::ostream* os) { *os << leaf.keys << " " << leaf.caption; }

// Every leaf of the tree, with the keys that reach it.
std::vector<Leaf> Leaves() {
  using namespace drawstat;
  std::vector<Leaf> leaves;
  const auto add = [&](std::string keys, MenuTable menu, size_t item) {
    leaves.push_back({std::move(keys), menu[item].text, menu[item].code});
  };
  for (size_t i = 0; i < 6; ++i) add({char('1' + i)}, kAnalysisMenu, i);
  for (size_t s = 0; s < 9; ++s)
    for (size_t i = 0; i < 7; ++i) add({'7', char('1' + s), char('1' + i)}, kBallSetLetterMenus[s], i);
  for (size_t m = 0; m < 3; ++m) {
    for (size_t i = 0; i < 5; ++i) add({'8', char('1' + m), char('1' + i)}, kMachineMenus[m], i);
    for (size_t s = 0; s < 9; ++s) add({'8', char('1' + m), '6', char('1' + s)}, kMachineBallSetMenus[m], s);
  }
  return leaves;
}

class ChartTest : public ::testing::TestWithParam<Leaf> {};

TEST_P(ChartTest, CountsAndListsOfSixAreTheCharts) {
  const Leaf& leaf = GetParam();
  const auto screen = ScreenAfter("5" + leaf.keys);
  ASSERT_EQ(screen.size(), 26u);
  ASSERT_EQ(Trim(Cells(screen[2], 1, 80)), leaf.caption);
  const json report = ReportJson("counts '" + leaf.caption + "'");
  EXPECT_EQ(report["selection"], leaf.code);
  EXPECT_EQ(report["caption"], leaf.caption);

  constexpr int kGroupColumn[] = {1, 16, 32, 48, 64};
  std::vector<int> counts(51);
  for (int n = 1; n <= 50; ++n) {
    const int row = 4 + (n - 1) % 10, col = kGroupColumn[(n - 1) / 10];
    ASSERT_EQ(Cells(screen[size_t(row)], col, 5), (n < 10 ? " " : "") + std::to_string(n) + " = ") << n;
    counts[size_t(n)] = std::stoi(Cells(screen[size_t(row)], col + 5, 4));
    EXPECT_EQ(report["counts"][size_t(n - 1)], counts[size_t(n)]) << "number " << n;
  }
  // Where the chart shows 0, the report names a number that was never drawn.
  for (const auto& [row, list] : {std::pair{17, "most"}, std::pair{20, "least"}}) {
    for (int k = 1; k <= 6; ++k) {
      const int shown = std::stoi(Cells(screen[size_t(row)], 10 * k, 4));
      const int named = report[list][size_t(k - 1)];
      if (shown == 0) {
        EXPECT_EQ(counts[size_t(named)], 0) << list << " " << k;
      } else {
        EXPECT_EQ(named, shown) << list << " " << k;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EveryLeaf, ChartTest, ::testing::ValuesIn(Leaves()),
                         [](const auto& p) { return "Keys5" + p.param.keys; });

TEST(ChartTest, TheTreeHasItsHundredAndElevenLeaves) { EXPECT_EQ(Leaves().size(), 111u); }

// ------------------------------------------------------------ overdue

TEST(OverdueTest, AgesAreTheBarsOfTheScreen) {
  const auto screen = ScreenAfter("7");
  const json report = ReportJson("overdue");
  ASSERT_EQ(Trim(Cells(screen[2], 1, 80)), "OVER-DUE NUMBERS");
  EXPECT_EQ(report["drawings"], 801);
  EXPECT_EQ(report["last_update"], "07/15/00");
  int tall = 0;
  for (int n = 1; n <= 50; ++n) {
    // A bar of the blocks from row 22 up: one block for age 0, 18 for 17 or more.
    int height = 0;
    for (int row = 22; row >= 5 && screen[size_t(row)][size_t(n + 13)] == U'\u2588'; --row) ++height;
    const json& age = report["ages"][size_t(n - 1)];
    if (height == 0) {
      EXPECT_TRUE(age.is_null()) << n;
      continue;
    }
    ASSERT_TRUE(age.is_number()) << n;
    EXPECT_EQ(std::min(int(age), 17), height - 1) << n;
    tall += height == 18;
  }
  EXPECT_GT(tall, 0);  // the sample data has numbers overdue 17 drawings or more
}

// ------------------------------------------------------------ test number

class MatchesTest : public ::testing::TestWithParam<std::string> {};

TEST_P(MatchesTest, TalliesAreTheSummarysOfTheAnalysis) {
  const std::string& numbers = GetParam();
  // The listing waits after every 44 of the 801 drawings and at its end.
  const auto screen = ScreenAfter("2" + numbers + "{Enter}" + std::string(801 / 44 + 1, ' '));
  const json report = ReportJson("matches '" + numbers + "'");
  int listed = 0;
  for (int u = 1; u <= 6; ++u) {
    const std::string line = Cells(screen[size_t(9 + u)], 1, 80);
    ASSERT_EQ(line.substr(0, 33), " " + std::to_string(u) + " OF THE DIGIT NUMBERS MATCH IN ") << line;
    const int shown = std::stoi(line.substr(33, 3));
    EXPECT_EQ(report["observed"][size_t(u)], shown) << u;
    listed += shown;
  }
  EXPECT_EQ(report["drawings"], 801);
  EXPECT_EQ(int(report["observed"][0]) + listed, 801);
}

INSTANTIATE_TEST_SUITE_P(TestNumbers, MatchesTest,
                         ::testing::Values("16-35-30-3-46-44", "1-2-3-4-5-6", "05-10-15-20-25-30", "50 49 48 47 46 45"),
                         [](const auto& p) { return testing_support::CaseName(p.param); });

}  // namespace
