#include "front/terminal/tty/terminfo.h"

#include <curses.h>
#include <term.h>

#include <cstring>

#include "front/common/shared_library.h"

namespace front::terminfo {

namespace {
// The terminfo library, opened by the first terminal run of the process
// rather than by every start: headless and window runs never map it.
namespace tinfo {
// clang-format off
#define DRAWSTAT_TINFO_FUNCTIONS(X) \
  X(del_curterm) \
  X(set_curterm) \
  X(setupterm) \
  X(tigetflag) \
  X(tigetnum) \
  X(tigetstr) \
  X(tiparm)
// clang-format on
#define DRAWSTAT_TINFO_POINTER(name) decltype(&::name) name = nullptr;
DRAWSTAT_TINFO_FUNCTIONS(DRAWSTAT_TINFO_POINTER)
#undef DRAWSTAT_TINFO_POINTER

bool Opened() {
  static const bool opened = [] {
#define DRAWSTAT_TINFO_ENTRY(name) {#name, reinterpret_cast<void**>(&name)},
    static const LibraryFunction functions[] = {DRAWSTAT_TINFO_FUNCTIONS(DRAWSTAT_TINFO_ENTRY)};
#undef DRAWSTAT_TINFO_ENTRY
    // A library of its own on most systems, a part of ncurses on some.
    std::string why;
    for (const char* name : {"libtinfo.so.6", "libncursesw.so.6"})
      if (OpenLibrary(name, functions, why)) return true;
    return false;
  }();
  return opened;
}
}  // namespace tinfo
}  // namespace

bool Load(int fd) {
  int error = 0;
  return tinfo::Opened() && tinfo::setupterm(nullptr, fd, &error) == OK;
}

void Unload() {
  if (!tinfo::Opened()) return;
  if (TERMINAL* loaded = tinfo::set_curterm(nullptr)) tinfo::del_curterm(loaded);
}

bool Known(const std::string& name) {
  int error = 0;
  if (!tinfo::Opened()) return false;
  const bool known = tinfo::setupterm(name.c_str(), -1, &error) == OK;
  Unload();
  return known;
}

std::string String(const char* name) {
  if (!tinfo::Opened()) return {};
  const char* value = tinfo::tigetstr(name);
  if (value == nullptr || value == reinterpret_cast<const char*>(-1)) return {};
  std::string out;
  for (const char* p = value; *p; ++p) {
    if (p[0] == '$' && p[1] == '<') {
      if (const char* close = std::strchr(p, '>')) {
        p = close;
        continue;
      }
    }
    out.push_back(*p);
  }
  return out;
}

bool Flag(const char* name) { return tinfo::Opened() && tinfo::tigetflag(name) > 0; }

int Number(const char* name) {
  const int n = tinfo::Opened() ? tinfo::tigetnum(name) : -1;
  return n >= 0 ? n : -1;
}

std::string Parameters(const std::string& capability, int a, int b) {
  if (capability.empty() || !tinfo::Opened()) return {};
  const char* text = tinfo::tiparm(capability.c_str(), a, b);
  return text ? text : "";
}

}  // namespace front::terminfo
