#include "report/app/command_line.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <span>
#include <string_view>

#include "base/option_table.h"
#include "report/writers/table.h"

namespace drawstat::report {

namespace {
using base::Choice;
using base::Refusal;

constexpr Choice<Action> kCommands[] = {{"selections", Action::kSelections}, {"counts", Action::kCounts},
                                        {"overdue", Action::kOverdue},       {"matches", Action::kMatches},
                                        {"compare", Action::kCompare},       {"scan", Action::kScan},
                                        {"serial", Action::kSerial}};
constexpr Choice<Format> kFormats[] = {{"text", Format::kText, "an aligned table with the tests in words (default)"},
                                       {"csv", Format::kCsv, "RFC 4180 with a header row, for spreadsheets"},
                                       {"json", Format::kJson, "one JSON object, for programs"},
                                       {"svg", Format::kSvg, "a picture 800 pixels wide (counts, compare, scan)"}};
constexpr Choice<What> kWhats[] = {{"figures", What::kFigures}, {"tests", What::kTests}, {"notes", What::kNotes}};
constexpr Choice<Kinds> kKinds[] = {{"winning", Kinds::kWinning}, {"test", Kinds::kTest}, {"all", Kinds::kAll}};

// What each command takes after its name.
size_t OperandsOf(Action action) {
  return action == Action::kCounts || action == Action::kMatches || action == Action::kCompare ? 1 : 0;
}

// An argument shown in a message: quoted, and cut short when long.
std::string Shown(std::string_view arg) {
  return "'" + MessageLine(arg.substr(0, 40)) + (arg.size() > 40 ? "...'" : "'");
}

// What the options give, before the command is known.
struct Given {
  Command command;
  bool help = false, version = false, kindGiven = false;
};
using Option = base::Option<Given>;

// A choice refused as "--name takes a, b or c, not 'value'".
template <class E>
Option OneOf(std::string_view name, std::span<const Choice<E>> choices, std::string_view help,
             std::function<void(Given&, E)> set) {
  return base::ChoiceOption<Given, E>(name, choices, help, std::move(set), [name, choices](std::string_view v) {
    return std::string(name) + " takes " + base::Listed(choices) + ", not " + Shown(v);
  });
}

const base::OptionTable<Given>& Options() {
  static const base::OptionTable<Given> table({
      OneOf<Format>("--format", kFormats, {}, [](Given& g, Format f) { g.command.format = f; }),
      OneOf<Kinds>("--kind", kKinds, "the drawings that compare counts",
                   [](Given& g, Kinds k) {
                     g.command.kinds = k;
                     g.kindGiven = true;
                   }),
      OneOf<What>("--what", kWhats,
                  "the figures (default); one table of the tests, a\n"
                  "row for each p-value; or one of the data notes; as\n"
                  "text or CSV, with every command but selections",
                  [](Given& g, What w) { g.command.what = w; }),
      {"--folder", "DIR", "read the files of this folder instead",
       [](Given& g, std::string_view v) -> Refusal {
         if (v.empty()) return "--folder needs the name of a folder";
         g.command.folder = std::string(v);
         return std::nullopt;
       }},
      base::FlagOption<Given>("--help", "this text", &Given::help),
      base::FlagOption<Given>("--version", "the version", &Given::version),
  });
  return table;
}
}  // namespace

std::variant<Command, std::string> ParseCommandLine(const std::vector<std::string>& args) {
  Given given;
  Command& command = given.command;
  bool optionsEnd = false;
  const std::vector<std::string_view> all(args.begin(), args.end());
  std::vector<std::string> words;
  for (size_t i = 0; i < all.size(); ++i) {
    const std::string_view arg = all[i];
    if (optionsEnd || arg.size() < 2 || arg[0] != '-') {
      words.emplace_back(arg);
    } else if (arg == "--") {
      optionsEnd = true;
    } else if (arg == "-h") {
      given.help = true;
    } else if (!Options().Find(arg)) {
      return "unknown option " + Shown(arg) + " (see drawstat-report --help)";
    } else if (Refusal refused = Options().Take(given, all, i)) {
      return *refused;
    }
  }
  if (given.help || given.version) {
    command.action = given.help ? Action::kHelp : Action::kVersion;
    return command;
  }
  if (words.empty()) return std::string("no command given (see drawstat-report --help)");
  const std::optional<Action> action = base::Chosen<Action>(kCommands, words[0]);
  if (!action) return "unknown command " + Shown(words[0]) + " (see drawstat-report --help)";
  command.action = *action;
  const size_t wanted = OperandsOf(command.action);
  if (words.size() - 1 < wanted) {
    switch (command.action) {
      case Action::kCounts: return std::string("counts needs a selection: a code 1-124 or a caption");
      case Action::kMatches: return std::string("matches needs six numbers, such as 16-35-30-3-46-44");
      default: return std::string("compare needs machines or ball-sets");
    }
  }
  if (words.size() - 1 > wanted) {
    return words[0] + " takes " + (wanted == 0 ? "nothing" : "one argument") + " after it, not " +
           Shown(words[1 + wanted]) + (command.action == Action::kCounts ? " (quote a caption with blanks)" : "");
  }
  if (wanted == 1) command.operand = words[1];
  if (command.action == Action::kCompare) {
    if (command.operand == "machines") {
      command.groups = Groups::kMachines;
    } else if (command.operand == "ball-sets") {
      command.groups = Groups::kBallSets;
    } else {
      return "compare takes machines or ball-sets, not " + Shown(command.operand);
    }
  } else if (given.kindGiven) {
    return std::string("--kind goes with compare only");
  }
  if (command.format == Format::kSvg && command.action != Action::kCounts && command.action != Action::kCompare &&
      command.action != Action::kScan)
    return std::string("--format=svg goes with counts, compare and scan only");
  const bool tabled = command.action != Action::kSelections;  // the list of selections has no test
  if (command.what != What::kFigures && (!tabled || command.format == Format::kJson || command.format == Format::kSvg))
    return std::string(
        command.format == Format::kJson  ? "--what=tests and --what=notes go with text or CSV: the JSON holds them"
        : command.format == Format::kSvg ? "--what=tests and --what=notes go with text or CSV"
                                         : "--what=tests and --what=notes go with every command but selections");
  // The arguments are checked before any file is read.
  if (command.action == Action::kCounts && !FindSelection(command.operand))
    return "unknown selection " + Shown(command.operand) +
           ": give a code 1-124 or a caption as the menus show it (drawstat-report selections "
           "lists them)";
  if (command.action == Action::kMatches && !MatchTestNumber(command.operand, {}))
    return "bad test number " + Shown(command.operand) +
           ": give six different numbers from 1 to 50, such as 16-35-30-3-46-44";
  return command;
}

std::string UsageText() {
  return R"(Usage: drawstat-report [--format=text|csv|json|svg] [--folder=DIR] COMMAND

Prints the figures of Drawstat for its files WINNGNOS.TXT and PRETEST.TXT,
each beside what chance alone predicts. It reads them as the program does,
in the folder the program would use: the current folder when that holds any
of the installation files, else your own folder, $XDG_DATA_HOME/drawstat
(~/.local/share/drawstat), which the first start makes and fills. It writes
no file of its own.

Commands:
  selections              the 124 selections: code, caption as the menus show
                          it, machines, ball sets, kinds of drawing, balls
  counts SELECTION        the fifty counts of a selection (a code 1-124, or a
                          caption as the menus show it, in quotes), the six
                          numbers most and least often drawn in the chart's
                          order, the band that holds each count in at least
                          95 % of fair histories and the chi-square test
                          against equal chance (corrected for six different
                          numbers a drawing; simulated where the counts are
                          small)
  overdue                 how many drawings have passed since each number came
                          up, and the chance of so long an absence
  matches NUMBERS         how many past drawings share 0 to 6 numbers with a
                          test number, compared as numbers (05 is 5), beside
                          what chance expects; a past drawing given as the
                          test number is left out
  compare machines|ball-sets [--kind=winning|test|all]
                          the drawing machines (or the ball sets) against each
                          other: chi-square test of homogeneity of their
                          counts; --kind picks winning drawings, pre-tests or
                          both (the default: all)
  scan                    every distinct selection tested at once, smallest
                          p-value first, with Holm's and Benjamini-Hochberg's
                          adjusted values, how many fall below 0.05 against
                          how many chance expects, and how often seeded fair
                          histories of the same shape do as much
  serial                  the numbers shared by consecutive winning drawings,
                          and the waits between a number's drawings, each
                          against what chance gives

Counts, compare and scan also give the smallest bias that each test finds 80 %
of the time at the 5 % level: the chance of one number, in place of the fair
one (in compare, in one group alone).

Options:
)" + Options().Usage(26) +
         R"(
Examples:
  drawstat-report selections
  drawstat-report counts 77
  drawstat-report --format=csv counts "BALL SET C - MACHINE TWO" > c2.csv
  drawstat-report --format=json overdue
  drawstat-report matches 16-35-30-3-46-44
  drawstat-report compare ball-sets --kind=winning
  drawstat-report --format=csv --what=tests counts 122
  drawstat-report scan
  drawstat-report --format=svg counts 4 > first-ball.svg

Before any test the report checks the data, and its "Data notes" (JSON:
"notes") say what it found and did: winning lists not in the order drawn
(runs of ascending lists) are left out of the ball-position selections;
pre-test dates that no winning record holds, and drawings without six
different numbers from 1 to 50, are left out; winning drawings that no
pre-test block names are named, as they count in no chart; pre-tests that
PRETEST.TXT calls simulated are named wherever they count.

Exit status: 0 when the report was printed; 2 for a command it cannot carry
out (bad option, unknown selection, bad test number, missing or unreadable
files, a folder it cannot make), with one line on standard error and
nothing on standard output. See drawstat-report(1).
)";
}

std::string MessageLine(std::string_view message) {
  return base::Printable(message, base::NotUtf8::kReplaced, base::LineEnds::kReplaced);
}

}  // namespace drawstat::report
