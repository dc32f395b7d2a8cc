#pragma once
// One run of drawstat, from its arguments to its exit status, for both
// programs (the one in a terminal and the one in a browser tab): the
// options, the outputs they name, the front end, the program's folder, the
// PC, the program, and what is said at the end.

#include <functional>
#include <memory>
#include <string>
#include <variant>

#include "front/common/front_end.h"
#include "front/common/options.h"
#include "run/teller.h"

namespace drawstat {

// Why the front end the options ask for cannot be had (exit status 2).
struct Refusal {
  std::string message;
  bool aboutOptions = true;  // the options asked for what cannot be had, rather than the terminal lacking
};
using FrontEndOrRefusal = std::variant<std::unique_ptr<front::FrontEnd>, Refusal>;
// Makes the front end of a run's options: the program that knows the front
// ends built into it says which.
using FrontEndChoice = std::function<FrontEndOrRefusal(const front::Options&)>;

// Runs drawstat with `argv` (its name first); returns the exit status. A run
// ended by a signal dies of it once the front end has given the display back.
int RunDrawstat(int argc, const char* const* argv, const FrontEndChoice& choose, Teller& teller);

}  // namespace drawstat
