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
// A library of its own on most systems, a part of ncurses on some.
SharedLibrary library{"libtinfo.so.6", "libncursesw.so.6"};
LibraryFunction<decltype(::del_curterm)> del_curterm{library, "del_curterm"};
LibraryFunction<decltype(::set_curterm)> set_curterm{library, "set_curterm"};
LibraryFunction<decltype(::setupterm)> setupterm{library, "setupterm"};
LibraryFunction<decltype(::tigetflag)> tigetflag{library, "tigetflag"};
LibraryFunction<decltype(::tigetnum)> tigetnum{library, "tigetnum"};
LibraryFunction<decltype(::tigetstr)> tigetstr{library, "tigetstr"};
LibraryFunction<decltype(::tiparm)> tiparm{library, "tiparm"};

bool Opened() {
  std::string why;
  return library.Open(why);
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
