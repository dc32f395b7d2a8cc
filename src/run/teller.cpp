#include "run/teller.h"

#include <cerrno>
#include <cstring>
#include <iostream>

#include "base/printable.h"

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

// Written piece by piece, so that saying there is no memory needs none;
// what a line quotes (an argument, a path) reaches the terminal without its
// controls.
void StreamTeller::Say(std::string_view line, bool aboutOptions) {
  err_ << "drawstat: ";
  base::ForEachPrintable(
      line, [&](std::string_view piece) { err_ << piece; }, base::NotUtf8::kKept, base::LineEnds::kReplaced);
  err_ << "\n";
  if (aboutOptions) err_ << "Try 'drawstat --help' for more information.\n";
}

StandardTeller::StandardTeller() : StreamTeller(std::cout, stream) {}

}  // namespace drawstat
