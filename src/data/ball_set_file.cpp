#include "data/ball_set_file.h"

#include <algorithm>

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

// KeepNumberCharacters of `text` written at `out`; returns the end.
char* KeepNumberCharactersInto(char* out, std::string_view text) {
  for (char c : text) {
    if ((c >= '0' && c <= '9') || c == '.') {
      *out++ = c;
    } else if (c == '-' || c == ' ') {
      *out++ = ' ';
    }
  }
  return out;
}
}  // namespace

std::string KeepNumberCharacters(std::string_view text) {
  std::string kept(text.size(), ' ');
  kept.resize(size_t(KeepNumberCharactersInto(kept.data(), text) - kept.data()));
  return kept;
}

void BallSetRecords::Take(std::string_view item) {
  if (item.empty()) return;
  const bool set = Has(item, "SET:");
  const bool preTest = Has(item, "PRE-TEST");
  if (!set) {
    const bool machine = Has(item, "DRAWING MACHINE");
    if (!machine && !preTest) return;
    if (machine) {
      key_.clear();
      const char last = item.back();
      if (item.starts_with("DRAWING MACHINE") && last >= '1' && last <= '3') {
        key_ = last;
        return;
      }
    }
  }
  if (set) TakeSet(item.back());
  if (preTest && PreTestPlace(item) != 0) Write(item);
}

void BallSetRecords::TakeSet(char letter) {
  if (letter >= 'A' && letter <= 'I') PutLetterInFront(key_, letter);
}

char* BallSetRecords::BeginPreTest() {
  char* p = out_.Room();
  *p++ = '"';
  return std::copy(key_.begin(), key_.end(), p);  // at most 10 characters
}

void BallSetRecords::EndPreTest(char* end) {
  end = std::copy_n("\"\r\n", 3, end);
  out_.Advance(size_t(end - out_.Room()));
}

// The key and the item's number characters in quotes, made in place: there
// is one record for each pre-test. Neither part can hold a double quote.
void BallSetRecords::Write(std::string_view item) {
  if (key_.size() + item.size() + 4 > pc::OutputFile::kRoom) {
    WriteQuotedRecord(out_, key_ + KeepNumberCharacters(item));
    return;
  }
  EndPreTest(KeepNumberCharactersInto(BeginPreTest(), item));
}

void WriteBallSetFile(const LoadProgress& progress) {
  pc::Files& files = pc::Machine().files();
  pc::InputFile pretest = OpenList("PRETEST.TXT");
  pc::OutputFile out = files.Rewrite("BALL_SET.DTA");
  BallSetRecords records(out);
  int steps = 0;
  for (;;) {
    if (++steps == 590) {
      steps = 0;
      progress();
    }
    if (AtEndOfFile(pretest)) break;
    records.Take(UpperCase(ReadItem(pretest)));
  }
  out.Commit();
}

}  // namespace drawstat
