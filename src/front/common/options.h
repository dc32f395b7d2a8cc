#pragma once
// The options of the stand-in PC and its front end.

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

namespace front {

enum class Display : uint8_t { kTerminal, kHeadless, kWindow };
// As a VGA shows them (the palette set where it must be), or the terminal's own.
enum class Colours : uint8_t { kVga, kTerminal };
// Graphics modes in the terminal: ask it which pictures it takes, a protocol named, or the half blocks.
enum class Pixels : uint8_t { kAuto, kKitty, kSixel, kOff };

struct Options {
  Display display = Display::kTerminal;
  std::optional<std::string> keys;
  std::optional<std::string> dump;
  std::optional<std::string> png;
  std::optional<double> clock;
  std::optional<std::string> printer;
  std::optional<std::string> sound;
  std::optional<std::string> folder;  // the program's folder, in place of the one it would choose
  Colours colours = Colours::kVga;
  Pixels pixels = Pixels::kAuto;
  bool help = false;
  bool version = false;
};

std::variant<Options, std::string> ParseOptions(int argc, const char* const* argv);
const char* UsageText();

}  // namespace front
