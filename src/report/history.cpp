#include "report/history.h"

#include <stdexcept>

#include "data/winning_import.h"
#include "data/winning_lookup.h"
#include "data/winning_records.h"

namespace drawstat::report {

const std::vector<std::string>& History::Records() {
  if (!records_) {
    const std::string winums = ImportWinningNumbersInMemory();  // the bytes WINUMS.DTA would hold
    pc::InputFile file = pc::InputFile::OverBytes(winums, "WINUMS.DTA");
    // The tally's lookup takes an empty file; the table's reader would not.
    records_ = std::make_unique<std::vector<std::string>>(AtEndOfFile(file) ? std::vector<std::string>()
                                                                            : ReadWinningRecords(file));
  }
  return *records_;
}

const std::vector<std::string>& History::Drawings() {
  const std::vector<std::string>& records = Records();
  if (records.empty()) throw std::runtime_error("WINNGNOS.TXT lists no drawing, and this report is of past drawings");
  return records;
}

const TallyCube& History::Cube() {
  if (!cube_) cube_ = CountTallyCube(WinningLookup(Records()));
  return *cube_;
}

const CheckedTally& History::Checked() {
  if (!checked_) checked_ = std::make_unique<CheckedTally>(CheckTally(Records(), PretestStart()));
  return *checked_;
}

}  // namespace drawstat::report
