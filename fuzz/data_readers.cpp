// The item and line readers, and the import that runs them over the
// published list: any bytes must give items, lines and a WINUMS.DTA, or a
// failure of the program's own kinds, never a crash or a longer string than
// the readers allow.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "data/data_files.h"
#include "data/winning_import.h"
#include "fuzz/fuzz_pc.h"
#include "pc/errors.h"

namespace {
void Check(bool ok, int line = __builtin_LINE()) {
  if (ok) return;
  std::fprintf(stderr, "check failed at line %d\n", line);
  std::abort();
}

void ReadAll(pc::Files& files, bool lines) {
  pc::InputFile file = files.OpenInput("F.TXT");
  std::string scratch;
  while (!drawstat::AtEndOfFile(file)) {
    const std::string text = lines ? drawstat::ReadLine(file) : std::string(drawstat::ReadItemView(file, scratch));
    Check(text.size() <= pc::InputFile::kLongestText);
    for (const drawstat::BallNumber& ball : drawstat::SplitNumbers(text))
      Check(ball.number >= 1 && ball.number <= 50 && ball.position >= 1);
    Check(drawstat::NormaliseNumberList(text).size() <= 2 * text.size());
  }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  fuzzing::FuzzPc& fuzz = fuzzing::FuzzPc::Get();
  pc::Pc& m = fuzz.Start();
  fuzz.Write("F.TXT", bytes);
  for (bool lines : {false, true}) {
    try {
      ReadAll(m.files(), lines);
    } catch (const pc::Failure&) {
    }
  }
  fuzz.Write("WINNGNOS.TXT", bytes);
  try {
    drawstat::ImportWinningNumbers();
    // What the import wrote reads back as the records it wrote: written
    // again, they make the same file.
    {
      pc::InputFile records = m.files().OpenInput("WINUMS.DTA");
      pc::OutputFile again = m.files().Rewrite("AGAIN.DTA");
      while (!drawstat::AtEndOfFile(records)) drawstat::WriteQuotedRecord(again, drawstat::ReadItem(records));
      again.Commit();
    }
    std::ifstream a(fuzz.dir() / "WINUMS.DTA", std::ios::binary), b(fuzz.dir() / "AGAIN.DTA", std::ios::binary);
    Check(std::string(std::istreambuf_iterator<char>(a), {}) == std::string(std::istreambuf_iterator<char>(b), {}));
  } catch (const pc::Failure&) {
  }
  Check(m.files().openCount() == 0);
  return 0;
}
