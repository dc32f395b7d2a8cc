#include "front/common/shared_library.h"

#include <dlfcn.h>

namespace front {

bool SharedLibrary::Open(std::string& error) {
  std::call_once(once_, [&] {
    for (const char* name : names_)
      if ((opened_ = TryOpen(name))) return;
  });
  if (!opened_) error = error_;
  return opened_;
}

bool SharedLibrary::TryOpen(const char* name) {
  void* library = dlopen(name, RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    const char* why = dlerror();
    error_ = why ? why : std::string(name) + ": cannot be opened";
    return false;
  }
  for (Function* f = functions_; f; f = f->next) {
    f->address = dlsym(library, f->name);
    if (f->address) continue;
    error_ = std::string(name) + " has no " + f->name;
    for (Function* g = functions_; g; g = g->next) g->address = nullptr;
    dlclose(library);
    return false;
  }
  return true;
}

}  // namespace front
