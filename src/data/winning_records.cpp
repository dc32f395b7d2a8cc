#include "data/winning_records.h"

#include <algorithm>

#include "data/data_files.h"
#include "pc/pc.h"
#include "runtime/basic.h"
#include "runtime/program_start.h"

namespace drawstat {

std::vector<std::string> WinningRecordTable;
int16_t WinningRecordCount = 0;
std::string LastUpdateText;

namespace {
const AtProgramStart reset([] {
  WinningRecordTable.clear();
  WinningRecordCount = 0;
  LastUpdateText.clear();
});
}  // namespace

const std::string& RecordAt(int index) {
  static const std::string empty;
  return index >= 0 && index < int(WinningRecordTable.size()) ? WinningRecordTable[size_t(index)] : empty;
}

std::vector<BallNumber> DrawingNumbers(const std::string& record) {
  return SplitNumbers(record.size() > 8 ? std::string_view(record).substr(8) : std::string_view());
}

std::vector<std::string> ReadWinningRecords(pc::InputFile& file) {
  std::vector<std::string> records;
  do {
    records.push_back(ReadItem(file));
  } while (!AtEndOfFile(file));
  return records;
}

void LoadWinningRecords() {
  // The table grows as records are read, so it always holds every record.
  WinningRecordTable.clear();
  WinningRecordCount = 0;
  pc::InputFile file = pc::Machine().files().OpenInput("WINUMS.DTA");
  WinningRecordTable = ReadWinningRecords(file);
  // A 16-bit count, as the screens' indexes are: more records are an overflow.
  CheckedAdd(WinningRecordCount, int(std::min<size_t>(WinningRecordTable.size(), INT16_MAX + 1)));
  LastUpdateText = "Last UpDate of Data Files was " + WinningRecordTable[0].substr(0, 8);
}

}  // namespace drawstat
