#pragma once
// The one error trap of the program.

#include <cstdint>
#include <string>

namespace drawstat {

// Shows the message for a failure of the given kind. Returns only for the
// printer kinds (with PrinterAbort set when the user answered Esc); every
// other kind ends the program through ErrorExit. `detail` says in plain
// words what failed (a file name, a line), for the line on standard error
// after the end.
void ErrorTrap(int16_t kind, const std::string& detail = {});
// Ends the program after the trap's message; `message` is the plain line
// for standard error.
[[noreturn]] void ErrorExit(const std::string& message = {});

}  // namespace drawstat
