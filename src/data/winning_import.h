#pragma once
// The import of the published winning numbers (WINNGNOS.TXT to WINUMS.DTA).

#include <string>
#include <string_view>

#include "data/load_progress.h"

namespace drawstat {

// WINNGNOS.TXT to WINUMS.DTA.
void ImportWinningNumbers(const LoadProgress& progress = StepOnly);
// The same import kept in memory: the bytes WINUMS.DTA would hold, for
// InputFile::OverBytes. Nothing is written.
std::string ImportWinningNumbersInMemory(const LoadProgress& progress = StepOnly);
// The refusal of a list in which the import found no drawing.
[[noreturn]] void RefuseListWithoutDrawing();
// The number list as blank-separated groups of one or two characters.
std::string NormaliseNumberList(std::string_view text);

}  // namespace drawstat
