#pragma once
// The import of the published winning numbers (WINNGNOS.TXT to WINUMS.DTA).

#include <string>
#include <string_view>

namespace drawstat {

void ImportWinningNumbers();
// The number list as blank-separated groups of one or two characters.
std::string NormaliseNumberList(std::string_view text);

}  // namespace drawstat
