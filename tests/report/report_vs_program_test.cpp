// The built report against the built program on the sample data: for every
// leaf of the analysis menus, the chart's counts and lists of six; the
// overdue bars; the test-number analysis' match tallies.
#include <gtest/gtest.h>

#include <algorithm>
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
  const json checked = ReportJson("counts '" + leaf.caption + "'");
  EXPECT_EQ(checked["selection"], leaf.code);
  EXPECT_EQ(checked["caption"], leaf.caption);
  // The sample's ascending lists are left out of ball-position selections
  // of winning drawings only; the report gives the chart's figures beside.
  const std::string box = checked["box"];
  const bool leftOut = box.find("winning") != std::string::npos && box.ends_with("first ball only");
  ASSERT_EQ(!checked["screen"].is_null(), leftOut) << box;
  const json& report = leftOut ? checked["screen"] : checked;

  constexpr int kGroupColumn[] = {1, 16, 32, 48, 64};
  std::vector<int> counts(51);
  for (int n = 1; n <= 50; ++n) {
    const int row = 4 + (n - 1) % 10, col = kGroupColumn[(n - 1) / 10];
    ASSERT_EQ(Cells(screen[size_t(row)], col, 5), (n < 10 ? " " : "") + std::to_string(n) + " = ") << n;
    counts[size_t(n)] = std::stoi(Cells(screen[size_t(row)], col + 5, 4));
    EXPECT_EQ(report["counts"][std::to_string(n)], counts[size_t(n)]) << "number " << n;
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
    const json& age = report["numbers"][std::to_string(n)]["age"];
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
  const json report = ReportJson("matches '" + numbers + "'")["screen"];
  int listed = 0;
  for (int u = 1; u <= 6; ++u) {
    const std::string line = Cells(screen[size_t(9 + u)], 1, 80);
    ASSERT_EQ(line.substr(0, 33), " " + std::to_string(u) + " OF THE DIGIT NUMBERS MATCH IN ") << line;
    const int shown = std::stoi(line.substr(33, 3));
    EXPECT_EQ(report["observed"][std::to_string(u)], shown) << u;
    listed += shown;
  }
  EXPECT_EQ(report["drawings"], 801);
  EXPECT_EQ(int(report["observed"]["0"]) + listed, 801);
}

INSTANTIATE_TEST_SUITE_P(TestNumbers, MatchesTest,
                         ::testing::Values("16-35-30-3-46-44", "1-2-3-4-5-6", "05-10-15-20-25-30", "50 49 48 47 46 45"),
                         [](const auto& p) { return testing_support::CaseName(p.param); });

// ------------------------------------------------------------ hostile files

// The report says of a fault of the data files what the program says: the
// same file, line and words after each one's name.
struct Hostile {
  const char* name;
  std::vector<std::pair<const char*, std::string>> files;  // written over the installation files
  const char* keys;                                        // to where the program reads the fault
  const char* report;
  const char* says;
};

void PrintTo(const Hostile& h, std::ostream* os) { *os << h.name; }

class HostileFilesTest : public ::testing::TestWithParam<Hostile> {};

// The line on standard error of a run, without the program's name.
std::string Said(const report_testing::Run& run, const std::string& name) {
  EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
  EXPECT_EQ(run.err.rfind(name + ": ", 0), 0u) << run.err;
  return run.err.substr(std::min(run.err.size(), name.size() + 2));
}

TEST_P(HostileFilesTest, TheReportNamesWhatTheProgramNames) {
  const Hostile& h = GetParam();
  TempDir programDir, reportDir;
  for (const TempDir* dir : {&programDir, &reportDir}) {
    dir->Install();
    for (const auto& [name, text] : h.files) dir->Write(name, text);
  }
  // The report keeps its WINUMS.DTA in memory: one left in the folder is not its.
  reportDir.Write("WINUMS.DTA", "\"01/01/90 1 2 3 4 5 6 \"\r\n\"01/01/90 1 2 3 4 5 6 \"\r\n");
  // The key after the script passes the error trap's "Press any key to exit".
  const auto program = Program(programDir, std::string("--display=headless --keys='") + h.keys + "z'");
  EXPECT_EQ(program.status, 1) << program.err;
  const auto report = Report(reportDir, h.report);
  EXPECT_EQ(report.status, 2) << report.err;
  EXPECT_EQ(report.out, "");
  const std::string said = Said(program, "drawstat");
  EXPECT_EQ(said.rfind(h.says, 0), 0u) << said;
  EXPECT_EQ(Said(report, "drawstat-report"), said);
}

const std::string kSevenNumbers = "LOTTO\r\n07/15/00  1-2-3-4-5-6-1\r\n";
// A quoted item of the list that spans lines: the records after it begin
// lines further down in WINUMS.DTA.
const std::string kSevenNumbersAfterTwoLines = "LOTTO\r\n\"07/18/00 1 2\r\n3 4 5 6\"\r\n07/15/00 1-2-3-4-5-6-1\r\n";

// Plain text as UTF-16, little-endian, with or without its byte-order mark.
std::string Utf16(std::string_view text, bool mark) {
  std::string bytes = mark ? "\xFF\xFE" : "";
  for (char c : text) (bytes += c) += '\0';
  return bytes;
}

INSTANTIATE_TEST_SUITE_P(
    Files, HostileFilesTest,
    ::testing::Values(
        Hostile{"SevenNumbersCounted",
                {{"WINNGNOS.TXT", kSevenNumbers}},
                "51",
                "counts 1",
                "WINUMS.DTA, line 1: the drawing of 07/15/00 has more than six numbers; correct it in WINNGNOS.TXT"},
        Hostile{"SevenNumbersMatched",
                {{"WINNGNOS.TXT", kSevenNumbers}},
                "21-2-3-4-5-6{Enter}",
                "matches 1-2-3-4-5-6",
                "WINUMS.DTA, line 1: the drawing of 07/15/00 has more than six numbers"},
        Hostile{"SevenNumbersCountedBelowALongRecord",
                {{"WINNGNOS.TXT", kSevenNumbersAfterTwoLines}},
                "51",
                "counts 1",
                "WINUMS.DTA, line 4: the drawing of 07/15/00 has more than six numbers"},
        Hostile{"SevenNumbersMatchedBelowALongRecord",
                {{"WINNGNOS.TXT", kSevenNumbersAfterTwoLines}},
                "21-2-3-4-5-6{Enter}",
                "matches 1-2-3-4-5-6",
                "WINUMS.DTA, line 4: the drawing of 07/15/00 has more than six numbers"},
        Hostile{"PreTestOfSevenNumbers",
                {{"PRETEST.TXT", "JULY 15, 2000\r\nBALL SET: A\r\n\r\nFIRST PRE-TEST: 1-2-3-4-5-6-7\r\n"}},
                "51",
                "counts 1",
                "PRETEST.TXT, line 4: a pre-test of more than six numbers"},
        Hostile{"PreTestsWithoutABlock",
                {{"PRETEST.TXT", "garbage\r\n"}},
                "51",
                "counts 1",
                "PRETEST.TXT holds no block of pre-test drawings"},
        Hostile{"PreTestsCutAfterADate",
                {{"PRETEST.TXT", "SATURDAY, JULY 15, 2000\r\nDRAWING MACHINE 1\r\nJULY 12"}},
                "51",
                "compare machines",
                "PRETEST.TXT, line 3: the file ends after a date, before its year"},
        Hostile{"ListInUtf16",
                {{"WINNGNOS.TXT", Utf16("LOTTO TEXAS\r\n07/15/00 16-35-30-03-46-44\r\n", true)}},
                "",
                "overdue",
                "WINNGNOS.TXT is saved as UTF-16 text; save it as plain text (ASCII or ANSI) instead"},
        Hostile{
            "PreTestsInUtf16",
            {{"PRETEST.TXT",
              Utf16("JULY 15, 2000\r\nDRAWING MACHINE 1\r\nBALL SET: A\r\nFIRST PRE-TEST: 1-2-3-4-5-6\r\n", false)}},
            "51",
            "counts 1",
            "PRETEST.TXT is saved as UTF-16 text; save it as plain text (ASCII or ANSI) instead"},
        Hostile{"LongLine",
                {{"WINNGNOS.TXT", "LOTTO\r\n07/15/00 " + std::string(40000, '1') + "\r\n"}},
                "",
                "overdue",
                "WINNGNOS.TXT, line 2: a line longer than 32767 characters"}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
