// Placeholders until the drawing-data modules land.
#include "data/data_files.h"
#include "data/frequency_totals.h"
#include "data/tally_cube.h"
#include "data/winning_records.h"

namespace drawstat {

std::string ReadItem(pc::InputFile& file) { return file.ReadLine(); }
std::string ReadLine(pc::InputFile& file) { return file.ReadLine(); }
bool AtEndOfFile(pc::InputFile& file) { return file.AtEnd(); }
void WriteQuotedRecord(pc::OutputFile& file, std::string_view text) { file.WriteLine("\"" + std::string(text) + "\""); }
std::vector<BallNumber> SplitNumbers(std::string_view) { return {}; }

int16_t TallyCount(int, int, int, int, int) { return 0; }
bool TallyCubeReady() { return false; }
void BuildTallyCube() {}
void AdvanceProgressBar() {}
int16_t ProgressBarEnd = 388;
std::string KeepNumberCharacters(std::string_view text) { return std::string(text); }

const std::array<SelectionRow, 125> SelectionTable{};
std::array<int16_t, 51> FrequencyTotals{};
void ComputeFrequencyTotals() {}

std::vector<std::string> WinningRecordTable;
int16_t WinningRecordCount = 0;
std::string LastUpdateText;
const std::string& RecordAt(int index) {
  static const std::string empty;
  return index >= 0 && index < int(WinningRecordTable.size()) ? WinningRecordTable[size_t(index)] : empty;
}
void LoadWinningRecords() {}

}  // namespace drawstat
