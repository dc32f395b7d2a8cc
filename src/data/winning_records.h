#pragma once
// WINUMS.DTA in memory, newest drawing first.

#include <cstdint>
#include <string>
#include <string_view>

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

void LoadWinningRecords();

// A fault in the drawing of record `index` of WINUMS.DTA (its `text`): the
// failure of `kind`, naming the file, the record's line and its date.
[[noreturn]] void FailOnRecord(int index, std::string_view text, int16_t kind, const std::string& what);

}  // namespace drawstat
