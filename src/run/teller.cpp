#include "run/teller.h"

#include <cerrno>
#include <cstring>
#include <ostream>

namespace drawstat {

// A script must see when it did not get what it asked for.
std::string StreamTeller::Answer(std::string_view text, std::string_view what) {
  errno = 0;
  out_ << text << std::flush;
  if (out_) return {};
  const int err = errno;
  return "cannot write " + std::string(what) + " to standard output" +
         (err ? std::string(": ") + std::strerror(err) : "");
}

// Written piece by piece, so that saying there is no memory needs none.
void StreamTeller::Say(std::string_view line, bool aboutOptions) {
  err_ << "drawstat: " << line << "\n";
  if (aboutOptions) err_ << "Try 'drawstat --help' for more information.\n";
}

}  // namespace drawstat
