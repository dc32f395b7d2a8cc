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

inline std::string JsonText(const Json& json) { return json.dump(2, ' ', true, Json::error_handler_t::replace) + "\n"; }

}  // namespace drawstat::report
