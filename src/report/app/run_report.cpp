#include "report/app/run_report.h"

#include <new>
#include <ostream>

#include "pc/errors.h"
#include "pc/pc.h"
#include "pc/program_folder.h"
#include "report/app/command_line.h"
#include "report/figures/command_figures.h"
#include "report/writers/write.h"
#include "runtime/missing_files.h"
#include "runtime/version.h"

namespace drawstat::report {

namespace {
// The installation files that the reports read.
constexpr std::string_view kFilesRead[] = {"WINNGNOS.TXT", "PRETEST.TXT"};

bool ReadsFiles(Action action) {
  return action != Action::kHelp && action != Action::kVersion && action != Action::kSelections;
}

// A failure of the data files in plain words, with what to do about it.
// The data layer's words name the file and the line at fault, as the
// program's do.
std::string Explained(const pc::Failure& failure) {
  const std::string what = failure.what();
  switch (failure.kind()) {
    case pc::kFileNotFound: {
      const std::string line = MissingFilesLine(what, kFilesRead);
      return line != what ? line
                          : what + " (drawstat-report reads the files of " +
                                pc::FolderInWords(pc::Machine().files().directory()) + ")";
    }
    case pc::kOverflow: return "a count of the data files is too large for the tally (" + what + ")";
    default: return what;
  }
}

// Each command's figures, computed from the files, from the command line's words.
SelectionList SelectionsCommand(const Command&, History&) { return ListSelections(); }
CountsReport CountsCommand(const Command& c, History& h) { return ComputeCounts(h, *FindSelection(c.operand)); }
OverdueReport OverdueCommand(const Command&, History& h) { return ComputeOverdue(h); }
MatchesReport MatchesCommand(const Command& c, History& h) { return *ComputeMatches(h, c.operand); }
CompareReport CompareCommand(const Command& c, History& h) { return ComputeCompare(h, c.groups, c.kinds); }
FamilyScan ScanCommand(const Command&, History& h) { return ComputeScan(h); }
SerialReport SerialCommand(const Command&, History& h) { return ComputeSerial(h); }

// A command: its figures computed, then written as it asks (its figures,
// the table of its tests, or that of its notes).
template <auto Compute>
std::string ComputeThenWrite(const Command& command, History& history) {
  const auto figures = Compute(command, history);
  if constexpr (requires { TestsOf(figures); }) {
    switch (command.what) {
      case What::kTests: return WriteTable(TestsOf(figures), command.format);
      case What::kNotes: return WriteTable(NotesOf(figures.notes), command.format);
      case What::kFigures: break;
    }
  }
  return Write(figures, command.format);
}

struct Step {
  Action action;
  std::string (*run)(const Command&, History&);
};
constexpr Step kSteps[] = {
    {Action::kSelections, &ComputeThenWrite<&SelectionsCommand>},
    {Action::kCounts, &ComputeThenWrite<&CountsCommand>},
    {Action::kOverdue, &ComputeThenWrite<&OverdueCommand>},
    {Action::kMatches, &ComputeThenWrite<&MatchesCommand>},
    {Action::kCompare, &ComputeThenWrite<&CompareCommand>},
    {Action::kScan, &ComputeThenWrite<&ScanCommand>},
    {Action::kSerial, &ComputeThenWrite<&SerialCommand>},
};

std::string Report(const Command& command, History& history) {
  if (command.action == Action::kHelp) return UsageText();
  if (command.action == Action::kVersion)
    return std::string("drawstat-report ") + kRelease + " (" DRAWSTAT_RUNS_ON ")\n";
  for (const Step& step : kSteps)
    if (step.action == command.action) return step.run(command, history);
  return {};
}
}  // namespace

int RunReport(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const auto fail = [&err](const std::string& message) {
    err << "drawstat-report: " << MessageLine(message) << "\n";
    return 2;
  };
  const auto parsed = ParseCommandLine(args);
  if (const auto* message = std::get_if<std::string>(&parsed)) return fail(*message);
  const Command& command = std::get<Command>(parsed);
  pc::PcOptions options;
  if (ReadsFiles(command.action)) {
    const pc::ProgramFolder folder = pc::ChooseProgramFolder(pc::RequestOfThisProcess(command.folder));
    if (!folder.error.empty()) return fail(folder.error);
    if (!folder.notice.empty()) err << "drawstat-report: " << MessageLine(folder.notice) << "\n";
    options.directory = folder.directory;
    options.installedCopy = folder.copy;
  }
  std::string text;
  try {
    pc::NullHost host;
    pc::Pc machine(host, options);
    pc::MachineScope scope(machine);
    try {
      History history;
      text = Report(command, history);
    } catch (const pc::Failure& failure) {
      return fail(Explained(failure));  // while the PC can still say what its folder lacks
    }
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
