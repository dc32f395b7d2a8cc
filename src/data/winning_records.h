#pragma once
// WINUMS.DTA in memory, newest drawing first.

#include <cstdint>
#include <string>
#include <vector>

#include "data/data_files.h"
#include "pc/files.h"

namespace drawstat {

extern std::vector<std::string> WinningRecordTable;
extern int16_t WinningRecordCount;
extern std::string LastUpdateText;

// Entry i of the table, or empty text past its end (an empty entry ends the table).
const std::string& RecordAt(int index);

// The numbers of a winning record: everything after its date.
std::vector<BallNumber> DrawingNumbers(const std::string& record);
// Every item of a WINUMS.DTA, at least one (an empty file fails as a read past its end).
std::vector<std::string> ReadWinningRecords(pc::InputFile& file);

void LoadWinningRecords();

}  // namespace drawstat
