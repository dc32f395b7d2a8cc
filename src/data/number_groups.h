#pragma once
// Number lists cut into groups of one or two characters, kept as text.

#include <string>
#include <string_view>
#include <vector>

namespace drawstat {

// Separator characters are skipped; any other character starts a group, and
// a digit right after it joins the group ("5-12" gives "5" and "12";
// "123" gives "12" and "3").
std::vector<std::string> NumberGroups(std::string_view text, std::string_view separators);

// The numeric value of a group as the number readers see it: its leading
// digits, 0 when it has none.
int GroupValue(std::string_view group);

}  // namespace drawstat
