#pragma once
// WINUMS.DTA in memory, newest drawing first.

#include <cstdint>
#include <string>
#include <vector>

namespace drawstat {

extern std::vector<std::string> WinningRecordTable;
extern int16_t WinningRecordCount;
extern std::string LastUpdateText;

// Entry i of the table, or empty text past its end (an empty entry ends the table).
const std::string& RecordAt(int index);

void LoadWinningRecords();

}  // namespace drawstat
