#pragma once
// BALL_SET.DTA: every pre-test of PRETEST.TXT under the key of its ball set
// and machine.

#include <string>
#include <string_view>

#include "data/load_progress.h"

namespace drawstat {

void WriteBallSetFile(const LoadProgress& progress = StepOnly);
// The digits and points of a text, with "-" and blanks as blanks; all else dropped.
std::string KeepNumberCharacters(std::string_view text);

}  // namespace drawstat
