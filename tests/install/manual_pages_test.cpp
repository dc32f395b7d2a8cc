// The manual pages: man renders them at 80 columns without a warning from
// groff, and they describe every option that --help lists.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "install/help_options.h"
#include "support/shell_run.h"
#include "support/temp_dir.h"

namespace {

using testing_support::RunIn;
using testing_support::TempDir;

struct Page {
  const char* name;
  const char* program;  // the built program; empty when it is not built
};
void PrintTo(const Page& p, std::ostream* os) { *os << p.name; }

class ManualPageTest : public ::testing::TestWithParam<Page> {};

// A rendered page as one line, each run of spaces and line ends one space.
std::string OneLine(const std::string& text) {
  std::string words;
  for (char c : text)
    if (c != ' ' && c != '\n')
      words += c;
    else if (!words.empty() && words.back() != ' ')
      words += ' ';
  return words;
}

TEST_P(ManualPageTest, RendersWithoutWarningsAndDescribesEveryOptionOfHelp) {
  const Page& page = GetParam();
  if (!*page.program) GTEST_SKIP() << page.name << " is not built in this build";
  const TempDir dir;
  if (RunIn(dir, "command -v man && command -v groff").status != 0)
    GTEST_SKIP() << "man (man-db) or groff is not installed: the manual pages cannot be rendered";
  const std::string file = std::string(DRAWSTAT_MAN_DIR "/") + page.name + ".1";

  // All of groff's warnings, as man renders the page and as groff alone does.
  const auto shown = RunIn(dir, "MANWIDTH=80 LC_ALL=C.UTF-8 man --warnings=w -l '" + file + "'");
  EXPECT_EQ(shown.status, 0) << shown.err;
  EXPECT_EQ(shown.err, "");
  const auto checked = RunIn(dir, "groff -man -ww -z -Tutf8 -rLL=78n '" + file + "'");
  EXPECT_EQ(checked.status, 0) << checked.err;
  EXPECT_EQ(checked.err, "");

  std::vector<std::string> lines;
  for (size_t start = 0, end; start < shown.out.size(); start = end + 1) {
    end = shown.out.find('\n', start);
    if (end == std::string::npos) end = shown.out.size();
    lines.push_back(shown.out.substr(start, end - start));
  }
  for (const std::string& line : lines) {
    size_t columns = 0;  // characters, not bytes
    for (unsigned char c : line) columns += (c & 0xC0) != 0x80;
    EXPECT_LE(columns, 80u) << line;
  }
  for (const char* section :
       {"NAME", "SYNOPSIS", "DESCRIPTION", "OPTIONS", "FOLDER", "FILES", "ENVIRONMENT", "EXIT STATUS", "SEE ALSO"})
    EXPECT_NE(std::find(lines.begin(), lines.end(), section), lines.end()) << section;

  // In step with the program: what --help lists, the page describes.
  const auto help = RunIn(dir, std::string("'") + page.program + "' --help");
  ASSERT_EQ(help.status, 0);
  const std::set<std::string> options = install_testing::OptionsOf(help.out);
  EXPECT_GE(options.size(), 5u) << help.out;
  for (const std::string& option : options)
    EXPECT_NE(shown.out.find("       " + option), std::string::npos) << option << " is not described in the page";

  // The release the program names is the page's, and the page's example of
  // --version is the program's line, whatever displays this build has.
  const auto version = RunIn(dir, std::string("'") + page.program + "' --version");
  ASSERT_EQ(version.status, 0);
  const std::string release = std::string(page.name) + " " DRAWSTAT_PROJECT_VERSION " (Linux";
  EXPECT_EQ(version.out.rfind(release, 0), 0u) << version.out;
  EXPECT_NE(OneLine(shown.out).find(release), std::string::npos) << "the page gives no example of --version";
}

// The terminal the program asks for: the terminal front end's least size (frame_builder.h).
TEST(ManualPage, TheTerminalItNeedsIs80By24) {
  const TempDir dir;
  if (RunIn(dir, "command -v man && command -v groff").status != 0)
    GTEST_SKIP() << "man (man-db) or groff is not installed: the manual pages cannot be rendered";
  const auto shown = RunIn(dir, "MANWIDTH=80 LC_ALL=C.UTF-8 man -l '" DRAWSTAT_MAN_DIR "/drawstat.1'");
  EXPECT_NE(OneLine(shown.out).find("at least 80 columns and 24 rows"), std::string::npos) << shown.out;
}

#ifdef DRAWSTAT_REPORT_BINARY
constexpr char kReport[] = DRAWSTAT_REPORT_BINARY;
#else
constexpr char kReport[] = "";
#endif

INSTANTIATE_TEST_SUITE_P(Pages, ManualPageTest,
                         ::testing::Values(Page{"drawstat", DRAWSTAT_BINARY}, Page{"drawstat-report", kReport}),
                         [](const auto& p) { return std::string(p.param.name) == "drawstat" ? "Drawstat" : "Report"; });

}  // namespace
