// The pre-test load: PRETEST.TXT (and WINUMS.DTA) into the tally cube and
// BALL_SET.DTA. The input is PRETEST.TXT, then after a line "=WINUMS=" the
// WINUMS.DTA it is counted with (else a small fixed one). Any bytes must
// give a cube or a failure of the program's own kinds, and BALL_SET.DTA is
// never more than twice PRETEST.TXT.
#include "data/tally_cube.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "fuzz/fuzz_pc.h"
#include "pc/errors.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view pretest(reinterpret_cast<const char*>(data), size);
  std::string_view winums = "\"07/15/00 16 35 30 03 46 44 \"\r\n\"07/12/00 49 50 33 20 19 41 \"\r\n";
  constexpr std::string_view kSplit = "\n=WINUMS=\n";
  if (const size_t at = pretest.find(kSplit); at != pretest.npos) {
    winums = pretest.substr(at + kSplit.size());
    pretest = pretest.substr(0, at);
  }
  fuzzing::FuzzPc& fuzz = fuzzing::FuzzPc::Get();
  pc::Pc& m = fuzz.Start();
  fuzz.Write("PRETEST.TXT", pretest);
  fuzz.Write("WINUMS.DTA", winums);
  fuzz.Write("Drawstat.asp", "");
  fuzz.Write("BALL_SET.DTA", "");
  try {
    drawstat::BuildTallyCube();
  } catch (const pc::Failure&) {
  }
  if (std::filesystem::file_size(fuzz.dir() / "BALL_SET.DTA") > 2 * pretest.size()) std::abort();
  if (m.files().openCount() != 0) std::abort();
  return 0;
}
