#pragma once
// The options a usage text lists, so that the pages and the completion are
// checked against what the programs say of themselves.

#include <set>
#include <string>

namespace install_testing {

// Each "--name" of `usage` once (letters and inner dashes).
inline std::set<std::string> OptionsOf(const std::string& usage) {
  std::set<std::string> options;
  for (size_t at = usage.find("--"); at != std::string::npos; at = usage.find("--", at + 2)) {
    size_t end = at + 2;
    while (end < usage.size() && ((usage[end] >= 'a' && usage[end] <= 'z') || usage[end] == '-')) ++end;
    if (end > at + 2 && usage[at + 2] != '-') options.insert(usage.substr(at, end - at));
    at = end - 2;
  }
  return options;
}

}  // namespace install_testing
