#include "data/number_groups.h"

#include "base/text.h"

namespace drawstat {

std::vector<std::string> NumberGroups(std::string_view text, std::string_view separators) {
  std::vector<std::string> groups;
  for (size_t i = 0; i < text.size(); ++i) {
    if (separators.find(text[i]) != std::string_view::npos) continue;
    size_t length = i + 1 < text.size() && base::IsDigit(text[i + 1]) ? 2 : 1;
    groups.emplace_back(text.substr(i, length));
    i += length - 1;
  }
  return groups;
}

int GroupValue(std::string_view group) {
  int value = 0;
  for (char c : group) {
    if (!base::IsDigit(c)) break;
    value = value * 10 + (c - '0');
  }
  return value;
}

}  // namespace drawstat
