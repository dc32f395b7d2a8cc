#pragma once
// The built program in a tmux pane of its own server (own -L socket), for
// tests of the terminal front end.

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace e2e {

// A captured pane cell: its character (UTF-8), its colours (-1: default;
// 0..255 a palette index; kRgb | 0xRRGGBB) and whether it was sent in the
// line-drawing set (its character is then the VT100 letter).
struct StyledCell {
  static constexpr int kRgb = 1 << 24;
  std::string text;
  int fg = -1, bg = -1;
  bool lineDrawing = false;
};
using StyledScreen = std::vector<std::vector<StyledCell>>;
// Reads `capture-pane -p -e` output: SGR colour codes tracked, other escapes skipped.
StyledScreen ParseCapture(const std::string& capture);

// How drawstat is started in the pane.
struct TmuxOptions {
  int columns = 80, rows = 25;
  std::string term = "tmux-256color";
  std::string locale = "C.UTF-8";  // LC_ALL
  std::string colorterm;           // COLORTERM, unset when empty
  std::string arguments;           // for drawstat, as a shell would take them
  // The pane's command instead of drawstat in its wrapper, when not empty
  // (the files below are then not written).
  std::string command;
  // A command the wrapper runs in, inside the pane (GNU screen), when not empty.
  std::string within;
};

class TmuxSession {
 public:
  static bool Available();

  // Starts drawstat in `directory` inside a wrapper shell that records
  // `stty -g` before (stty.before), while stopped (stty.stopped) and after
  // (stty.after) the run, its exit status (status) and its process id
  // (drawstat.pid), then keeps the pane open.
  explicit TmuxSession(const std::filesystem::path& directory, const TmuxOptions& options = {});
  ~TmuxSession();
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  std::string Tmux(const std::string& arguments) const;  // output of one tmux command
  std::string Capture(bool escapes = false) const;
  std::vector<std::string> Lines() const;
  void SendKeys(const std::string& arguments) const { Tmux("send-keys -t drawstat " + arguments); }
  void SendBytes(const std::string& bytes) const;   // exactly these bytes
  int Pid() const;                                  // drawstat's process id, 0 before it runs
  std::string Tty() const;                          // the pane's terminal device
  std::string Read(const std::string& name) const;  // a file the wrapper wrote, "" if none yet

  // Polls `done` until it holds or `timeout` passes; true when it held.
  static bool WaitFor(const std::function<bool()>& done,
                      std::chrono::milliseconds timeout = std::chrono::milliseconds(5000));
  bool WaitForText(int row, int col, const std::string& text) const;  // 1-based row and column
  bool WaitForTextAnywhere(const std::string& text) const;
  // The cursor as tmux has it: "x y flag" (0-based; flag 1 when shown).
  std::string Cursor() const;
  bool WaitForExit() const;
  // The server's socket, which the session removes when it ends.
  const std::filesystem::path& SocketPath() const { return socketPath_; }

 private:
  std::filesystem::path directory_;
  std::string socket_;
  std::filesystem::path socketPath_;
};

}  // namespace e2e
