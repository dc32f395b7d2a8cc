// The report's command line, the errors of the built report, and that it
// writes nothing.
#include "report/app/command_line.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "report/report_run.h"
#include "support/memory_limit.h"

namespace {

using drawstat::report::Action;
using drawstat::report::Command;
using drawstat::report::Format;
using drawstat::report::Groups;
using drawstat::report::Kinds;
using drawstat::report::What;
using report_testing::Listing;
using report_testing::Report;
using testing_support::TempDir;

std::variant<Command, std::string> Parse(const std::vector<std::string>& args) {
  return drawstat::report::ParseCommandLine(args);
}

TEST(CommandLineTest, TheCommandsAsTheUsageGivesThem) {
  // Options may stand before the command, as here, or after its operand, as in the compare line
  // below.
  const auto counts = std::get<Command>(Parse({"--format=csv", "counts", "BALL SET C - MACHINE TWO"}));
  EXPECT_EQ(counts.action, Action::kCounts);
  EXPECT_EQ(counts.format, Format::kCsv);
  EXPECT_EQ(counts.operand, "BALL SET C - MACHINE TWO");
  const auto compare = std::get<Command>(Parse({"compare", "ball-sets", "--kind=winning", "--format=json"}));
  EXPECT_EQ(compare.action, Action::kCompare);
  EXPECT_EQ(compare.groups, Groups::kBallSets);
  EXPECT_EQ(compare.kinds, Kinds::kWinning);
  EXPECT_EQ(compare.format, Format::kJson);
  // Without --kind a comparison covers winning and test drawings together; without --format the
  // report is text.
  EXPECT_EQ(std::get<Command>(Parse({"compare", "machines"})).kinds, Kinds::kAll);
  EXPECT_EQ(std::get<Command>(Parse({"selections"})).format, Format::kText);
  EXPECT_EQ(std::get<Command>(Parse({"overdue"})).action, Action::kOverdue);
  EXPECT_EQ(std::get<Command>(Parse({"scan"})).action, Action::kScan);
  EXPECT_EQ(std::get<Command>(Parse({"serial"})).action, Action::kSerial);
  const std::vector<std::string> plots[] = {
      {"--format=svg", "counts", "77"}, {"--format=svg", "compare", "machines"}, {"scan", "--format=svg"}};
  for (const auto& args : plots) EXPECT_EQ(std::get<Command>(Parse(args)).format, Format::kSvg) << args[1];
  EXPECT_EQ(std::get<Command>(Parse({"matches", "16-35-30-3-46-44"})).operand, "16-35-30-3-46-44");
  // The double dash ends the options and is not itself taken for the command.
  EXPECT_EQ(std::get<Command>(Parse({"--", "counts", "77"})).operand, "77");
  // Help is given although counts lacks its selection, a line that would be refused without
  // --help.
  EXPECT_EQ(std::get<Command>(Parse({"counts", "--help"})).action, Action::kHelp);
  EXPECT_EQ(std::get<Command>(Parse({"--version"})).action, Action::kVersion);
  EXPECT_EQ(std::get<Command>(Parse({"--folder=../my data", "overdue"})).folder, "../my data");
  // An option not given stays apart from an empty name, which the parser refuses.
  EXPECT_EQ(std::get<Command>(Parse({"overdue"})).folder, std::nullopt);
}

// A value follows its option after "=" or as the next argument, before or
// after the command.
TEST(CommandLineTest, TakesAValueAfterAnEqualsSignOrAsTheNextArgument) {
  struct Case {
    std::vector<std::string> args;
    std::function<bool(const Command&)> took;
  };
  const Case cases[] = {
      {{"--format", "csv", "counts", "77"},
       [](const Command& c) { return c.format == Format::kCsv && c.action == Action::kCounts && c.operand == "77"; }},
      {{"counts", "77", "--format", "svg"}, [](const Command& c) { return c.format == Format::kSvg; }},
      {{"compare", "ball-sets", "--kind", "winning"},
       [](const Command& c) { return c.kinds == Kinds::kWinning && c.groups == Groups::kBallSets; }},
      {{"--what", "notes", "overdue"}, [](const Command& c) { return c.what == What::kNotes; }},
      {{"--what=tests", "overdue"}, [](const Command& c) { return c.what == What::kTests; }},
      {{"--folder", "../my data", "overdue"}, [](const Command& c) { return c.folder == "../my data"; }},
      {{"--folder", "-x", "overdue"}, [](const Command& c) { return c.folder == "-x"; }},  // a value, whatever it is
      {{"--folder=a=b", "overdue"}, [](const Command& c) { return c.folder == "a=b"; }},
      {{"--format=json", "--format", "text", "overdue"}, [](const Command& c) { return c.format == Format::kText; }},
      {{"-h"}, [](const Command& c) { return c.action == Action::kHelp; }},
      {{"--version", "counts"}, [](const Command& c) { return c.action == Action::kVersion; }},
      {{"counts", "--what", "tests", "4"}, [](const Command& c) { return c.what == What::kTests && c.operand == "4"; }},
  };
  for (const Case& c : cases) {
    std::string shown;
    for (const std::string& arg : c.args) shown += arg + " ";
    const auto parsed = Parse(c.args);
    ASSERT_TRUE(std::holds_alternative<Command>(parsed)) << shown << ": " << std::get<std::string>(parsed);
    EXPECT_TRUE(c.took(std::get<Command>(parsed))) << shown;
  }
}

struct Refused {
  std::vector<std::string> args;
  const char* says;
};

TEST(CommandLineTest, RefusesWhatItCannotCarryOut) {
  const Refused cases[] = {
      {{}, "no command"},
      {{"frobnicate"}, "unknown command 'frobnicate'"},
      {{"--format=xml", "selections"}, "--format takes text, csv, json or svg"},
      {{"--format=svg", "overdue"}, "--format=svg goes with counts, compare and scan only"},
      {{"--format=svg", "serial"}, "--format=svg goes with counts, compare and scan only"},
      {{"scan", "54"}, "scan takes nothing after it"},
      {{"--frobnicate", "selections"}, "unknown option '--frobnicate'"},
      {{"counts"}, "counts needs a selection"},
      {{"counts", "0"}, "unknown selection '0'"},
      {{"counts", "125"}, "unknown selection '125'"},
      {{"counts", "NO SUCH MENU ITEM"}, "unknown selection"},
      {{"counts", "BALL", "SET"}, "quote a caption"},
      {{"matches"}, "matches needs six numbers"},
      {{"matches", "1-2-3-4-5"}, "bad test number '1-2-3-4-5'"},
      {{"matches", "1-2-3-4-5-51"}, "bad test number"},
      {{"matches", "1-1-2-3-4-5"}, "bad test number"},
      {{"compare"}, "compare needs machines or ball-sets"},
      {{"compare", "dice"}, "compare takes machines or ball-sets"},
      {{"compare", "machines", "--kind=some"}, "--kind takes winning, test or all"},
      {{"overdue", "--kind=test"}, "--kind goes with compare only"},
      {{"counts", "4", "--what=all"}, "--what takes figures, tests or notes"},
      {{"counts", "4", "--what=tests", "--format=json"}, "go with text or CSV"},
      {{"compare", "machines", "--what=notes", "--format=json"}, "go with text or CSV"},
      {{"selections", "--what=tests"}, "go with every command but selections"},
      {{"selections", "extra"}, "selections takes nothing after it"},
      {{"--folder=", "overdue"}, "--folder needs the name of a folder"},
      {{"--folder", "", "overdue"}, "--folder needs the name of a folder"},
      {{"overdue", "--format"}, "option --format needs a value"},
      {{"--format", "counts", "77"}, "--format takes text, csv, json or svg, not 'counts'"},
      {{"--kind", "some", "compare", "machines"}, "--kind takes winning, test or all, not 'some'"},
      {{"--help=me"}, "unknown option '--help=me'"},  // a flag takes no value
      {{"--formats=csv", "overdue"}, "unknown option '--formats=csv'"},
      {{"--", "--format", "csv"}, "unknown command '--format'"},
      {{"counts", std::string("A\x1b[2J") + std::string(100, 'x')}, "'A?[2J"},  // no terminal codes, cut short
      {{"counts",
        "B\x9b"
        "2J\xc2\x9b"
        "2J"},
       "'B?2J?2J'"},  // nor their 8-bit forms, raw or in UTF-8
      {{"counts", "C\r\nD"}, "'C??D'"},
  };
  for (const Refused& c : cases) {
    const auto parsed = Parse(c.args);
    ASSERT_TRUE(std::holds_alternative<std::string>(parsed)) << c.says;
    const std::string& message = std::get<std::string>(parsed);
    EXPECT_NE(message.find(c.says), std::string::npos) << message;
    EXPECT_EQ(message.find('\n'), std::string::npos) << message;
    EXPECT_LT(message.size(), 200u) << message;
  }
}

TEST(CommandLineTest, HelpDocumentsEveryOptionWithExamples) {
  // The text is only searched for these fragments, so its wording may change around them. An
  // option or command added to the parser needs its own entry here to be covered.
  const std::string usage = drawstat::report::UsageText();
  for (const char* text : {"--format=text", "--format=csv", "--format=json", "--kind=winning|test|all", "--folder=DIR",
                           "--what=figures|tests|notes", "--help", "--version", "selections", "counts SELECTION",
                           "overdue", "matches NUMBERS", "compare machines|ball-sets", "scan", "serial", "--format=svg",
                           "Examples:", "drawstat-report counts 77"})
    EXPECT_NE(usage.find(text), std::string::npos) << text;
  size_t longest = 0;
  // Measures each line up to its newline, and so expects the usage text to end with one.
  for (size_t start = 0, end; start < usage.size(); start = end + 1) {
    end = usage.find('\n', start);
    longest = std::max(longest, end - start);
  }
  // Keeps the help from wrapping on a terminal of 80 columns.
  EXPECT_LE(longest, 80u);
}

// ------------------------------------------------------------ the built report

struct Failing {
  // Names the test and also selects the preparation: the test body compares it with
  // "EmptyWinningList" and "NoDrawingInTheList". Renaming either row here alone would leave its
  // list untouched.
  const char* name;
  // Passed on as shell text, so an operand with spaces carries its own quotes.
  const char* args;
  std::vector<const char*> remove;  // installation files taken away
  const char* says;
};

void PrintTo(const Failing& f, std::ostream* os) { *os << f.name << ": " << f.args; }

class FailingRunTest : public ::testing::TestWithParam<Failing> {};

TEST_P(FailingRunTest, OneLineOnStandardErrorStatus2NothingWritten) {
  TempDir dir;
  dir.Install();
  for (const char* name : GetParam().remove) std::filesystem::remove(dir.path() / name);
  if (std::string(GetParam().name) == "EmptyWinningList") dir.Write("WINNGNOS.TXT", "");
  if (std::string(GetParam().name) == "NoDrawingInTheList") dir.Write("WINNGNOS.TXT", "LOTTO TEXAS\r\n");
  const auto before = Listing(dir.path());
  const auto run = Report(dir, GetParam().args);
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "");
  ASSERT_FALSE(run.err.empty());
  EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;  // one line
  EXPECT_EQ(run.err.rfind("drawstat-report: ", 0), 0u) << run.err;
  EXPECT_NE(run.err.find(GetParam().says), std::string::npos) << run.err;
  EXPECT_EQ(run.err.find('\x1b'), std::string::npos) << run.err;  // nothing the terminal obeys
  EXPECT_EQ(Listing(dir.path()), before);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FailingRunTest,
    ::testing::Values(Failing{"UnknownSelection", "counts 'NO SUCH ITEM'", {}, "unknown selection"},
                      Failing{"BadTestNumber", "matches 1-2-3", {}, "bad test number"},
                      Failing{"UnknownCommand", "tally", {}, "unknown command"},
                      Failing{"WinningListMissing", "overdue", {"WINNGNOS.TXT"}, "WINNGNOS.TXT"},
                      Failing{"PreTestsMissing", "counts 1", {"PRETEST.TXT"}, "PRETEST.TXT"},
                      Failing{"PreTestsMissingToCompare", "compare machines", {"PRETEST.TXT"}, "PRETEST.TXT"},
                      Failing{"EmptyWinningList", "matches 1-2-3-4-5-6", {}, "WINNGNOS.TXT is empty"},
                      Failing{"NoDrawingInTheList", "overdue", {}, "lists no drawing"},
                      // A path quoted as it was given, but for its line end and escape.
                      Failing{"FolderWithControlCharacters",
                              "--folder=\"$(printf '/no/such\\033]0;x\\007\\nfolder')\" overdue",
                              {},
                              "/no/such?]0;x??folder: no such folder"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(ReportRunTest, OutputThatCannotBeWrittenIsAFailure) {
  TempDir dir;
  dir.Install({"WINNGNOS.TXT"});
  // The first three print without needing the list of drawings, the last one reads it. The same
  // message is expected whichever way the output came about.
  for (const char* args : {"--help", "--version", "selections", "overdue"}) {
    // On Linux each write to /dev/full fails for want of space. Output may be buffered, so the
    // failure can surface as late as the final flush, and the status must still show it. The
    // parentheses keep this redirection to the report itself.
    const auto run = report_testing::RunIn(dir, "('" DRAWSTAT_REPORT_BINARY "' " + std::string(args) + " >/dev/full)");
    EXPECT_EQ(run.status, 2) << args;
    EXPECT_EQ(run.err, "drawstat-report: cannot write the report to standard output\n") << args;
  }
}

TEST(ReportRunTest, TooLittleMemoryIsSaidInWords) {
  if (testing_support::kSanitized) GTEST_SKIP() << "a memory limit leaves no room for the sanitizers' shadow memory";
  TempDir dir;
  dir.Install();
  // Replaces the installed list with one too large for the limit, so that memory runs out while
  // the report works and not by chance.
  dir.Write("WINNGNOS.TXT", testing_support::HugeList());
  const auto run =
      report_testing::RunIn(dir, std::string(testing_support::kMemoryLimit) + "'" DRAWSTAT_REPORT_BINARY "' counts 1");
  EXPECT_EQ(run.status, 2);
  // The report must not leave the beginning of its output behind when it fails partway.
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err,
            "drawstat-report: not enough memory to read the drawings and count them; close other programs, or allow it "
            "more (ulimit -v)\n");
}

// Where the start folder holds no installation file, the report reads the
// user's folder, made at the first start as drawstat makes it; --folder
// names another. A listing that reads no file makes nothing.
TEST(ReportRunTest, ReadsTheFolderTheProgramWouldUse) {
  TempDir start, home, files;
  files.Install({"WINNGNOS.TXT", "PRETEST.TXT"});
  // Both variables are set for the command, so the tester's own environment does not reach it. An
  // empty XDG_DATA_HOME counts as unset, which leaves the scratch HOME to decide the folder.
  const std::string settings = "HOME='" + home.path().string() + "' XDG_DATA_HOME= ";
  const std::filesystem::path folder = home.path() / ".local" / "share" / "drawstat";
  const auto listing = report_testing::RunIn(start, settings + "'" DRAWSTAT_REPORT_BINARY "' selections");
  EXPECT_EQ(listing.status, 0) << listing.err;
  EXPECT_FALSE(std::filesystem::exists(folder));

  const auto first = report_testing::RunIn(start, settings + "'" DRAWSTAT_REPORT_BINARY "' counts 1");
  EXPECT_EQ(first.status, 0) << first.err;
  // Only the beginning is compared, because the rest names the place of the installed copy, which
  // depends on where the build lies.
  EXPECT_EQ(first.err.rfind("drawstat-report: made " + folder.string() + " with the installation files from ", 0), 0u)
      << first.err;
  EXPECT_NE(first.out.find("Selection 1: ALL WINNING NUMBERS."), std::string::npos);
  const auto second = report_testing::RunIn(start, settings + "'" DRAWSTAT_REPORT_BINARY "' counts 1");
  EXPECT_EQ(second.err, "");
  // The notice of the first run went to standard error, so the reports themselves are the same.
  EXPECT_EQ(second.out, first.out);
  // Neither run may leave anything in the folder it was started from.
  EXPECT_TRUE(std::filesystem::is_empty(start.path()));

  const auto elsewhere = Report(start, "--folder='" + files.path().string() + "' overdue");
  EXPECT_EQ(elsewhere.status, 0) << elsewhere.err;
  // The overdue report above needs the winning list only. Counting also needs the pre-tests, and a
  // folder named by the option is not refilled from the installed copy, so the next run has to
  // fail.
  std::filesystem::remove(files.path() / "PRETEST.TXT");
  const auto missing = Report(start, "--folder='" + files.path().string() + "' counts 1");
  EXPECT_EQ(missing.status, 2);
  // Only the files the report reads are named.
  EXPECT_EQ(missing.err.rfind("drawstat-report: the installation file PRETEST.TXT is missing from " +
                                  files.path().string() + "; the installed copy in ",
                              0),
            0u)
      << missing.err;
}

TEST(ReportRunTest, NeedsOnlyTheFilesOfItsCommandAndWritesNone) {
  TempDir dir;
  dir.Install({"WINNGNOS.TXT"});  // no pre-tests: enough for the past drawings
  for (const char* args : {"overdue", "matches 16-35-30-3-46-44", "selections", "--help"}) {
    // Listed anew for each command, so that a stray file is blamed on the run that wrote it.
    const auto before = Listing(dir.path());
    const auto run = Report(dir, args);
    EXPECT_EQ(run.status, 0) << args << ": " << run.err;
    EXPECT_EQ(run.err, "") << args;
    EXPECT_FALSE(run.out.empty()) << args;
    EXPECT_EQ(Listing(dir.path()), before) << args;
  }
  // Adds the pre-tests to the winning list already there; together they are enough for the
  // commands that count and compare.
  dir.Install({"PRETEST.TXT"});
  for (const char* args : {"counts 1", "counts 124", "compare machines", "compare ball-sets --kind=test"}) {
    const auto before = Listing(dir.path());
    const auto run = Report(dir, args);
    EXPECT_EQ(run.status, 0) << args << ": " << run.err;
    EXPECT_EQ(Listing(dir.path()), before) << args;  // no WINUMS.DTA, no BALL_SET.DTA
  }
}

}  // namespace
