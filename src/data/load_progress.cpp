/*
 * Steps the PC once per call, keeping no state between calls.
 */
#include "data/load_progress.h"

#include "pc/pc.h"

namespace drawstat {

void StepOnly() { pc::Machine().Step(); }

}  // namespace drawstat
