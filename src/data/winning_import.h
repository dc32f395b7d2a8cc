#pragma once
// The import of the published winning numbers (WINNGNOS.TXT to WINUMS.DTA).

#include <string>
#include <string_view>

#include "data/load_progress.h"

namespace drawstat {

void ImportWinningNumbers(const LoadProgress& progress = StepOnly);
// The number list as blank-separated groups of one or two characters.
std::string NormaliseNumberList(std::string_view text);

}  // namespace drawstat
