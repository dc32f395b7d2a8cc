#include "front/terminal/terminfo.h"

#include <curses.h>
#include <term.h>

#include <cstring>

namespace front::terminfo {

bool Load(int fd) {
  int error = 0;
  return setupterm(nullptr, fd, &error) == OK;
}

void Unload() {
  if (cur_term) del_curterm(cur_term);
}

bool Known(const std::string& name) {
  int error = 0;
  const bool known = setupterm(name.c_str(), -1, &error) == OK;
  Unload();
  return known;
}

std::string String(const char* name) {
  const char* value = tigetstr(name);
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

bool Flag(const char* name) { return tigetflag(name) > 0; }

int Number(const char* name) {
  const int n = tigetnum(name);
  return n >= 0 ? n : -1;
}

std::string Parameters(const std::string& capability, int a, int b) {
  if (capability.empty()) return {};
  const char* text = tiparm(capability.c_str(), a, b);
  return text ? text : "";
}

}  // namespace front::terminfo
