#include "data/list_check.h"

#include "data/tally_cube.h"
#include "data/winning_import.h"
#include "data/winning_lookup.h"
#include "data/winning_records.h"

namespace drawstat {

void CheckLists() {
  const RecordTexts records = RecordTexts::Over(ImportWinningNumbersInMemory());
  if (records.empty()) RefuseListWithoutDrawing();
  CountTallyCube(WinningLookup(records));
}

}  // namespace drawstat
