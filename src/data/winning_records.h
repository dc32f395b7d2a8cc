#pragma once
// WINUMS.DTA in memory, newest drawing first.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/data_files.h"
#include "pc/files.h"
#include "runtime/checked_table.h"

namespace drawstat {

// Room for as many drawings as the 16-bit record count can count; entries
// past the records read stay empty.
constexpr int kMostRecords = 32767;
extern Table<std::string, 0, kMostRecords> WinningRecordTable;
extern int16_t WinningRecordCount;
extern std::string LastUpdateText;

// Entry i of the table (an empty entry ends the table).
const std::string& RecordAt(int index);

// A winning record, like the drawing item of the list it is made from,
// holds the date mm/dd/yy in columns 1-8, a separator (a blank in a
// well-formed list) in column 9, then the numbers.
// Its date: columns 1-8, or the whole of a shorter record.
std::string_view WinningDate(std::string_view record);
// Its numbers text, from the separator on (columns 9 to the end) or from
// the column after it; empty where the record ends before. The screens
// that show or split the numbers take the separator with them; the counts
// of the tally and the matches start after it.
enum class Separator { kIncluded, kSkipped };
std::string_view WinningNumbersText(std::string_view record, Separator separator);

// The numbers of a winning record: everything after its date.
std::vector<BallNumber> DrawingNumbers(std::string_view record);
// Every item of a WINUMS.DTA, at least one (an empty file fails as a read past its end).
std::vector<std::string> ReadWinningRecords(pc::InputFile& file);

void LoadWinningRecords();

// Records kept as one block of text, each a view into it: a long history
// costs its bytes and two offsets a record, not a string each.
class RecordTexts {
 public:
  RecordTexts() = default;
  // Every item of the bytes of a WINUMS.DTA (none when they are empty),
  // kept in those bytes; an item the reader cannot give in place is added
  // after them.
  static RecordTexts Over(std::string bytes);
  void Add(std::string_view record);
  // Room for the records of a file of `bytes` bytes, made at once.
  void Reserve(size_t bytes);
  size_t size() const { return spans_.size(); }
  bool empty() const { return spans_.empty(); }
  std::string_view operator[](size_t i) const {
    return std::string_view(text_).substr(spans_[i].start, spans_[i].size);
  }

 private:
  struct Span {
    uint32_t start, size;
  };
  std::string text_;
  std::vector<Span> spans_;
};

// The records of a WINUMS.DTA, however they are kept: the program's strings
// or a block of text. Neither is copied.
class RecordList {
 public:
  RecordList() = default;
  RecordList(std::span<const std::string> strings)
      : strings_(strings) {}  // NOLINT(google-explicit-constructor): a view of either
  RecordList(const std::vector<std::string>& strings) : strings_(strings) {}  // NOLINT(google-explicit-constructor)
  RecordList(const RecordTexts& texts) : texts_(&texts) {}                    // NOLINT(google-explicit-constructor)
  size_t size() const { return texts_ ? texts_->size() : strings_.size(); }
  bool empty() const { return size() == 0; }
  std::string_view operator[](size_t i) const { return texts_ ? (*texts_)[i] : std::string_view(strings_[i]); }
  std::string_view front() const { return (*this)[0]; }

 private:
  std::span<const std::string> strings_;
  const RecordTexts* texts_ = nullptr;
};

// The lines of WINUMS.DTA that a record takes: its own, and one more for
// each line end within it (a quoted item of the list may hold them).
uint64_t LinesOfRecord(std::string_view record);
// The line of WINUMS.DTA on which entry `index` of its `records` begins.
uint64_t RecordLine(RecordList records, size_t index);
// A fault in the drawing of `record`, which begins on `line` of WINUMS.DTA:
// the failure of `kind`, naming the file, the line and the record's date.
[[noreturn]] void FailOnRecord(uint64_t line, std::string_view record, int16_t kind, const std::string& what);

}  // namespace drawstat
