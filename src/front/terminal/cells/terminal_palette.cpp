#include "front/terminal/cells/terminal_palette.h"

#include <cstdio>

#include "front/common/vga_colour.h"
#include "front/terminal/cells/colour_map.h"
#include "pc/video.h"

namespace front {

namespace {
constexpr int kEntries = 16;

std::string Format(const char* format, int entry, unsigned r, unsigned g, unsigned b) {
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, format, entry, r, g, b);
  return buffer;
}
}  // namespace

bool PaletteMatters(const TerminalProfile& profile) {
  return profile.vgaColours && !profile.directColour && profile.colours < 256;
}

bool AsksPalette(const TerminalProfile& profile, bool multiplexer) {
  return PaletteMatters(profile) && !multiplexer && !profile.linuxConsole;
}

PaletteForm ChoosePaletteForm(const TerminalProfile& profile, bool multiplexer, const TerminalPalette& answered) {
  if (!PaletteMatters(profile) || multiplexer) return PaletteForm::kNone;
  if (profile.linuxConsole) return PaletteForm::kLinuxConsole;
  for (const auto& entry : answered)
    if (entry) return PaletteForm::kOsc4;
  return PaletteForm::kNone;
}

std::string VgaPaletteText(PaletteForm form) {
  if (form == PaletteForm::kNone) return {};
  // One sequence an entry: a terminal that takes only the first pair of a
  // longer OSC 4 still takes them all.
  const char* format = form == PaletteForm::kOsc4 ? "\x1b]4;%d;rgb:%02x/%02x/%02x\x1b\\" : "\x1b]P%x%02x%02x%02x";
  std::string text;
  for (int entry = 0; entry < kEntries; ++entry) {
    const pc::Rgb c = pc::StandardColour(AnsiFromDos(entry));  // the swap of red and blue is its own inverse
    text += Format(format, entry, EightBit(c.r), EightBit(c.g), EightBit(c.b));
  }
  return text;
}

std::string PaletteBackText(PaletteForm form, const TerminalPalette& answered) {
  if (form == PaletteForm::kLinuxConsole) return "\x1b]R";
  if (form != PaletteForm::kOsc4) return {};
  std::string text;
  for (int entry = 0; entry < kEntries; ++entry) {
    if (const auto& c = answered[size_t(entry)])
      text += Format("\x1b]4;%d;rgb:%04x/%04x/%04x\x1b\\", entry, c->r, c->g, c->b);
    else
      text += "\x1b]104;" + std::to_string(entry) + "\x1b\\";
  }
  return text;
}

std::string PaletteNote(const TerminalProfile& profile, PaletteForm form, std::string_view term,
                        std::string_view better) {
  if (!PaletteMatters(profile) || form != PaletteForm::kNone) return {};
  const std::string type = "TERM=" + std::string(term);
  const std::string what = "this terminal (" + type + ") showed the DOS colours through its own palette; ";
  if (better.empty()) return what + "a terminal type of 256 colours shows them as a VGA does";
  return what + "TERM=" + std::string(better) + " shows them as a VGA does";
}

std::vector<std::string> TypesWith256Colours(std::string_view term) {
  std::string_view stem = term;
  for (std::string_view suffix : {"-16color", "-88color", "-8color", "-color"})
    if (stem.size() > suffix.size() && stem.substr(stem.size() - suffix.size()) == suffix) {
      stem.remove_suffix(suffix.size());
      break;
    }
  std::vector<std::string> types;
  if (!stem.empty()) types.push_back(std::string(stem) + "-256color");
  if (types.empty() || types[0] != "xterm-256color") types.push_back("xterm-256color");
  return types;
}

}  // namespace front
