/*
 * Cuts a list into short text groups in one left-to-right pass, and reads a group's value from its
 * leading digits.
 */
#include "data/number_groups.h"

namespace drawstat {

namespace {
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

std::vector<std::string> NumberGroups(std::string_view text, std::string_view separators) {
  std::vector<std::string> groups;
  for (size_t i = 0; i < text.size(); ++i) {
    if (separators.find(text[i]) != std::string_view::npos) continue;
    // The first character need not be a digit: "+5" stays one group, which GroupValue reads as 0.
    size_t length = i + 1 < text.size() && IsDigit(text[i + 1]) ? 2 : 1;
    groups.emplace_back(text.substr(i, length));
    i += length - 1;
  }
  return groups;
}

int GroupValue(std::string_view group) {
  int value = 0;
  for (char c : group) {
    if (!IsDigit(c)) break;
    value = value * 10 + (c - '0');
  }
  return value;
}

}  // namespace drawstat
