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

// Every number in its shortest form that reads back as it, once denoised
// (Denoised in table.h: 72.5, never 72.49999999999999); a number at the
// bound of the p-values (IsBound: 1e-300) followed by its key with
// "_below": true, since the value is below it, not it.
std::string JsonText(Json json);

}  // namespace drawstat::report
