#pragma once
// The terminal's own 16 colours set to the VGA's for the run, on terminals
// of 8 or 16 colours, where the DOS colours would otherwise show through
// whatever palette the terminal has (brown as xterm's olive #CDCD00, under
// yellow). A terminal that answers an OSC 4 query of its entries is set
// with OSC 4 and given back the colours it answered (the others reset with
// OSC 104); the Linux console, which is never asked, has its own form and
// reset. Pure: the sequences are strings, sent by the front end.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "front/terminal/cells/terminal_profile.h"
#include "front/terminal/input/terminal_replies.h"

namespace front {

enum class PaletteForm : uint8_t {
  kNone,          // left alone
  kOsc4,          // OSC 4 ; entry ; rgb:RR/GG/BB, given back entry by entry
  kLinuxConsole,  // ESC ] P n RRGGBB, given back with ESC ] R
};

// Whether the terminal's palette decides how the DOS colours look: VGA
// colours chosen (--colours=vga) on a terminal of 8 or 16 colours that
// takes no direct colour. With 256 colours they go to the cube instead.
bool PaletteMatters(const TerminalProfile& profile);

// Whether the 16 entries are asked for at start-up: where the palette
// matters, but not inside tmux or screen (`multiplexer`), whose palette is
// their own, nor on the Linux console, which would print the query.
bool AsksPalette(const TerminalProfile& profile, bool multiplexer);

// How the palette is set: on the Linux console (outside a multiplexer) in
// its own form; with OSC 4 where the terminal told the colour of any entry;
// else not at all.
PaletteForm ChoosePaletteForm(const TerminalProfile& profile, bool multiplexer, const TerminalPalette& answered);

// The VGA's 16 colours as the terminal's entries, in the ANSI order
// (entry 3 is brown, DOS 6).
std::string VgaPaletteText(PaletteForm form);

// The palette as it was: each entry the terminal answered for in the colour
// it said, the others reset to the terminal's default; the Linux console's
// palette reset.
std::string PaletteBackText(PaletteForm form, const TerminalPalette& answered);

// The line for standard error at the end of a run whose DOS colours showed
// through the terminal's own palette: which TERM shows them as a VGA does
// (`better`, a 256-colour type known here). Empty where the palette did not
// matter (also inside tmux and screen, which take 256 colours whatever TERM
// says) or was set.
std::string PaletteNote(const TerminalProfile& profile, PaletteForm form, std::string_view term,
                        std::string_view better);

// The terminal types of 256 colours to suggest for `term`, best first: its
// own kind's (rxvt-16color -> rxvt-256color), then xterm-256color.
std::vector<std::string> TypesWith256Colours(std::string_view term);

}  // namespace front
