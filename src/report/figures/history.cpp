#include "report/figures/history.h"

#include <stdexcept>

#include "data/winning_import.h"

namespace drawstat::report {

const RecordTexts& History::Records() {
  // The bytes WINUMS.DTA would hold, and its items kept in them.
  if (!records_) records_ = std::make_unique<RecordTexts>(RecordTexts::Over(ImportWinningNumbersInMemory()));
  return *records_;
}

const RecordTexts& History::Drawings() {
  const RecordTexts& records = Records();
  if (records.empty()) throw std::runtime_error("WINNGNOS.TXT lists no drawing, and this report is of past drawings");
  return records;
}

const CheckedTally& History::Checked() {
  if (!checked_) checked_ = std::make_unique<CheckedTally>(CheckTally(Records(), PretestStart()));
  return *checked_;
}

}  // namespace drawstat::report
