#pragma once
// The installation files of the current folder, read as the program reads
// them, with everything the program would write kept in memory instead.

#include <memory>

#include "data/winning_records.h"
#include "report/figures/data_checks.h"

namespace drawstat::report {

class History {
 public:
  // WINUMS.DTA's items, as the import of WINNGNOS.TXT would leave them
  // (newest drawing first), as views of one block of text: a long history
  // costs little more than its bytes. Read on first use.
  const RecordTexts& Records();
  // The same, for the screens that list past drawings: there must be one.
  const RecordTexts& Drawings();
  // The tally of PRETEST.TXT against those records, as the program counts
  // it and checked as the tests count it, with the notes of the checks;
  // counted on first use.
  const CheckedTally& Checked();

 private:
  std::unique_ptr<RecordTexts> records_;
  std::unique_ptr<CheckedTally> checked_;
};

}  // namespace drawstat::report
