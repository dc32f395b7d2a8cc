#include "data/winning_records.h"

#include "data/data_files.h"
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

std::vector<BallNumber> DrawingNumbers(const std::string& record) {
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

uint64_t LinesOfRecord(std::string_view record) {
  uint64_t lines = 1;
  for (size_t i = 0; i < record.size(); ++i)
    if (record[i] == '\n' ? i == 0 || record[i - 1] != '\r' : record[i] == '\r') ++lines;  // CR LF is one line end
  return lines;
}

uint64_t RecordLine(std::span<const std::string> records, size_t index) {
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
