#pragma once
// Writing the whole of a text to a descriptor that may be non-blocking (a
// terminal, a pipe, a device): while it takes nothing, the writer sleeps in
// poll until it does, never spinning.

#include <chrono>
#include <optional>
#include <string_view>

namespace front {

// Writes all of `bytes` to `fd`, waiting no later than `until` when given.
// 0 when everything went; else the error: ETIMEDOUT at the deadline, EIO
// when the descriptor took nothing without saying why.
int WriteAll(int fd, std::string_view bytes, std::optional<std::chrono::steady_clock::time_point> until = std::nullopt);

}  // namespace front
