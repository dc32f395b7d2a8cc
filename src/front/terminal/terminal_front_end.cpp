#include "front/terminal/terminal_front_end.h"

#include <curses.h>
#include <term.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <optional>

#include "front/terminal/curses_front_end.h"
#include "front/terminal/plain_text_front_end.h"

namespace front {

namespace {
// A terminfo string without its padding ($<5>), or nothing when absent.
std::string Capability(const char* name) {
  const char* value = tigetstr(name);
  if (value == nullptr || value == reinterpret_cast<const char*>(-1)) return {};
  std::string out;
  for (const char* p = value; *p; ++p) {
    if (p[0] == '$' && p[1] == '<') {
      const char* close = std::strchr(p, '>');
      if (close) {
        p = close;
        continue;
      }
    }
    out.push_back(*p);
  }
  return out;
}

// The terminal's description, when it is one that can show the screen.
std::optional<TerminalTraits> ProbeTerminal() {
  int error = 0;
  if (setupterm(nullptr, STDOUT_FILENO, &error) != OK) return std::nullopt;
  std::optional<TerminalTraits> traits;
  if (!Capability("cup").empty() && tigetnum("colors") >= 8) {
    traits.emplace();
    traits->resetText = Capability("cnorm") + Capability("sgr0") + Capability("rmcup");
    const char* term = std::getenv("TERM");
    traits->linuxConsole = term && std::strncmp(term, "linux", 5) == 0;
  }
  del_curterm(cur_term);
  return traits;
}
}  // namespace

std::unique_ptr<FrontEnd> MakeTerminalFrontEnd() {
  if (std::optional<TerminalTraits> traits = ProbeTerminal()) return std::make_unique<CursesFrontEnd>(*traits);
  return std::make_unique<PlainTextFrontEnd>();
}

}  // namespace front
