#include "front/terminal/terminal_front_end.h"

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <variant>

#include "front/terminal/cells/terminal_palette.h"
#include "front/terminal/plain_text_front_end.h"
#include "front/terminal/tty/size_request.h"
#include "front/terminal/tty/terminfo.h"
#include "front/terminal/tty/tty_front_end.h"

namespace front {

namespace {
using terminfo::Flag;
using terminfo::Number;

std::string Capability(const char* name) { return terminfo::String(name); }

// An unset TERM becomes an empty string, which ProbeTerminal reports as not set; making a
// std::string from the null pointer would be undefined.
std::string TermName() {
  const char* term = std::getenv("TERM");
  return term ? term : "";
}

// A direct-colour terminal says so in COLORTERM or in its terminfo entry
// (RGB, or tmux's Tc). Inside GNU screen COLORTERM is the outer terminal's:
// screen 4 passes no direct colour on.
bool TakesDirectColour(std::string_view multiplexer) {
  const char* colorterm = std::getenv("COLORTERM");
  if (multiplexer != "screen" && colorterm &&
      (std::strcmp(colorterm, "truecolor") == 0 || std::strcmp(colorterm, "24bit") == 0))
    return true;
  return Flag("RGB") || Flag("Tc") || Number("RGB") > 0 || !Capability("RGB").empty();
}

TerminalSetup ReadSetup(const Options& options, int colours) {
  TerminalSetup setup;
  TerminfoStrings& s = setup.strings;
  for (auto [slot, name] : {std::pair{&s.cup, "cup"},
                            {&s.clear, "clear"},
                            {&s.sgr0, "sgr0"},
                            {&s.bold, "bold"},
                            {&s.blink, "blink"},
                            {&s.smul, "smul"},
                            {&s.setaf, "setaf"},
                            {&s.setab, "setab"},
                            {&s.civis, "civis"},
                            {&s.cnorm, "cnorm"},
                            {&s.cvvis, "cvvis"},
                            {&s.smacs, "smacs"},
                            {&s.rmacs, "rmacs"},
                            {&s.enacs, "enacs"},
                            {&s.acsc, "acsc"},
                            {&s.smcup, "smcup"},
                            {&s.rmcup, "rmcup"},
                            {&s.bel, "bel"}})
    *slot = Capability(name);
  s.colours = colours;
  s.autoMargins = Flag("am");
  s.eatNewline = Flag("xenl");
  s.backColourErase = Flag("bce");
  s.directTerminfo = Flag("RGB") || Number("RGB") > 0 || !Capability("RGB").empty();
  if (Number("lines") > 0) setup.rows = Number("lines");
  if (Number("cols") > 0) setup.columns = Number("cols");

  const std::string term = TermName();
  setup.multiplexer = Multiplexer(std::getenv("TMUX"), std::getenv("STY"), term);
  TerminalProfile& p = setup.profile;
  // tmux and screen take 256-colour SGR whatever the type inside them says
  // (TERM=screen is their default) and show it as the outer terminal can.
  p.colours = colours >= 256 || !setup.multiplexer.empty() ? 256 : colours >= 16 ? 16 : 8;
  p.directColour = TakesDirectColour(setup.multiplexer);
  // GNU screen leaves smcup and rmcup alone unless altscreen is on, which it
  // is not by default: the screen is cleared on the way out, also where
  // screen and tmux are nested (both variables set), which is innermost
  // unknown.
  const char* sty = std::getenv("STY");
  s.clearOnLeave = setup.multiplexer == "screen" || (sty && *sty);
  p.vgaColours = options.colours != Colours::kTerminal;
  p.blink = !s.blink.empty();
  p.underline = !s.smul.empty();
  if (!s.smacs.empty()) {
    if (s.acsc.empty()) p.lineDrawing = "`afgjklmnopqrstuvwxyz{|}~";  // a VT100's own
    for (size_t i = 0; i < s.acsc.size(); i += 2) p.lineDrawing.push_back(s.acsc[i]);
  }
  p.linuxConsole = term.compare(0, 5, "linux") == 0;
  p.charset = Charset::OfLocale();
  setup.term = term;
  setup.pixels = options.pixels;
  return setup;
}

// The terminal's description when it can show the screen, else why not.
std::variant<TerminalSetup, std::string> ProbeTerminal(const Options& options) {
  const std::string term = TermName();
  const std::string advice = "; run drawstat in a colour terminal (TERM=xterm-256color, for example)";
  if (term.empty()) return "the terminal cannot show colours: TERM is not set" + advice;
  if (!terminfo::Load(STDOUT_FILENO))
    return "the terminal cannot show colours: TERM=" + term + " is not a terminal type known here" + advice;
  const int colours = Number("colors");
  const bool moves = !Capability("cup").empty();
  std::variant<TerminalSetup, std::string> result;
  if (colours >= 8 && moves) {
    result = ReadSetup(options, colours);
  } else {
    // A terminal lacking both reads "has no colours and cannot move the cursor"; one lacking only
    // the movement gets the second half alone.
    std::string lacks = colours < 8 ? "has no colours" : "";
    if (!moves) lacks += std::string(lacks.empty() ? "" : " and ") + "cannot move the cursor";
    result = std::string("the terminal cannot show ") + (colours < 8 ? "colours" : "the screen") + ": TERM=" + term +
             " " + lacks + advice;
  }
  // ReadSetup has copied what it needs by now, so the entry can go before other types are looked
  // up.
  terminfo::Unload();
  // For the advice at the end of a run whose palette could not be set.
  if (auto* setup = std::get_if<TerminalSetup>(&result); setup && PaletteMatters(setup->profile))
    for (const std::string& type : TypesWith256Colours(term))
      if (terminfo::Known(type)) {
        // The candidates come best first, so the first known one ends the search.
        setup->richerTerm = type;
        break;
      }
  return result;
}
}  // namespace

std::variant<std::unique_ptr<FrontEnd>, std::string> MakeTerminalFrontEnd(const Options& options) {
  auto probed = ProbeTerminal(options);
  if (auto* problem = std::get_if<std::string>(&probed))
    return std::unique_ptr<FrontEnd>(std::make_unique<PlainTextFrontEnd>(std::move(*problem)));
  if (!isatty(STDIN_FILENO)) return std::string("standard input is not a terminal; use --display=headless with --keys");
  if (!isatty(STDOUT_FILENO))
    return std::string(
        "standard output is not a terminal; run drawstat without redirecting its output, or use --display=headless "
        "with --dump");
  return std::unique_ptr<FrontEnd>(std::make_unique<TtyFrontEnd>(std::move(std::get<TerminalSetup>(probed))));
}

}  // namespace front
