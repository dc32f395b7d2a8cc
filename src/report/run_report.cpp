#include "report/run_report.h"

#include <new>
#include <ostream>

#include "pc/errors.h"
#include "pc/pc.h"
#include "pc/program_folder.h"
#include "report/command_line.h"
#include "report/history.h"
#include "report/render_family.h"
#include "report/render_power.h"
#include "report/render_serial.h"
#include "report/svg_plot.h"
#include "runtime/missing_files.h"
#include "runtime/version.h"

namespace drawstat::report {

namespace {
// The installation files that the reports read.
constexpr std::string_view kFilesRead[] = {"WINNGNOS.TXT", "PRETEST.TXT"};

// Lists the actions that do without files, so a new action counts as a reader until it is named
// here. For these three RunReport skips the choice of folder, and they work where none is found.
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
      // An unchanged text is taken to mean that MissingFilesLine had nothing to add; the folder
      // searched is then named instead.
      return line != what ? line
                          : what + " (drawstat-report reads the files of " +
                                pc::FolderInWords(pc::Machine().files().directory()) + ")";
    }
    case pc::kOverflow: return "a count of the data files is too large for the tally (" + what + ")";
    default: return what;
  }
}

// The figures as pictures.
std::string Plot(const Command& command, History& history) {
  // Any action other than counts and compare that arrives here gets the picture of the scan. The
  // operand of a count must already name a selection, since the lookup is dereferenced at once.
  switch (command.action) {
    case Action::kCounts: return CountsSvg(CountSelection(history.Checked(), *FindSelection(command.operand)));
    case Action::kCompare: return CompareSvg(CompareGroups(history.Checked(), command.groups, command.kinds));
    default: return ScanSvg(ScanFamily(history.Checked()));
  }
}

// The figures of a report, or the table of its tests or of its notes.
template <class Figures>
std::string Rendered(const Figures& figures, const Command& command, std::string (*render)(const Figures&, Format)) {
  switch (command.what) {
    case What::kTests: return RenderTable(TestsOf(figures), command.format);
    case What::kNotes: return RenderTable(NotesOf(figures.notes), command.format);
    case What::kFigures: break;
  }
  return render(figures, command.format);
}

std::string Report(const Command& command, History& history) {
  if (command.format == Format::kSvg) return Plot(command, history);
  switch (command.action) {
    case Action::kSelections: return RenderSelections(command.format);
    case Action::kCounts: {
      const std::optional<Chosen> chosen = FindSelection(command.operand);
      const CountsReport counts = CountSelection(history.Checked(), *chosen);
      if (command.what != What::kFigures) return Rendered(counts, command, &RenderCounts);
      const std::string text = WithFamilyNote(RenderCounts(counts, command.format), ScanFamily(history.Checked(), 0),
                                              chosen->code, command.format);
      return WithPowerNote(text, counts, command.format);
    }
    case Action::kOverdue: return Rendered(OverdueAges(history.Drawings()), command, &RenderOverdue);
    case Action::kMatches:
      return Rendered(*MatchTestNumber(command.operand, history.Drawings()), command, &RenderMatches);
    case Action::kCompare: {
      const CompareReport compare = CompareGroups(history.Checked(), command.groups, command.kinds);
      if (command.what != What::kFigures) return Rendered(compare, command, &RenderComparison);
      return WithPowerNote(RenderComparison(compare, command.format), compare, command.format);
    }
    case Action::kScan: return RenderScan(ScanFamily(history.Checked()), command.format);
    case Action::kSerial: return RenderSerial(SerialTests(history.Drawings()), command.format);
    case Action::kHelp: return UsageText();
    case Action::kVersion: return std::string("drawstat-report ") + kRelease + " (" DRAWSTAT_RUNS_ON ")\n";
  }
  return {};
}
}  // namespace

int RunReport(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const auto fail = [&err](const std::string& message) {
    err << "drawstat-report: " << message << "\n";
    return 2;
  };
  const auto parsed = ParseCommandLine(args);
  if (const auto* message = std::get_if<std::string>(&parsed)) return fail(*message);
  const Command& command = std::get<Command>(parsed);
  pc::PcOptions options;
  if (ReadsFiles(command.action)) {
    const pc::ProgramFolder folder = pc::ChooseProgramFolder(pc::RequestOfThisProcess(command.folder));
    if (!folder.error.empty()) return fail(folder.error);
    // A notice does not stop the run, so a report that succeeds can still leave a line on `err`.
    if (!folder.notice.empty()) err << "drawstat-report: " << folder.notice << "\n";
    options.directory = folder.directory;
    options.installedCopy = folder.copy;
  }
  std::string text;
  try {
    // Built in the order in which they depend on one another, and taken down in reverse: the scope
    // ends before its machine, the machine before its host.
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
    // This handler must stay ahead of the one for std::exception, from which bad_alloc derives, or
    // its advice would not be reached.
    return fail(
        "not enough memory to read the drawings and count them; close other programs, or allow it more "
        "(ulimit -v)");
  } catch (const std::exception& e) {
    return fail(e.what());
  }
  // The flush pushes buffered output out before the stream is tested, so that a full disk ends in
  // a failure and not in status 0.
  out << text << std::flush;
  if (!out) return fail("cannot write the report to standard output");
  return 0;
}

}  // namespace drawstat::report
