#pragma once
// Whether graphics modes go to the terminal as pictures, and by which
// protocol: chosen by --pixels, or found out by asking the terminal (never
// from the name in TERM alone; terminal_queries.h). Inside tmux or screen,
// which pass neither protocol on by default, and on the Linux console, which
// shows neither (and would print the query), nothing is asked and the half
// blocks stay.

#include "front/common/options.h"
#include "front/terminal/input/terminal_replies.h"

namespace front {

enum class PictureProtocol : uint8_t { kNone, kKitty, kSixel };

struct CellPixels {
  int width = 0, height = 0;
  bool known() const { return width > 0 && height > 0; }
  constexpr bool operator==(const CellPixels&) const = default;
};

// Whether the terminal is asked about pictures at start-up: with
// --pixels=auto, outside tmux and screen (`multiplexer`), and not on the
// Linux console.
bool AsksTerminal(Pixels pixels, bool multiplexer, bool linuxConsole);

// The protocol for --pixels (auto, kitty, sixel or off) and what the
// terminal answered: kitty where it takes both, sixel only where this build
// has an encoder for it.
PictureProtocol ChooseProtocol(Pixels pixels, const TerminalReplies& replies, bool sixelBuilt);

// A cell's size in pixels: from the kernel's window size when it has one
// (it follows resizes), else from the terminal's answers; unknown otherwise.
CellPixels CellSize(int rows, int columns, int widthPixels, int heightPixels, const TerminalReplies& replies);

}  // namespace front
