/*
 * Loads a library at run time and fills a table of function pointers, all or none.
 */
#include "front/common/shared_library.h"

#include <dlfcn.h>

namespace front {

bool OpenLibrary(const char* name, std::span<const LibraryFunction> functions, std::string& error) {
  void* library = dlopen(name, RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    const char* why = dlerror();
    error = why ? why : std::string(name) + ": cannot be opened";
    return false;
  }
  for (const LibraryFunction& f : functions) {
    *f.pointer = dlsym(library, f.name);
    if (*f.pointer) continue;
    error = std::string(name) + " has no " + f.name;
    // Pointers found before the missing one would dangle after dlclose, so the whole table is
    // cleared.
    for (const LibraryFunction& g : functions) *g.pointer = nullptr;
    dlclose(library);
    return false;
  }
  return true;
}

}  // namespace front
