#include "data/winning_records.h"

#include <algorithm>

#include "data/data_files.h"
#include "pc/errors.h"
#include "pc/pc.h"
#include "runtime/program_start.h"

namespace drawstat {

Table<std::string, 0, kMostRecords> WinningRecordTable;
int16_t WinningRecordCount = 0;
std::string LastUpdateText;

namespace {
constexpr size_t kDateColumns = 8;

// The entries in use, and the one a failed read may have left part-filled.
void ClearTable() {
  for (int i = 0; i <= WinningRecordCount && i <= kMostRecords; ++i) WinningRecordTable[i].clear();
  WinningRecordCount = 0;
}

const AtProgramStart reset([] {
  ClearTable();
  LastUpdateText.clear();
});

}  // namespace

const std::string& RecordAt(int index) { return WinningRecordTable[index]; }

std::string_view WinningDate(std::string_view record) { return record.substr(0, kDateColumns); }

std::string_view WinningNumbersText(std::string_view record, Separator separator) {
  const size_t from = kDateColumns + (separator == Separator::kSkipped ? 1 : 0);
  return record.size() > from ? record.substr(from) : std::string_view();
}

std::vector<BallNumber> DrawingNumbers(std::string_view record) {
  return SplitNumbers(WinningNumbersText(record, Separator::kIncluded));
}

std::vector<std::string> ReadWinningRecords(pc::InputFile& file) {
  std::vector<std::string> records;
  do {
    records.push_back(ReadItem(file));
  } while (!AtEndOfFile(file));
  return records;
}

void LoadWinningRecords() {
  ClearTable();
  pc::InputFile file = pc::Machine().files().OpenInput("WINUMS.DTA");
  // The table holds what its 16-bit count can count.
  do {
    if (WinningRecordCount == kMostRecords) {
      file.FailAt(file.offset(), pc::kOverflow,
                  "more than " + std::to_string(kMostRecords) + " drawings; keep fewer in WINNGNOS.TXT");
    }
    ReadItem(file, WinningRecordTable[WinningRecordCount]);
    ++WinningRecordCount;
  } while (!AtEndOfFile(file));
  LastUpdateText = "Last UpDate of Data Files was " + std::string(WinningDate(WinningRecordTable[0]));
}

RecordTexts RecordTexts::Over(std::string bytes) {
  // Offsets of 32 bits: the items not kept in place are copies of some of
  // the bytes, added after them, so two gigabytes (far past any history)
  // leave room for them.
  if (bytes.size() > UINT32_MAX / 2) throw pc::Failure(pc::kOutOfMemory, "WINUMS.DTA is too large to keep in memory");
  RecordTexts texts;
  texts.text_ = std::move(bytes);
  // A record of the import takes a line: one offset pair is reserved for each.
  texts.spans_.reserve(size_t(std::count(texts.text_.begin(), texts.text_.end(), '\n')) + 1);
  const std::string_view all(texts.text_);
  pc::InputFile file = pc::InputFile::OverBytes(all, "WINUMS.DTA");
  std::string scratch;
  std::vector<std::string> apart;  // items not kept in place, added once the bytes are read
  std::vector<size_t> apartAt;
  while (!AtEndOfFile(file)) {
    const std::string_view item = ReadItemView(file, scratch);
    if (item.data() >= all.data() && item.data() + item.size() <= all.data() + all.size()) {
      texts.spans_.push_back({uint32_t(item.data() - all.data()), uint32_t(item.size())});
    } else {
      apartAt.push_back(texts.spans_.size());
      apart.emplace_back(item);
      texts.spans_.push_back({0, 0});
    }
  }
  for (size_t k = 0; k < apart.size(); ++k) {
    texts.spans_[apartAt[k]] = {uint32_t(texts.text_.size()), uint32_t(apart[k].size())};
    texts.text_ += apart[k];
  }
  return texts;
}

void RecordTexts::Reserve(size_t bytes) {
  text_.reserve(bytes);
  spans_.reserve(bytes / 16);  // a record of the import takes a line of some 30 bytes
}

void RecordTexts::Add(std::string_view record) {
  if (text_.size() + record.size() > UINT32_MAX / 2) {
    throw pc::Failure(pc::kOutOfMemory, "WINUMS.DTA is too large to keep in memory");
  }
  spans_.push_back({uint32_t(text_.size()), uint32_t(record.size())});
  text_ += record;
}

uint64_t LinesOfRecord(std::string_view record) {
  uint64_t lines = 1;
  for (size_t i = 0; i < record.size(); ++i)
    if (record[i] == '\n' ? i == 0 || record[i - 1] != '\r' : record[i] == '\r') ++lines;  // CR LF is one line end
  return lines;
}

uint64_t RecordLine(RecordList records, size_t index) {
  uint64_t line = 1;
  for (size_t i = 0; i < index && i < records.size(); ++i) line += LinesOfRecord(records[i]);
  return line;
}

// Counted from the records in memory, not from the file: the report keeps
// its WINUMS.DTA in memory only, and names the same line as the program.
void FailOnRecord(uint64_t line, std::string_view record, int16_t kind, const std::string& what) {
  throw pc::Failure(kind, "WINUMS.DTA, line " + std::to_string(line) + ": the drawing of " +
                              std::string(WinningDate(record)) + " " + what + "; correct it in WINNGNOS.TXT");
}

}  // namespace drawstat
