#pragma once
// A shared library opened when it is first needed rather than at every
// start: a program that never uses it never maps it, nor pays for its
// relocations.

#include <span>
#include <string>

namespace front {

struct LibraryFunction {
  const char* name;
  void** pointer;  // set to the function, or to null where the library lacks one
};

// Opens the library of this name and finds every function; false, with why
// in `error` (and every pointer null), where it cannot. The library stays
// open for the rest of the run.
bool OpenLibrary(const char* name, std::span<const LibraryFunction> functions, std::string& error);

}  // namespace front
