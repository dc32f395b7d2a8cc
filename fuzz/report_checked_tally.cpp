// The report's checked tally: PRETEST.TXT, then after a line "=RECORDS="
// the winning records, one a line (else two fixed ones). Any bytes must give
// checked counts or a failure of the program's own kinds, and the checks
// only ever leave drawings out: no count above the program's own.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "pc/errors.h"
#include "pc/pc.h"
#include "report/figures/data_checks.h"
#include "report/writers/words.h"

namespace {
// A folder of the run's own, removed at its end.
struct RunFolder {
  std::filesystem::path path = std::filesystem::temp_directory_path() / ("fuzz_report_" + std::to_string(getpid()));
  RunFolder() { std::filesystem::create_directories(path); }
  ~RunFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
};

const std::filesystem::path& Folder() {
  static const RunFolder folder;
  return folder.path;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view pretest(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> records{"07/15/00 16 35 30 03 46 44 ", "07/12/00 49 50 33 20 19 41 "};
  constexpr std::string_view kSplit = "\n=RECORDS=\n";
  if (const size_t at = pretest.find(kSplit); at != pretest.npos) {
    records.assign(1, "");
    for (char c : pretest.substr(at + kSplit.size())) {
      if (c == '\n') {
        records.emplace_back();
      } else {
        records.back().push_back(c);
      }
    }
    pretest = pretest.substr(0, at);
  }
  std::ofstream(Folder() / "PRETEST.TXT", std::ios::binary | std::ios::trunc) << pretest;
  pc::PcOptions options;
  options.directory = Folder();
  pc::NullHost host;
  pc::Pc machine(host, options);
  pc::MachineScope scope(machine);
  try {
    const auto t = drawstat::report::CheckTally(records, drawstat::report::PretestStart());
    using Cube = drawstat::TallyCube;
    for (int m = 1; m <= Cube::kMachines; ++m)
      for (int b = 1; b <= Cube::kBallSets; ++b)
        for (int k = 0; k < Cube::kKinds; ++k)
          for (int p = 1; p <= Cube::kPositions; ++p)
            for (int n = 1; n <= Cube::kNumbers; ++n) {
              const int whole = t.wholeDrawings->Count(m, b, k, p, n);
              if (t.drawnOrder->Count(m, b, k, p, n) > whole || whole > t.asCounted->Count(m, b, k, p, n)) std::abort();
            }
    // A count of what a note is about (the simulated pre-tests may be none), a few examples.
    for (const auto& note : t.notes)
      if ((note.count <= 0 && note.kind != drawstat::report::NoteKind::kSimulatedPretests) ||
          note.examples.size() > 5 || drawstat::report::NoteText(note).empty())
        std::abort();
  } catch (const pc::Failure&) {
  }
  if (machine.files().openCount() != 0) std::abort();
  return 0;
}
