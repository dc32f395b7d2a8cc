#pragma once
// The name of a parameterised test case made from its text ("--clock=1e3"
// -> clock_1e3): letters and digits kept, each run of other characters
// between them one underscore, as test names allow.

#include <cctype>
#include <string>
#include <string_view>

namespace testing_support {

inline std::string CaseName(std::string_view text) {
  std::string name;
  for (char c : text) {
    if (std::isalnum(static_cast<unsigned char>(c)))
      name += c;
    else if (!name.empty() && name.back() != '_')
      name += '_';
  }
  if (!name.empty() && name.back() == '_') name.pop_back();
  if (name.empty()) return "Empty";
  // CTest's discovery takes a name of digits alone for an index, and shows the value instead.
  if (name.find_first_not_of("0123456789") == std::string::npos) return "Digits" + name;
  return name;
}

}  // namespace testing_support
