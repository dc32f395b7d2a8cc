#include "e2e/tmux_session.h"

#include <unistd.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>

namespace e2e {

namespace {
// A pipe that cannot be opened gives the same empty string as a command that prints nothing, and
// the exit status is dropped, so callers can judge by the text alone.
std::string Output(const std::string& command) {
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    std::array<char, 4096> buffer;
    size_t n;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) out.append(buffer.data(), n);
    pclose(pipe);
  }
  return out;
}

// A quote inside the text closes the string, adds an escaped quote and opens it again: it's
// becomes 'it'\''s'.
std::string Quote(const std::string& text) {
  std::string out = "'";
  for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

// Changes only the colours the codes name, so fg and bg must carry over from one sequence to the
// next. Code 97 gives 97 - 90 + 8 = 15; codes without a branch, such as bold, change nothing.
void Apply(const std::vector<int>& codes, int& fg, int& bg) {
  for (size_t i = 0; i < codes.size(); ++i) {
    const int c = codes[i];
    if (c == 0)
      fg = bg = -1;
    else if (c >= 30 && c <= 37)
      fg = c - 30;
    else if (c >= 90 && c <= 97)
      fg = c - 90 + 8;
    else if (c >= 40 && c <= 47)
      bg = c - 40;
    else if (c >= 100 && c <= 107)
      bg = c - 100 + 8;
    else if (c == 39)
      fg = -1;
    else if (c == 49)
      bg = -1;
    else if ((c == 38 || c == 48) && i + 2 < codes.size() && codes[i + 1] == 5) {
      (c == 38 ? fg : bg) = codes[i + 2];
      // Steps over the operands, which would otherwise be read as codes: in 38;5;31 the 31 is a
      // palette index, not a red foreground.
      i += 2;
    } else if ((c == 38 || c == 48) && i + 4 < codes.size() && codes[i + 1] == 2) {
      (c == 38 ? fg : bg) = StyledCell::kRgb | codes[i + 2] << 16 | codes[i + 3] << 8 | codes[i + 4];
      i += 4;
    }
  }
}
}  // namespace

// Starts with one row and adds one per newline, so a capture ending in a newline has an empty last
// row. Colours and the line-drawing state run on across rows.
StyledScreen ParseCapture(const std::string& capture) {
  StyledScreen screen(1);
  int fg = -1, bg = -1;
  bool lineDrawing = false;
  for (size_t i = 0; i < capture.size();) {
    const auto c = static_cast<unsigned char>(capture[i]);
    if (c == 0x0e || c == 0x0f) {  // shift out to the line-drawing set, and back
      lineDrawing = c == 0x0e;
      ++i;
    } else if (c == '\n') {
      screen.emplace_back();
      ++i;
    } else if (c == 0x1b && i + 1 < capture.size() && capture[i + 1] == '[') {
      size_t j = i + 2;
      // The leading 0 gives the digits a number to build on and makes an omitted parameter count
      // as 0: "1;;31" reads as 1, 0, 31, and a bare ESC[m resets the colours.
      std::vector<int> codes{0};
      bool any = false;
      for (; j < capture.size() && !(capture[j] >= 0x40 && capture[j] <= 0x7e); ++j) {
        if (capture[j] == ';' || capture[j] == ':')
          codes.push_back(0);
        else if (capture[j] >= '0' && capture[j] <= '9')
          codes.back() = codes.back() * 10 + (capture[j] - '0'), any = true;
      }
      if (j < capture.size() && capture[j] == 'm') Apply(any || codes.size() > 1 ? codes : std::vector<int>{0}, fg, bg);
      // For a sequence cut off by the end of the capture, j is the size, so i passes it and the
      // loop ends.
      i = j + 1;
    } else if (c == 0x1b) {
      i += 2;
    } else {
      // The lead byte tells the length: 0xE2, which starts the box-drawing characters, gives 3.
      size_t length = c < 0x80 ? 1 : c < 0xe0 ? 2 : c < 0xf0 ? 3 : 4;
      screen.back().push_back({capture.substr(i, length), fg, bg, lineDrawing});
      i += length;
    }
  }
  return screen;
}

bool TmuxSession::Available() { return std::system("tmux -V >/dev/null 2>&1") == 0; }

TmuxSession::TmuxSession(const std::filesystem::path& directory, const TmuxOptions& options) : directory_(directory) {
  static int serial = 0;
  socket_ = "drawstat-e2e-" + std::to_string(getpid()) + "-" + std::to_string(++serial);
  // Job control on (set -m), so that drawstat runs as a job of its own that
  // Ctrl-Z can stop; the wrapper records the modes while it is stopped and
  // brings it back with fg once the test writes "resume". The wrapper itself
  // shrugs Ctrl-C off (a caught signal is reset to the default in drawstat).
  std::ofstream(directory / "run.sh") << "set -m\n"
                                         "trap : INT\n"
                                         "stty -g > stty.before\n"
                                         "sh -c 'echo $$ > drawstat.pid; exec \"$0\" \"$@\"' "
                                      << Quote(DRAWSTAT_BINARY) << " " << options.arguments
                                      << "\n"
                                         "status=$?\n"
                                         "while [ $status = 148 ]; do\n"
                                         "  stty -g > stty.stopped\n"
                                         "  while [ ! -e resume ]; do sleep 0.02; done\n"
                                         "  rm resume\n"
                                         "  fg > /dev/null\n"
                                         "  status=$?\n"
                                         "done\n"
                                         "echo $status > status.part && mv status.part status\n"
                                         "stty -g > stty.after\n"
                                         "exec sleep 600\n";
  std::string environment = "env -u COLORTERM TERM=" + options.term + " LC_ALL=" + options.locale;
  if (!options.colorterm.empty()) environment += " COLORTERM=" + options.colorterm;
  Tmux(
      "-f /dev/null new-session -d -s drawstat -x " + std::to_string(options.columns) + " -y " +
      std::to_string(options.rows) + " -c " + Quote(directory.string()) + " " +
      Quote(options.command.empty() ? environment + " ESCDELAY=25 " + options.within + " sh run.sh" : options.command));
  std::string path = Tmux("display -p -t drawstat '#{socket_path}'");
  if (!path.empty() && path.back() == '\n') path.pop_back();
  socketPath_ = path;
}

// The server leaves its socket behind when it is killed.
TmuxSession::~TmuxSession() {
  Tmux("kill-server");
  std::error_code ignored;
  if (!socketPath_.empty()) std::filesystem::remove(socketPath_, ignored);
}

// The arguments pass through a shell, so callers quote what it would interpret: an unquoted # at
// the start of a word, as in the #{...} formats, would begin a comment.
std::string TmuxSession::Tmux(const std::string& arguments) const {
  return Output("tmux -L " + socket_ + " " + arguments + " 2>/dev/null");
}

std::string TmuxSession::Capture(bool escapes) const {
  return Tmux(std::string("capture-pane -p ") + (escapes ? "-e " : "") + "-t drawstat");
}

std::vector<std::string> TmuxSession::Lines() const {
  std::vector<std::string> lines;
  std::istringstream in(Capture());
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Sends each byte as two hex digits, so that tmux looks up no key names: ESC [ A becomes " 1b 5b
// 41". The unsigned loop variable keeps bytes above 0x7f from being sign-extended past two digits.
void TmuxSession::SendBytes(const std::string& bytes) const {
  std::string hex;
  char buffer[4];
  for (unsigned char c : bytes) std::snprintf(buffer, sizeof buffer, " %02x", c), hex += buffer;
  SendKeys("-H" + hex);
}

// Without its newline the number may be half written, so it still counts as 0.
int TmuxSession::Pid() const {
  const std::string text = Read("drawstat.pid");
  return text.empty() || text.back() != '\n' ? 0 : std::stoi(text);
}

std::string TmuxSession::Tty() const {
  std::string tty = Tmux("display -p -t drawstat '#{pane_tty}'");
  if (!tty.empty() && tty.back() == '\n') tty.pop_back();
  return tty;
}

std::string TmuxSession::Read(const std::string& name) const {
  std::ifstream in(directory_ / name);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The condition is tested before the clock, so it runs at least once, and once more after the
// sleep that crosses the deadline.
bool TmuxSession::WaitFor(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
  const auto end = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    if (done()) return true;
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

bool TmuxSession::WaitForText(int row, int col, const std::string& text) const {
  return WaitFor([&] {
    const std::vector<std::string> lines = Lines();
    if (int(lines.size()) < row) return false;
    // Columns count characters, not bytes: box drawing takes several bytes.
    const std::string& line = lines[row - 1];
    // A byte offset, moved past col - 1 characters by skipping continuation bytes (10xxxxxx): two
    // box-drawing characters before column 3 put it at 6. On a shorter line it stops at the end,
    // where a non-empty text does not match.
    size_t at = 0;
    for (int c = 1; c < col && at < line.size(); ++c)
      for (++at; at < line.size() && (static_cast<unsigned char>(line[at]) & 0xC0) == 0x80;) ++at;
    return line.compare(at, text.size(), text) == 0;
  });
}

bool TmuxSession::WaitForTextAnywhere(const std::string& text) const {
  return WaitFor([&] { return Capture().find(text) != std::string::npos; });
}

std::string TmuxSession::Cursor() const {
  std::string out = Tmux("display -p -t drawstat '#{cursor_x} #{cursor_y} #{cursor_flag}'");
  if (!out.empty() && out.back() == '\n') out.pop_back();
  return out;
}

// The wrapper writes stty.after last, and its newline shows that it is complete, so a test may
// read both files once this returns true.
bool TmuxSession::WaitForExit() const {
  return WaitFor([&] {
    const std::string after = Read("stty.after");
    return !Read("status").empty() && !after.empty() && after.back() == '\n';
  });
}

}  // namespace e2e
