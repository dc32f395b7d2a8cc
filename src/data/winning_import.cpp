#include "data/winning_import.h"

namespace drawstat {

// Placeholder until the import lands.
void ImportWinningNumbers() {}
std::string NormaliseNumberList(std::string_view text) { return std::string(text); }

}  // namespace drawstat
