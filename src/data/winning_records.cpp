#include "data/winning_records.h"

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

void LoadWinningRecords() {
  // The table grows as records are read, so it always holds every record.
  WinningRecordTable.clear();
  WinningRecordCount = 0;
  pc::InputFile file = pc::Machine().files().OpenInput("WINUMS.DTA");
  do {
    WinningRecordTable.push_back(ReadItem(file));
    CheckedAdd(WinningRecordCount, 1);
  } while (!AtEndOfFile(file));
  LastUpdateText = "Last UpDate of Data Files was " + WinningRecordTable[0].substr(0, 8);
}

}  // namespace drawstat
