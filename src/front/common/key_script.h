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
// One key in script notation: "a", "{Esc}", "{F1}", "{{}"; an extended key
// without a name as its scan code, "{scan 94}".
std::string KeyScriptName(pc::Key key);

}  // namespace front
