#pragma once
// The report's JSON as text, indented, in ASCII: every other character
// escaped (\uXXXX), so that text quoted from a file reaches a terminal that
// shows the JSON as escapes, never as its control characters. The files
// may hold bytes of another code page (a date typed on a DOS machine): such
// a byte is written as U+FFFD, so that the report is still valid JSON
// instead of failing.

#include <nlohmann/json.hpp>
#include <string>

namespace drawstat::report {

using Json = nlohmann::ordered_json;

// Every number in its shortest form that reads back as it; a number within
// two units of the last place of a decimal of 12 digits or fewer (the
// noise of arithmetic: 72.49999999999999 for 72.5) written as that decimal.
std::string JsonText(Json json);

}  // namespace drawstat::report
