#include "report/run_report.h"

#include <new>
#include <ostream>

#include "pc/errors.h"
#include "pc/pc.h"
#include "report/command_line.h"
#include "report/history.h"
#include "runtime/version.h"

namespace drawstat::report {

namespace {
// A failure of the data files in plain words, with what to do about it.
// The data layer's words name the file and the line at fault, as the
// program's do.
std::string Explained(const pc::Failure& failure) {
  const std::string what = failure.what();
  switch (failure.kind()) {
    case pc::kFileNotFound: return what + " (drawstat-report reads the installation files of the current folder)";
    case pc::kOverflow: return "a count of the data files is too large for the tally (" + what + ")";
    default: return what;
  }
}

std::string Report(const Command& command, History& history) {
  switch (command.action) {
    case Action::kSelections: return RenderSelections(command.format);
    case Action::kCounts: {
      const std::optional<Chosen> chosen = FindSelection(command.operand);
      return RenderCounts(CountSelection(history.Cube(), *chosen), command.format);
    }
    case Action::kOverdue: return RenderOverdue(OverdueAges(history.Drawings()), command.format);
    case Action::kMatches: return RenderMatches(*MatchTestNumber(command.operand, history.Drawings()), command.format);
    case Action::kCompare:
      return RenderComparison(CompareGroups(history.Cube(), command.groups, command.kinds), command.format);
    case Action::kHelp: return UsageText();
    case Action::kVersion: return std::string("drawstat-report ") + kVersion + "\n";
  }
  return {};
}
}  // namespace

int RunReport(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const auto fail = [&err](const std::string& message) {
    err << "drawstat-report: " << message << "\n";
    return 2;
  };
  std::string text;
  try {
    const auto parsed = ParseCommandLine(args);
    if (const auto* message = std::get_if<std::string>(&parsed)) return fail(*message);
    const Command& command = std::get<Command>(parsed);
    pc::NullHost host;
    pc::Pc machine(host);
    pc::MachineScope scope(machine);
    History history;
    text = Report(command, history);
  } catch (const pc::Failure& failure) {
    return fail(Explained(failure));
  } catch (const std::bad_alloc&) {
    return fail(
        "not enough memory to read the drawings and count them; close other programs, or allow it more "
        "(ulimit -v)");
  } catch (const std::exception& e) {
    return fail(e.what());
  }
  out << text << std::flush;
  if (!out) return fail("cannot write the report to standard output");
  return 0;
}

}  // namespace drawstat::report
