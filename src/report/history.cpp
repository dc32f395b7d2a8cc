#include "report/history.h"

#include "data/winning_import.h"
#include "data/winning_lookup.h"
#include "data/winning_records.h"
#include "pc/errors.h"

namespace drawstat::report {

const std::vector<std::string>& History::Records() {
  if (!records_) {
    winums_ = ImportWinningNumbersInMemory();
    pc::InputFile file = pc::InputFile::OverBytes(winums_, "WINUMS.DTA");
    // The tally's lookup takes an empty file; the table's reader would not.
    records_ = std::make_unique<std::vector<std::string>>(
        AtEndOfFile(file) ? std::vector<std::string>() : ReadWinningRecords(file));
  }
  return *records_;
}

const std::vector<std::string>& History::Drawings() {
  const std::vector<std::string>& records = Records();
  if (records.empty()) throw pc::Failure(pc::kInputPastEnd, "WINNGNOS.TXT lists no drawing");
  return records;
}

const TallyCube& History::Cube() {
  if (!cube_) cube_ = CountTallyCube(WinningLookup(Records()));
  return *cube_;
}

}  // namespace drawstat::report
