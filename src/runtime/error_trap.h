#pragma once
// The one error trap of the program.

#include <cstdint>

namespace drawstat {

// Shows the message for a failure of the given kind. Returns only for the
// printer kinds (with PrinterAbort set when the user answered Esc); every
// other kind ends the program through ErrorExit.
void ErrorTrap(int16_t kind);
[[noreturn]] void ErrorExit();

}  // namespace drawstat
