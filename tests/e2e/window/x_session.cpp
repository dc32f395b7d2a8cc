#include "e2e/window/x_session.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <thread>

namespace e2e {

namespace {
bool OnPath(const std::string& tool) { return std::system(("command -v " + tool + " >/dev/null 2>&1").c_str()) == 0; }

std::string Run(const std::string& command) {
  std::string out;
  FILE* p = ::popen(command.c_str(), "r");
  if (!p) return out;
  char buffer[4096];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, p)) > 0;) out.append(buffer, n);
  ::pclose(p);
  return out;
}

// Counts the zero bits below the mask: 0xff0000 gives 16. The test for a zero mask keeps the loop
// from running forever.
int Shift(unsigned long mask) {
  int s = 0;
  while (mask && !(mask & 1)) mask >>= 1, ++s;
  return s;
}
}  // namespace

// Names the first tool not found. Openbox is left to WindowManager, since the tests without one
// can run in its absence.
std::string XServer::Missing() {
  for (const char* tool : {"Xvfb", "xdotool"})
    if (!OnPath(tool)) return std::string(tool) + " is not installed";
  return {};
}

// Lets Xvfb choose a free display itself and report the number through a pipe, so that servers
// running side by side do not collide.
XServer::XServer(int width, int height) {
  int fds[2];
  if (pipe(fds) != 0) {
    failure_ = "no pipe";
    return;
  }
  pid_ = fork();
  if (pid_ == 0) {
    close(fds[0]);
    const int null = open("/dev/null", O_RDWR);
    dup2(null, 0), dup2(null, 1), dup2(null, 2);
    const std::string fd = std::to_string(fds[1]);
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    // The write end stays open across the exec, as pipe() sets no close-on-exec flag. With
    // -noreset the server does not reset itself when its last client leaves, which happens often
    // here because connections are short.
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp", "-noreset",
           static_cast<char*>(nullptr));
    // _exit skips the exit handlers and the stdio buffers that the child copied from the test
    // process.
    _exit(127);
  }
  // While the parent held this end open, the death of Xvfb would not show as end of file, and the
  // loop below would sit out its timeout.
  close(fds[1]);
  // The server writes its display number once it accepts clients.
  std::string number;
  pollfd p{fds[0], POLLIN, 0};
  // The ten seconds apply to each byte, not to the whole number.
  while (poll(&p, 1, 10000) > 0) {
    char c;
    if (read(fds[0], &c, 1) != 1 || c == '\n') break;
    number += c;
  }
  close(fds[0]);
  if (number.empty()) {
    failure_ = "Xvfb did not start";
    return;
  }
  display_ = ":" + number;
}

XServer::~XServer() {
  // Also guards kill(): a pid of 0 would signal the whole process group, and -1, from a failed
  // fork, every process it may reach.
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  waitpid(pid_, nullptr, 0);
}

std::string XServer::Xdotool(const std::string& arguments) const {
  return Run("DISPLAY=" + display_ + " xdotool " + arguments + " 2>/dev/null");
}

// The anchors make the pattern match the whole title. xdotool prints one id per line, and stoul
// stops at the first newline, so the first match is taken.
std::optional<unsigned long> XServer::FindWindow(const std::string& name, std::chrono::seconds timeout) const {
  const auto until = std::chrono::steady_clock::now() + timeout;
  while (std::chrono::steady_clock::now() < until) {
    const std::string found = Xdotool("search --onlyvisible --name '^" + name + "$'");
    if (!found.empty()) return std::stoul(found);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return std::nullopt;
}

Shot XServer::Photograph(unsigned long window) const {
  Shot shot;
  Display* d = XOpenDisplay(display_.c_str());
  if (!d) return shot;
  XWindowAttributes a{};
  // XGetImage on a window that is not viewable is an X error, and Xlib's default handler ends the
  // process. Until the window is mapped the caller gets an empty Shot and can try again.
  if (XGetWindowAttributes(d, window, &a) && a.map_state == IsViewable) {
    if (XImage* image = XGetImage(d, window, 0, 0, unsigned(a.width), unsigned(a.height), AllPlanes, ZPixmap)) {
      shot.width = a.width, shot.height = a.height;
      shot.rgb.resize(size_t(a.width) * a.height * 3);
      // Taking the shifts from the masks leaves the channel order to the server: with a red mask
      // of 0xff0000, pixel 0x336699 gives red 0x33.
      const int rs = Shift(image->red_mask), gs = Shift(image->green_mask), bs = Shift(image->blue_mask);
      for (int y = 0; y < a.height; ++y) {
        for (int x = 0; x < a.width; ++x) {
          const unsigned long px = XGetPixel(image, x, y);
          uint8_t* to = &shot.rgb[(size_t(y) * a.width + x) * 3];
          to[0] = uint8_t((px & image->red_mask) >> rs);
          to[1] = uint8_t((px & image->green_mask) >> gs);
          to[2] = uint8_t((px & image->blue_mask) >> bs);
        }
      }
      XDestroyImage(image);
    }
  }
  XCloseDisplay(d);
  return shot;
}

// Sends the message a window manager sends for its close button straight to the window, so it
// works without a manager too.
void XServer::RequestClose(unsigned long window) const {
  Display* d = XOpenDisplay(display_.c_str());
  if (!d) return;
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = window;
  e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
  e.xclient.format = 32;
  e.xclient.data.l[0] = long(XInternAtom(d, "WM_DELETE_WINDOW", False));
  e.xclient.data.l[1] = CurrentTime;
  // With an empty event mask the event goes to the client that created the window, whatever input
  // it selected. It is only queued here; XCloseDisplay flushes it.
  XSendEvent(d, window, False, NoEventMask, &e);
  XCloseDisplay(d);
}

WindowManager::WindowManager(const XServer& server) {
  if (!OnPath("openbox")) {
    failure_ = "openbox is not installed";
    return;
  }
  pid_ = fork();
  if (pid_ == 0) {
    const int null = open("/dev/null", O_RDWR);
    dup2(null, 0), dup2(null, 1), dup2(null, 2);
    setenv("DISPLAY", server.display().c_str(), 1);
    execlp("openbox", "openbox", "--sm-disable", static_cast<char*>(nullptr));
    _exit(127);
  }
  // A window manager that runs says so on the root window (EWMH).
  Display* d = XOpenDisplay(server.display().c_str());
  if (!d) {
    failure_ = "cannot open the display";
    return;
  }
  const Atom check = XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", False);
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // Set in advance and cleared only when the property is seen, so a timeout and an early exit both
  // leave it standing.
  failure_ = "openbox did not start";
  while (std::chrono::steady_clock::now() < until && waitpid(pid_, nullptr, WNOHANG) == 0) {
    Atom type = None;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(d, DefaultRootWindow(d), check, 0, 1, False, AnyPropertyType, &type, &format, &items, &after,
                           &data) == Success &&
        data) {
      XFree(data);
      // A missing property also returns Success, so only the item count shows that it is there.
      if (items > 0) {
        failure_.clear();
        break;
      }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  XCloseDisplay(d);
}

WindowManager::~WindowManager() {
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  waitpid(pid_, nullptr, 0);
}

WindowProgram::WindowProgram(const std::string& display, const std::filesystem::path& directory,
                             const std::vector<std::string>& args) {
  pid_ = fork();
  if (pid_ == 0) {
    if (chdir(directory.c_str()) != 0) _exit(126);
    const int log = open("drawstat.log", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int null = open("/dev/null", O_RDONLY);
    dup2(null, 0), dup2(log, 1), dup2(log, 2);
    setenv("DISPLAY", display.c_str(), 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::vector<char*> argv{const_cast<char*>(DRAWSTAT_BINARY)};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(DRAWSTAT_BINARY, argv.data());
    _exit(127);
  }
}

WindowProgram::~WindowProgram() {
  // Once WaitForExit has reaped the child, its pid may belong to another process and must not be
  // signalled.
  if (pid_ <= 0 || ended_) return;
  kill(pid_, SIGKILL);
  waitpid(pid_, nullptr, 0);
}

// Gives the exit code, -1 if a signal ended the program, or nullopt if it still runs at the
// deadline; in that last case the destructor kills it.
std::optional<int> WindowProgram::WaitForExit(std::chrono::seconds timeout) {
  const auto until = std::chrono::steady_clock::now() + timeout;
  while (std::chrono::steady_clock::now() < until) {
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      ended_ = true;
      return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return std::nullopt;
}

}  // namespace e2e
