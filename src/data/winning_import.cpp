#include "data/winning_import.h"

namespace drawstat {

// Placeholder until the import lands.
void ImportWinningNumbers() {}

std::string NormaliseNumberList(std::string_view text) {
  std::string result;
  const size_t n = text.size();
  for (size_t i = 0; i < n; ++i) {
    const char c = text[i];
    if (c == ' ' || c == '-' || c == ',') continue;
    result.push_back(c);
    if (i + 1 < n && text[i + 1] >= '0' && text[i + 1] <= '9') result.push_back(text[++i]);
    result.push_back(' ');
  }
  return result;
}

}  // namespace drawstat
