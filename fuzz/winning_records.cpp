// WINUMS.DTA into the winning-record table, and into a block of record text
// (each record must be the item the item reader reads), with a lookup of a
// few dates in it; and the test-number analysis
// over it (the screen that counts matches into its table) with a few keys:
// any bytes must give the screen or a failure of the program's own kinds.
// (The graphics screens read the table as the analysis does, and draw every
// pixel: too slow for this.)
#include "data/winning_records.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "data/data_files.h"
#include "data/winning_lookup.h"
#include "front/common/key_script.h"
#include "fuzz/fuzz_pc.h"
#include "pc/errors.h"
#include "screens/test_number_analysis.h"

namespace {
std::deque<pc::Key> Keys(const char* script) { return std::get<std::deque<pc::Key>>(front::ParseKeyScript(script)); }

template <class Screen>
void Run(fuzzing::FuzzPc& fuzz, const char* keys, Screen screen) {
  fuzz.Start(Keys(keys));
  try {
    screen();
  } catch (const pc::Failure&) {
  } catch (const pc::ProgramEnd&) {  // the keys ran out
  }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::FuzzPc& fuzz = fuzzing::FuzzPc::Get();
  fuzz.Write("WINUMS.DTA", std::string_view(reinterpret_cast<const char*>(data), size));
  Run(fuzz, "", [] {
    drawstat::LoadWinningRecords();
    for (int i = 0; !drawstat::RecordAt(i).empty(); ++i) {
    }
  });
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  try {
    const drawstat::RecordTexts texts = drawstat::RecordTexts::Over(bytes);
    pc::InputFile file = pc::InputFile::OverBytes(bytes, "WINUMS.DTA");
    for (size_t i = 0; i < texts.size(); ++i)
      if (texts[i] != drawstat::ReadItem(file)) std::abort();
    if (!drawstat::AtEndOfFile(file)) std::abort();
    const drawstat::WinningLookup lookup{drawstat::RecordList(texts)};
    for (const char* date : {"", "07/15/00", "07/15/0", "07/15/", "07/1X/00"}) lookup.Locate(date);
  } catch (const pc::Failure&) {
  }
  Run(fuzz, "1-2-3-4-5-6{Enter}aaaaa{Enter}{Enter}aaaaa", drawstat::RunTestNumberAnalysis);
  return 0;
}
