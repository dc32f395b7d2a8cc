#pragma once
// The options of the stand-in PC and its front end.

#include <optional>
#include <string>
#include <variant>

namespace front {

struct Options {
  std::string display = "terminal";
  std::optional<std::string> keys;
  std::optional<std::string> dump;
  std::optional<std::string> png;
  std::optional<double> clock;
  std::optional<std::string> printer;
  std::optional<std::string> sound;
  std::optional<std::string> folder;  // the program's folder, in place of the one it would choose
  std::string colours = "vga";        // as a VGA shows them (the palette set where it must be), or "terminal": its own
  std::string pixels = "auto";        // graphics modes in the terminal: "auto" (ask it), "kitty", "sixel" or "off"
  bool help = false;
  bool version = false;
};

std::variant<Options, std::string> ParseOptions(int argc, const char* const* argv);
const char* UsageText();

}  // namespace front
