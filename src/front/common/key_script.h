#pragma once
// Key scripts: characters stand for themselves, {Name} for a special key.

#include <deque>
#include <string>
#include <string_view>
#include <variant>

#include "pc/key.h"

namespace front {

// The keys of a script, or a message saying what is wrong with it.
std::variant<std::deque<pc::Key>, std::string> ParseKeyScript(std::string_view script);

}  // namespace front
