/*
 * Runs drawstat in an xterm by way of a small shell script and lets a test follow it on two
 * routes. The window's id leads to photographs and keys through the XServer, while files in the
 * temporary folder give drawstat's process id, exit status and error output. The constructor may
 * end without a window, so started() must hold before a test photographs or types: both use the id
 * unchecked.
 */
#include "e2e/xterm/xterm_window.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <thread>

namespace e2e {

using namespace std::chrono_literals;

std::string XtermMissing() {
  return std::system("command -v xterm >/dev/null 2>&1") == 0 ? "" : "xterm is not installed";
}

Xterm::Xterm(const XServer& x, const std::string& title, const std::string& arguments, const XtermOptions& options)
    : x_(x) {
  dir_.Install();
  if (options.withLogo) dir_.Install({"DrawLogo.BMP"});
  // drawstat in a shell of its own, whose process id it keeps.
  std::ofstream(dir_.path() / "run.sh") << "cd '" << dir_.path().string() << "'\n"
                                        << "sh -c 'echo $$ >drawstat.pid; exec \"$0\" --clock=3600 " << arguments
                                        << " 2>drawstat.log' '" DRAWSTAT_BINARY "'\n"
                                        << "echo $? >status\n"
                                        << (options.after.empty() ? "" : options.after + "\nexec sleep 3600\n");
  std::vector<std::string> argv = {"xterm", "-tn", options.term, "-fn", "10x20", "-geometry", "80x25", "-T", title};
  argv.insert(argv.end(), options.xtermArguments.begin(), options.xtermArguments.end());
  // -e has to come after the caller's options, because xterm takes the rest of its command line as
  // the command to run.
  for (const char* a : {"-e", "sh"}) argv.emplace_back(a);
  argv.push_back((dir_.path() / "run.sh").string());
  pid_ = fork();
  if (pid_ == 0) {
    const int null = open("/dev/null", O_RDWR);
    dup2(null, 0), dup2(null, 1), dup2(null, 2);
    setenv("DISPLAY", x.display().c_str(), 1);
    std::vector<char*> args;
    for (std::string& a : argv) args.push_back(a.data());
    args.push_back(nullptr);
    execvp("xterm", args.data());
    // Reached when exec failed: _exit ends the child without running the test's exit handlers or
    // flushing its copied buffers.
    _exit(127);
  }
  window_ = x.FindWindow(title, 20s);
}

Xterm::~Xterm() {
  // A failed fork leaves -1 here, and kill(-1) would signal every process the user may signal.
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  waitpid(pid_, nullptr, 0);
}

// 80 * 10 + 2 * 2 = 804 pixels.
bool Xterm::hasFont() const { return Photograph().width == 80 * kCellWidth + 2 * kBorder; }

testing_support::Canvas Xterm::Photograph() const {
  const Shot shot = x_.Photograph(*window_);
  testing_support::Canvas c;
  c.width = shot.width, c.height = shot.height;
  for (size_t i = 0; i + 2 < shot.rgb.size(); i += 3)
    c.pixels.push_back({shot.rgb[i], shot.rgb[i + 1], shot.rgb[i + 2]});
  return c;
}

void Xterm::Keys(const std::string& keys) const {
  x_.Xdotool("windowfocus --sync " + std::to_string(*window_));
  x_.Xdotool("key --delay 100 " + keys);
}

// Also returns when time runs out, so callers test the result again. An empty photograph is not
// handed to `done`, which may therefore read pixels.
testing_support::Canvas Xterm::WaitFor(const std::function<bool(const testing_support::Canvas&)>& done) const {
  testing_support::Canvas shot;
  for (auto until = std::chrono::steady_clock::now() + 20s; std::chrono::steady_clock::now() < until;) {
    shot = Photograph();
    if (!shot.pixels.empty() && done(shot)) break;
    std::this_thread::sleep_for(100ms);
  }
  return shot;
}

pid_t Xterm::program() const { return pid_t(std::atoi(dir_.Read("drawstat.pid").c_str())); }

std::optional<int> Xterm::WaitForExit(std::chrono::seconds timeout) const {
  for (auto until = std::chrono::steady_clock::now() + timeout; std::chrono::steady_clock::now() < until;) {
    // The shell creates the file before echo fills it, so empty means not ended yet. A death by
    // signal reads as 128 plus its number: SIGTERM, 15, gives 143.
    if (const std::string status = dir_.Read("status"); !status.empty()) return std::atoi(status.c_str());
    std::this_thread::sleep_for(50ms);
  }
  return std::nullopt;
}

}  // namespace e2e
