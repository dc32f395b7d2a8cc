#pragma once
// Small text helpers of every layer: plain ASCII, whatever the locale.

#include <algorithm>
#include <string_view>
#include <vector>

namespace base {

constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Equal but for the case of the letters a-z.
constexpr bool SameIgnoringCase(std::string_view a, std::string_view b) {
  constexpr auto upper = [](char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; };
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return upper(x) == upper(y); });
}

// Without the blanks at its end (BASIC's RTRIM$).
constexpr std::string_view RightTrimmed(std::string_view text) {
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

// The parts between the separators, empty ones included: one part for a
// text without a separator.
inline std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  for (size_t start = 0;;) {
    const size_t end = text.find(separator, start);
    parts.push_back(text.substr(start, end == text.npos ? text.npos : end - start));
    if (end == text.npos) return parts;
    start = end + 1;
  }
}

}  // namespace base
