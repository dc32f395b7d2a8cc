#include "data/ball_set_file.h"

#include "data/data_files.h"
#include "pc/pc.h"

namespace drawstat {

namespace {
bool Has(std::string_view item, std::string_view word) { return item.find(word) != std::string_view::npos; }

// Each ball-set item puts its letter in front of the key, so that ball-set
// items without a machine item between them make it grow. It keeps the
// nine newest letters, one for each ball set, and so every record stays
// shorter than twice the pre-test item it comes from: BALL_SET.DTA is never
// more than twice the size of PRETEST.TXT.
constexpr size_t kMostKeyLetters = 9;

void PutLetterInFront(std::string& key, char letter) {
  const size_t letters = key.find_first_of("123");
  if ((letters == std::string::npos ? key.size() : letters) == kMostKeyLetters) {
    key.erase(kMostKeyLetters - 1, 1);
  }
  key.insert(key.begin(), letter);
}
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
  pc::InputFile pretest = OpenList("PRETEST.TXT");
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
    if (set && item.back() >= 'A' && item.back() <= 'I') PutLetterInFront(BallSetKey, item.back());
    if (preTest && PreTestPlace(item) != 0) WriteQuotedRecord(out, BallSetKey + KeepNumberCharacters(item));
  }
  out.Commit();
}

}  // namespace drawstat
