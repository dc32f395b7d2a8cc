// The bash completion, sourced into bash and asked as bash asks it: the
// words of the line so far, the last one being completed.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "install/help_options.h"
#include "support/case_name.h"
#include "support/shell_run.h"
#include "support/temp_dir.h"

namespace {

using testing_support::RunIn;
using testing_support::TempDir;

// Makes one shell word of any text. A single quote cannot stand inside single quotes, so it closes
// them, adds an escaped quote and opens them again: it's becomes 'it'\''s'.
std::string Quoted(const std::string& text) {
  std::string out = "'";
  for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

// The shell's own "command -v" gives status 0 only when it finds the program, so the tests can
// skip where bash is missing.
bool HaveBash() {
  const TempDir dir;
  return RunIn(dir, "command -v bash").status == 0;
}

// The replies to `words` (as bash splits the line: "--name=value" is three
// words), one a line; `program` is what the completion runs for its lists.
std::vector<std::string> Complete(const std::vector<std::string>& words, const std::string& program) {
  // A fresh folder for each call, with one subfolder and one plain file as candidates, so that
  // replies of file names do not depend on where the tests run.
  const TempDir dir;
  std::filesystem::create_directory(dir.path() / "data");
  dir.Write("notes.txt", "");
  std::string array;
  for (const std::string& word : words) array += " " + Quoted(word);
  // The first word picks the function, as each program has its own.
  const std::string function = words[0] == "drawstat" ? "_drawstat" : "_drawstat_report";
  // Sets up what bash hands a completion function: the words, the index of the last one, and as
  // arguments the command, the current word and the word before it. The command is the path of the
  // built program here, not the name typed. The replies are then printed one to a line.
  const std::string script = "source " + Quoted(DRAWSTAT_COMPLETION) + "\nCOMP_WORDS=(" + array +
                             ")\nCOMP_CWORD=$((${#COMP_WORDS[@]} - 1))\n" + function + " " + Quoted(program) +
                             " \"${COMP_WORDS[COMP_CWORD]}\" \"${COMP_WORDS[COMP_CWORD - 1]}\"\n"
                             "printf '%s\\n' \"${COMPREPLY[@]}\"\n";
  dir.Write("complete.sh", script);
  const auto run = RunIn(dir, "bash --norc --noprofile complete.sh");
  // Not fatal, so the caller still compares whatever replies came out. Anything on stderr counts
  // as a failure too, since it would show up in the user's command line.
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  std::vector<std::string> replies;
  // Empty lines are dropped: with no replies, printf still prints one newline, which must come out
  // as an empty list.
  for (size_t start = 0, end; (end = run.out.find('\n', start)) != std::string::npos; start = end + 1)
    if (end > start) replies.push_back(run.out.substr(start, end - start));
  return replies;
}

// One case. Replies are compared as a list, so their order counts.
struct Completion {
  std::vector<std::string> words;
  std::vector<std::string> replies;
};
// The words as typed, blanks between them.
std::string Typed(const Completion& c) {
  std::string typed;
  for (const std::string& word : c.words) typed += (typed.empty() ? "" : " ") + word;
  return typed;
}
// Google Test calls this to show a failing case as the line typed instead of as raw bytes.
void PrintTo(const Completion& c, std::ostream* os) { *os << '"' << Typed(c) << '"'; }
// Names each case after its line; Google Test wants these names to differ within a suite.
std::string CompletionName(const ::testing::TestParamInfo<Completion>& p) {
  return testing_support::CaseName(Typed(p.param));
}

class DrawstatCompletionTest : public ::testing::TestWithParam<Completion> {};

TEST_P(DrawstatCompletionTest, Replies) {
  if (!HaveBash()) GTEST_SKIP() << "bash is not installed";
  EXPECT_EQ(Complete(GetParam().words, DRAWSTAT_BINARY), GetParam().replies);
}

// Where bash splits at "=", the reply is the bare value, because only the last word is replaced.
// Where "=" stays inside the word, the reply has to repeat the option: "--display=t" gives
// "--display=terminal".
INSTANTIATE_TEST_SUITE_P(
    Cases, DrawstatCompletionTest,
    ::testing::Values(Completion{{"drawstat", "--di"}, {"--display="}},
                      Completion{{"drawstat", "--display", "="}, {"terminal", "headless", "window"}},
                      Completion{{"drawstat", "--display", "=", "h"}, {"headless"}},
                      Completion{{"drawstat", "--display", "w"}, {"window"}},  // the value as a word of its own
                      Completion{{"drawstat", "--display=t"}, {"--display=terminal"}},  // "=" not a word break
                      Completion{{"drawstat", "--colours", "=", ""}, {"vga", "terminal"}},
                      Completion{{"drawstat", "--pixels", "=", "s"}, {"sixel"}},
                      Completion{{"drawstat", "--folder", "=", "d"}, {"data"}},  // folders only
                      Completion{{"drawstat", "--dump", "=", "n"}, {"notes.txt"}},
                      Completion{{"drawstat", "--keys", "=", ""}, {}},
                      Completion{{"drawstat", "--clock=3600", "--fo"}, {"--folder="}}),
    CompletionName);

#ifdef DRAWSTAT_REPORT_BINARY
// A suite of its own, so that these cases exist only in builds that have the report program.
class ReportCompletionTest : public ::testing::TestWithParam<Completion> {};

TEST_P(ReportCompletionTest, Replies) {
  if (!HaveBash()) GTEST_SKIP() << "bash is not installed";
  EXPECT_EQ(Complete(GetParam().words, DRAWSTAT_REPORT_BINARY), GetParam().replies);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReportCompletionTest,
    ::testing::Values(Completion{{"drawstat-report", ""},
                                 {"selections", "counts", "overdue", "matches", "compare", "scan", "serial"}},
                      Completion{{"drawstat-report", "--format", "=", "csv", "co"}, {"counts", "compare"}},
                      Completion{{"drawstat-report", "s"}, {"selections", "scan", "serial"}},
                      Completion{{"drawstat-report", "--format", "=", ""}, {"text", "csv", "json", "svg"}},
                      Completion{{"drawstat-report", "--f"}, {"--format=", "--folder="}},
                      Completion{{"drawstat-report", "compare", ""}, {"machines", "ball-sets"}},
                      Completion{{"drawstat-report", "compare", "machines", "--k"}, {"--kind="}},
                      Completion{{"drawstat-report", "overdue", "--k"}, {}},  // --kind goes with compare only
                      Completion{{"drawstat-report", "compare", "machines", "--kind", "=", "w"}, {"winning"}},
                      // The value as a word of its own, which is no command.
                      Completion{{"drawstat-report", "--format", "j"}, {"json"}},
                      Completion{{"drawstat-report", "--what", "tests", "co"}, {"counts", "compare"}},
                      Completion{{"drawstat-report", "--format", "csv", "compare", ""}, {"machines", "ball-sets"}},
                      Completion{{"drawstat-report", "counts", "12"}, {"12", "120", "121", "122", "123", "124"}},
                      // Captions as the report lists them: after a quote as they stand,
                      // else with their blanks escaped; typed in any case.
                      Completion{{"drawstat-report", "counts", "\"BALL SET C - MACHINE T"},
                                 {"BALL SET C - MACHINE TWO", "BALL SET C - MACHINE THREE"}},
                      Completion{{"drawstat-report", "counts", "ball\\ set\\ c\\ -\\ machine\\ tw"},
                                 {"BALL\\ SET\\ C\\ -\\ MACHINE\\ TWO"}},
                      Completion{{"drawstat-report", "counts", "62"}, {"62"}},  // a code of two captions, once
                      Completion{{"drawstat-report", "counts", "77", ""}, {}},
                      Completion{{"drawstat-report", "matches", ""}, {}}),
    CompletionName);
#endif

// In step with the programs: every option that --help lists is completed.
TEST(CompletionTest, OffersEveryOptionOfHelp) {
  if (!HaveBash()) GTEST_SKIP() << "bash is not installed";
  std::vector<std::pair<std::string, std::string>> programs = {{"drawstat", DRAWSTAT_BINARY}};
#ifdef DRAWSTAT_REPORT_BINARY
  // Added only when built; otherwise the loop checks drawstat alone.
  programs.emplace_back("drawstat-report", DRAWSTAT_REPORT_BINARY);
#endif
  for (const auto& [name, binary] : programs) {
    const TempDir dir;
    const auto help = RunIn(dir, "'" + binary + "' --help");
    // A bare "--" asks for every option on offer at that place.
    std::vector<std::string> offered = Complete({name, "--"}, binary);
    // Some options, such as --kind, are offered only after compare, so the report's list is put
    // together from two places.
    if (name == "drawstat-report") {
      const std::vector<std::string> more = Complete({name, "compare", "--"}, binary);
      offered.insert(offered.end(), more.begin(), more.end());
    }
    std::set<std::string> names;
    // Cuts "--display=" down to "--display", the form OptionsOf returns. A reply without "=" stays
    // whole, as substr then runs to its end.
    for (const std::string& reply : offered) names.insert(reply.substr(0, reply.find('=')));
    for (const std::string& option : install_testing::OptionsOf(help.out))
      EXPECT_TRUE(names.count(option)) << name << ": " << option << " is not completed";
  }
}

}  // namespace
