#pragma once
// The start-up query on the terminal itself: the questions written, the
// replies read until the device attributes come or the time is up.

#include <chrono>
#include <string>

#include "front/terminal/input/terminal_replies.h"

namespace front {

// Writes the queries to `out` and reads the replies from `in` until the
// device attributes come or `timeout` passes, however much comes before.
// Anything else read meanwhile is appended to `input`.
TerminalReplies QueryTerminal(int in, int out, Questions questions, std::chrono::milliseconds timeout,
                              std::string& input);

}  // namespace front
