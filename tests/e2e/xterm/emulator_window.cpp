#include "e2e/xterm/emulator_window.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <thread>
#include <vector>

namespace e2e {

using namespace std::chrono_literals;

namespace {
const char* Command(Emulator emulator) {
  switch (emulator) {
    case Emulator::kKitty: return "kitty";
    case Emulator::kKonsole: return "konsole";
    case Emulator::kMlterm: return "mlterm";
  }
  return "";
}
}  // namespace

std::string EmulatorMissing(Emulator emulator) {
  const std::string name = Command(emulator);
  return std::system(("command -v " + name + " >/dev/null 2>&1").c_str()) == 0 ? "" : name + " is not installed";
}

EmulatorWindow::EmulatorWindow(const XServer& x, Emulator emulator, const std::string& arguments, bool withLogo)
    : x_(x) {
  dir_.Install();
  if (withLogo) dir_.Install({"DrawLogo.BMP"});
  const std::string dir = dir_.path().string();
  // The size is read a moment after the stop and the end, once the
  // terminal has taken what the program sent on its way out.
  std::ofstream(dir_.path() / "run.sh") << "set -m\ncd '" << dir << "'\n"
                                        << "sh -c 'echo $$ >drawstat.pid; exec \"$0\" --clock=3600 " << arguments
                                        << " 2>drawstat.log' '" DRAWSTAT_BINARY "'\n"
                                        << "status=$?\n"
                                           "while [ $status = 148 ]; do\n"
                                           "  sleep 0.5; stty size > stopped.part && mv stopped.part stopped\n"
                                           "  fg >/dev/null; status=$?\n"
                                           "done\n"
                                           "sleep 0.5; stty size > after\n"
                                           "echo $status > status.part && mv status.part status\n"
                                           "exec sleep 3600\n";
  // Each at 80x24 and otherwise as it comes, with a home of its own.
  std::vector<std::string> argv;
  const std::string script = dir + "/run.sh";
  switch (emulator) {
    case Emulator::kKitty:
      argv = {"kitty",
              "--config",
              "NONE",
              "-o",
              "remember_window_size=no",
              "-o",
              "initial_window_width=80c",
              "-o",
              "initial_window_height=24c",
              "-o",
              "cursor_blink_interval=0",
              "bash",
              script};
      break;
    case Emulator::kKonsole: {
      std::filesystem::create_directories(dir_.path() / "home/.local/share/konsole");
      std::ofstream(dir_.path() / "home/.local/share/konsole/drawstat.profile")
          << "[General]\nName=drawstat\nTerminalColumns=80\nTerminalRows=24\n";
      argv = {"konsole", "--nofork", "--separate", "--profile", "drawstat", "-e", "bash", script};
      break;
    }
    case Emulator::kMlterm: argv = {"mlterm", "-g", "80x24", "-e", "bash", script}; break;
  }
  pid_ = fork();
  if (pid_ == 0) {
    const int null = open("/dev/null", O_RDWR);
    dup2(null, 0), dup2(null, 1), dup2(null, 2);
    setenv("DISPLAY", x.display().c_str(), 1);
    const std::string home = dir + "/home";
    std::filesystem::create_directories(home);
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home + "/.config").c_str(), 1);
    setenv("XDG_DATA_HOME", (home + "/.local/share").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", home.c_str(), 1);
    unsetenv("TMUX"), unsetenv("STY");
    std::vector<char*> args;
    for (std::string& a : argv) args.push_back(a.data());
    args.push_back(nullptr);
    execvp(args[0], args.data());
    _exit(127);
  }
  for (auto until = std::chrono::steady_clock::now() + 30s; std::chrono::steady_clock::now() < until;) {
    const std::string found = x.Xdotool("search --onlyvisible --pid " + std::to_string(pid_));
    if (!found.empty() && program() > 0) {
      window_ = std::stoul(found);
      break;
    }
    std::this_thread::sleep_for(100ms);
  }
}

EmulatorWindow::~EmulatorWindow() {
  if (const pid_t p = program(); p > 0) kill(p, SIGKILL);
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  waitpid(pid_, nullptr, 0);
}

testing_support::Canvas EmulatorWindow::Photograph() const {
  testing_support::Canvas c;
  if (!window_) return c;
  const Shot shot = x_.Photograph(*window_);
  c.width = shot.width, c.height = shot.height;
  for (size_t i = 0; i + 2 < shot.rgb.size(); i += 3)
    c.pixels.push_back({shot.rgb[i], shot.rgb[i + 1], shot.rgb[i + 2]});
  return c;
}

testing_support::Canvas EmulatorWindow::Steady(std::chrono::milliseconds settle) const {
  testing_support::Canvas last = Photograph();
  for (auto until = std::chrono::steady_clock::now() + 20s; std::chrono::steady_clock::now() < until;) {
    std::this_thread::sleep_for(settle);
    testing_support::Canvas shot = Photograph();
    const bool blank = shot.pixels.empty() || std::all_of(shot.pixels.begin(), shot.pixels.end(),
                                                          [&](const auto& p) { return p == shot.pixels[0]; });
    if (!blank && shot.pixels == last.pixels) return shot;
    last = std::move(shot);
  }
  return last;
}

void EmulatorWindow::Keys(const std::string& keys) const {
  if (!window_) return;
  x_.Xdotool("windowfocus --sync " + std::to_string(*window_));
  x_.Xdotool("key --delay 100 " + keys);
}

pid_t EmulatorWindow::program() const { return pid_t(std::atoi(dir_.Read("drawstat.pid").c_str())); }

std::pair<int, int> EmulatorWindow::Size() const {
  const pid_t p = program();
  if (p <= 0) return {0, 0};
  const int fd = open(("/proc/" + std::to_string(p) + "/fd/0").c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return {0, 0};
  struct winsize ws {};
  const bool known = ioctl(fd, TIOCGWINSZ, &ws) == 0;
  close(fd);
  return known ? std::pair{int(ws.ws_row), int(ws.ws_col)} : std::pair{0, 0};
}

std::optional<int> EmulatorWindow::WaitForExit(std::chrono::seconds timeout) const {
  for (auto until = std::chrono::steady_clock::now() + timeout; std::chrono::steady_clock::now() < until;) {
    if (const std::string status = dir_.Read("status"); !status.empty()) return std::atoi(status.c_str());
    std::this_thread::sleep_for(50ms);
  }
  return std::nullopt;
}

}  // namespace e2e
