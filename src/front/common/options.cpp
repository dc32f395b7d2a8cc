#include "front/common/options.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "base/text.h"

namespace front {

namespace {

// Plain decimal seconds, [digits][.digits], below a day: no sign, blanks,
// exponent, hexadecimal or infinity, and no more digits than a double keeps.
std::optional<double> SecondsSinceMidnight(std::string_view text) {
  const size_t point = text.find('.');
  const std::string_view whole = text.substr(0, point);
  const std::string_view fraction = point == text.npos ? std::string_view() : text.substr(point + 1);
  if (whole.empty() || whole.size() > 5 || fraction.size() > 9 || (point != text.npos && fraction.empty()) ||
      !std::all_of(whole.begin(), whole.end(), base::IsDigit) ||
      !std::all_of(fraction.begin(), fraction.end(), base::IsDigit)) {
    return std::nullopt;
  }
  const double seconds = std::strtod(std::string(text).c_str(), nullptr);
  if (seconds >= 86400) return std::nullopt;
  return seconds;
}
}  // namespace

const char* UsageText() {
  return "Usage: drawstat [OPTION]...\n"
         "Studies the drawings of the Texas \"6 of 50\" lotto. It runs in the current\n"
         "folder when that holds any of its installation files (WINNGNOS.TXT,\n"
         "PRETEST.TXT, ...), else in your own folder, $XDG_DATA_HOME/drawstat\n"
         "(~/.local/share/drawstat), which the first start makes and fills with them.\n"
         "\n"
         "  --display=terminal|headless|window  where the screen is shown (terminal)\n"
         "  --keys=SCRIPT      type these keys first; {Esc}, {Enter}, {F1}..{F10}, {Up},\n"
         "                     {Down}, {Left}, {Right}, {PgUp}, {PgDn}, {Home}, {End},\n"
         "                     {Tab}, {Backspace}, {Ins}, {Del}; {{} is a brace\n"
         "  --dump=FILE        write the screen as text when the run ends\n"
         "  --png=FILE         write a picture of the screen when the run ends\n"
         "  --clock=SECONDS    fix the time of day (seconds since midnight); the time then\n"
         "                     stands still, and nothing waits on it\n"
         "  --printer=PATH     send printer output to this file or device instead of lp\n"
         "  --sound=FILE.wav   record everything the speaker plays\n"
         "  --colours=vga|terminal  the DOS colours as a VGA shows them (vga): in the\n"
         "                     terminal's 256 or direct colours, else in its 16 colours\n"
         "                     set to the VGA's for the run where it lets them be set;\n"
         "                     or the terminal's own palette, left alone (terminal)\n"
         "  --pixels=auto|kitty|sixel|off  graphics screens as pictures in terminals\n"
         "                     that take them: auto asks the terminal (not inside tmux\n"
         "                     or screen, nor on the Linux console), kitty and sixel\n"
         "                     name the protocol, off keeps the half blocks\n"
         "  --folder=DIR       keep the files in this folder instead (nothing is copied)\n"
         "  --help             show this text\n"
         "  --version          show the version\n"
         "\n"
         "Exit status: 0 when the program ended, 1 when it ended on an error message or\n"
         "refused the display, 2 for options it cannot use, an output (dump, picture,\n"
         "sound) it cannot write, a folder it cannot make or a standard input that is\n"
         "not a terminal, 3 when a headless run's keys ran out. See drawstat(1).\n";
}

std::variant<Options, std::string> ParseOptions(int argc, const char* const* argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    std::string_view name = arg, value;
    bool hasValue = false;
    if (size_t eq = arg.find('='); eq != arg.npos) {
      name = arg.substr(0, eq);
      value = arg.substr(eq + 1);
      hasValue = true;
    }
    auto need = [&](std::optional<std::string>& slot) -> std::optional<std::string> {
      if (!hasValue) {
        if (i + 1 >= argc) return "option " + std::string(name) + " needs a value";
        value = argv[++i];
      }
      slot = std::string(value);
      return std::nullopt;
    };
    std::optional<std::string> error;
    if (name == "--help" && !hasValue) {
      o.help = true;
    } else if (name == "--version" && !hasValue) {
      o.version = true;
    } else if (name == "--display") {
      std::optional<std::string> d;
      error = need(d);
      if (!error) {
        if (*d != "terminal" && *d != "headless" && *d != "window")
          return "unknown display \"" + *d + "\" (terminal, headless or window)";
        o.display = *d;
      }
    } else if (name == "--keys") {
      error = need(o.keys);
    } else if (name == "--dump") {
      error = need(o.dump);
    } else if (name == "--png") {
      error = need(o.png);
    } else if (name == "--printer") {
      error = need(o.printer);
    } else if (name == "--sound") {
      error = need(o.sound);
      if (!error && o.sound->empty()) return "--sound needs the name of a WAV file";
    } else if (name == "--folder") {
      error = need(o.folder);
      if (!error && o.folder->empty()) return "--folder needs the name of a folder";
    } else if (name == "--colours") {
      std::optional<std::string> c;
      error = need(c);
      if (!error) {
        if (*c != "vga" && *c != "terminal") return "unknown colours \"" + *c + "\" (vga or terminal)";
        o.colours = *c;
      }
    } else if (name == "--pixels") {
      std::optional<std::string> p;
      error = need(p);
      if (!error) {
        if (*p != "auto" && *p != "kitty" && *p != "sixel" && *p != "off")
          return "unknown pixels \"" + *p + "\" (auto, kitty, sixel or off)";
        o.pixels = *p;
      }
    } else if (name == "--clock") {
      std::optional<std::string> c;
      error = need(c);
      if (!error) {
        const std::optional<double> seconds = SecondsSinceMidnight(*c);
        if (!seconds) return "--clock needs seconds since midnight (0 to 86399, digits and a point only)";
        o.clock = *seconds;
      }
    } else {
      return "unknown option \"" + std::string(arg) + "\"";
    }
    if (error) return *error;
  }
  return o;
}

}  // namespace front
