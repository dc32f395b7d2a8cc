#include "data/ball_set_file.h"

#include "data/data_files.h"
#include "pc/pc.h"

namespace drawstat {

namespace {
bool Has(std::string_view item, std::string_view word) { return item.find(word) != std::string_view::npos; }
}  // namespace

std::string KeepNumberCharacters(std::string_view text) {
  std::string kept;
  kept.reserve(text.size());
  for (char c : text) {
    if ((c >= '0' && c <= '9') || c == '.') {
      kept.push_back(c);
    } else if (c == '-' || c == ' ') {
      kept.push_back(' ');
    }
  }
  return kept;
}

void WriteBallSetFile(const LoadProgress& progress) {
  pc::Files& files = pc::Machine().files();
  pc::InputFile pretest = files.OpenInput("PRETEST.TXT");
  pc::OutputFile out = files.Rewrite("BALL_SET.DTA");
  std::string BallSetKey;
  int steps = 0;
  for (;;) {
    if (++steps == 590) {
      steps = 0;
      progress();
    }
    if (AtEndOfFile(pretest)) break;
    const std::string item = UpperCase(ReadItem(pretest));
    if (item.empty()) continue;
    const bool set = Has(item, "SET:");
    const bool preTest = Has(item, "PRE-TEST");
    if (!set) {
      const bool machine = Has(item, "DRAWING MACHINE");
      if (!machine && !preTest) continue;
      if (machine) {
        BallSetKey.clear();
        const char last = item.back();
        if (item.starts_with("DRAWING MACHINE") && last >= '1' && last <= '3') {
          BallSetKey = last;
          continue;
        }
      }
    }
    if (set && item.back() >= 'A' && item.back() <= 'I') BallSetKey.insert(BallSetKey.begin(), item.back());
    if (preTest && PreTestPlace(item) != 0) WriteQuotedRecord(out, BallSetKey + KeepNumberCharacters(item));
  }
  out.Commit();
}

}  // namespace drawstat
