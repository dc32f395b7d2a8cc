#pragma once
// The report's command line.

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "report/figures/command_figures.h"
#include "report/writers/write.h"

namespace drawstat::report {

// What a command prints: its figures, one table of its tests, or one of its data notes.
enum class What { kFigures, kTests, kNotes };

enum class Action { kHelp, kVersion, kSelections, kCounts, kOverdue, kMatches, kCompare, kScan, kSerial };

struct Command {
  Action action = Action::kHelp;
  Format format = Format::kText;
  std::string operand;  // the selection of counts, the numbers of matches
  Groups groups = Groups::kMachines;
  Kinds kinds = Kinds::kAll;
  What what = What::kFigures;
  std::optional<std::string> folder;  // --folder=DIR: the folder of the files, in place of the one chosen
};

// The arguments after the program's name: a command, or what is wrong with
// them. The selection of counts and the numbers of matches are checked.
std::variant<Command, std::string> ParseCommandLine(const std::vector<std::string>& args);

std::string UsageText();

// A message as one line of standard error: no line end inside it, and no
// control character of a name or path that it quotes.
std::string MessageLine(std::string_view message);

}  // namespace drawstat::report
