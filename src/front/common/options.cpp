#include "front/common/options.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <vector>

#include "base/option_table.h"
#include "base/text.h"

namespace front {

namespace {
using base::Choice;
using base::Refusal;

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

constexpr Choice<Display> kDisplays[] = {
    {"terminal", Display::kTerminal}, {"headless", Display::kHeadless}, {"window", Display::kWindow}};
constexpr Choice<Colours> kColours[] = {{"vga", Colours::kVga}, {"terminal", Colours::kTerminal}};
constexpr Choice<Pixels> kPixels[] = {
    {"auto", Pixels::kAuto}, {"kitty", Pixels::kKitty}, {"sixel", Pixels::kSixel}, {"off", Pixels::kOff}};

using Option = base::Option<Options>;

// An option of a file or folder name; `empty` refuses an empty one.
Option Named(std::string_view name, std::string value, std::string_view help, std::optional<std::string> Options::*slot,
             const char* empty = nullptr) {
  return {name, std::move(value), help, [slot, empty](Options& o, std::string_view v) -> Refusal {
            if (empty && v.empty()) return empty;
            o.*slot = std::string(v);
            return std::nullopt;
          }};
}

// A choice refused as "unknown WHAT "value" (a, b or c)".
template <class E>
Option OneOf(std::string_view name, std::span<const Choice<E>> choices, std::string_view help, E Options::*slot,
             std::string_view what) {
  return base::ChoiceOption<Options, E>(
      name, choices, help, [slot](Options& o, E value) { o.*slot = value; },
      [choices, what](std::string_view v) {
        return "unknown " + std::string(what) + " \"" + std::string(v) + "\" (" + base::Listed(choices) + ")";
      });
}

const base::OptionTable<Options>& Table() {
  static const base::OptionTable<Options> table({
      OneOf<Display>("--display", kDisplays, "where the screen is shown (terminal)", &Options::display, "display"),
      Named("--keys", "SCRIPT",
            "type these keys first; {Esc}, {Enter}, {F1}..{F10}, {Up},\n"
            "{Down}, {Left}, {Right}, {PgUp}, {PgDn}, {Home}, {End},\n"
            "{Tab}, {Backspace}, {Ins}, {Del}; {{} is a brace",
            &Options::keys),
      Named("--dump", "FILE", "write the screen as text when the run ends", &Options::dump,
            "--dump needs the name of a file"),
      Named("--png", "FILE", "write a picture of the screen when the run ends", &Options::png,
            "--png needs the name of a file"),
      {"--clock", "SECONDS",
       "fix the time of day (seconds since midnight); the time then\n"
       "stands still, and nothing waits on it",
       [](Options& o, std::string_view v) -> Refusal {
         o.clock = SecondsSinceMidnight(v);
         if (!o.clock) return "--clock needs seconds since midnight (0 to 86399, digits and a point only)";
         return std::nullopt;
       }},
      Named("--printer", "PATH", "send printer output to this file or device instead of lp", &Options::printer,
            "--printer needs the name of a file or device"),
      Named("--sound", "FILE.wav", "record everything the speaker plays", &Options::sound,
            "--sound needs the name of a WAV file"),
      OneOf<Colours>("--colours", kColours,
                     "the DOS colours as a VGA shows them (vga): in the\n"
                     "terminal's 256 or direct colours, else in its 16 colours\n"
                     "set to the VGA's for the run where it lets them be set;\n"
                     "or the terminal's own palette, left alone (terminal)",
                     &Options::colours, "colours"),
      OneOf<Pixels>("--pixels", kPixels,
                    "graphics screens as pictures in terminals\n"
                    "that take them: auto asks the terminal (not inside tmux\n"
                    "or screen, nor on the Linux console), kitty and sixel\n"
                    "name the protocol, off keeps the half blocks",
                    &Options::pixels, "pixels"),
      Named("--folder", "DIR", "keep the files in this folder instead (nothing is copied)", &Options::folder,
            "--folder needs the name of a folder"),
      base::FlagOption<Options>("--help", "show this text", &Options::help),
      base::FlagOption<Options>("--version", "show the version", &Options::version),
  });
  return table;
}
}  // namespace

const char* UsageText() {
  static const std::string text =
      "Usage: drawstat [OPTION]...\n"
      "Studies the drawings of the Texas \"6 of 50\" lotto. It runs in the current\n"
      "folder when that holds any of its installation files (WINNGNOS.TXT,\n"
      "PRETEST.TXT, ...), else in your own folder, $XDG_DATA_HOME/drawstat\n"
      "(~/.local/share/drawstat), which the first start makes and fills with them.\n"
      "\n" +
      Table().Usage(21) +
      "\n"
      "Exit status: 0 when the program ended, 1 when it ended on an error message or\n"
      "refused the display, 2 for options it cannot use, an output (dump, picture,\n"
      "sound) it cannot write, a folder it cannot make or a standard input or output\n"
      "that is not a terminal, 3 when a headless run's keys ran out. See drawstat(1).\n";
  return text.c_str();
}

std::variant<Options, std::string> ParseOptions(int argc, const char* const* argv) {
  const std::vector<std::string_view> args(argv + std::min(argc, 1), argv + std::max(argc, 1));
  Options o;
  for (size_t i = 0; i < args.size(); ++i) {
    if (!Table().Find(args[i])) return "unknown option \"" + std::string(args[i]) + "\"";
    if (Refusal refused = Table().Take(o, args, i)) return *refused;
  }
  return o;
}

}  // namespace front
