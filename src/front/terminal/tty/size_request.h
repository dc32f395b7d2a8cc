#pragma once
// Asking the terminal for a size: xterm's window operation CSI 8 ; rows ;
// columns t resizes the text area. Many terminals take it; xterm only with
// allowWindowOps (off by default); a tiling window manager, tmux or screen
// may keep the size. The answer, if any, is a change of size (SIGWINCH).

#include <string>
#include <string_view>

namespace front {

// The request for a text area of `rows` x `columns`.
std::string SizeRequest(int rows, int columns);

// What to send at start-up to a terminal of `rows` x `columns`: a request for
// 25 rows at its width when it has fewer and at least 80 columns, except
// inside tmux or screen (`multiplexer`); else nothing. A terminal of 25 rows
// or more is never resized.
std::string GrowRequest(int rows, int columns, bool multiplexer);

// Whether a terminal that took the request shows its rows: the rows the
// kernel now has (`rowsAfter`) must fit the pixels of its text area, where a
// cell's height is known (`cellHeight`, CSI 16 t), else the pixels must have
// grown with them. Konsole takes 25 rows into its pty and keeps its window
// of 24 (and its pixels): the first row then hides above the window. Where
// the kernel knows no pixels, nothing says otherwise.
bool ShowsRows(int pixelsBefore, int rowsAfter, int pixelsAfter, int cellHeight);

// Whether the program runs inside tmux or screen, from its environment
// ($TMUX, $STY) or its terminal type (screen*, tmux*).
bool InsideMultiplexer(const char* tmux, const char* sty, std::string_view term);
// Which: "tmux", "screen", or empty outside both.
std::string_view Multiplexer(const char* tmux, const char* sty, std::string_view term);

}  // namespace front
