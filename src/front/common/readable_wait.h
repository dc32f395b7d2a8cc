#pragma once
// A wait for file descriptors, for the front ends whose wake-ups come from
// the operating system (the terminal's input, the signal module's pipe).

#include <chrono>
#include <initializer_list>
#include <optional>

namespace front {

// Sleeps until one of `fds` can be read or has hung up, a signal interrupts,
// or `until` has passed (none: no limit). A negative descriptor is left out.
void WaitReadable(std::initializer_list<int> fds, std::optional<std::chrono::steady_clock::time_point> until);

}  // namespace front
