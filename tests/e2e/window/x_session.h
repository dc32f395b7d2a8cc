#pragma once
// A virtual X server (Xvfb) of the test's own, and the built program in a
// window on it, looked at and driven as a person would: xdotool types, the
// window is photographed, the window manager's close request is sent.

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace e2e {

struct Shot {
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;
};

class XServer {
 public:
  // Empty when the server or xdotool is not installed, else why it cannot start.
  static std::string Missing();
  XServer(int width, int height);  // started(): whether it runs
  ~XServer();
  XServer(const XServer&) = delete;
  XServer& operator=(const XServer&) = delete;
  bool started() const { return !display_.empty(); }
  const std::string& display() const { return display_; }
  const std::string& failure() const { return failure_; }

  // Output of an xdotool command on this server.
  std::string Xdotool(const std::string& arguments) const;
  // The window of that name, once it is shown (waits up to `timeout`).
  std::optional<unsigned long> FindWindow(const std::string& name, std::chrono::seconds timeout) const;
  Shot Photograph(unsigned long window) const;
  // What a window manager sends when its close button is pressed.
  void RequestClose(unsigned long window) const;

 private:
  pid_t pid_ = 0;
  std::string display_, failure_;
};

// A window manager (openbox) on the server, for as long as this lives.
class WindowManager {
 public:
  explicit WindowManager(const XServer& server);  // started(): whether it manages the screen
  ~WindowManager();
  WindowManager(const WindowManager&) = delete;
  WindowManager& operator=(const WindowManager&) = delete;
  bool started() const { return failure_.empty(); }
  const std::string& failure() const { return failure_; }

 private:
  pid_t pid_ = 0;
  std::string failure_;
};

// The built program, started in `directory` on the server's display (or another).
class WindowProgram {
 public:
  WindowProgram(const XServer& server, const std::filesystem::path& directory, const std::vector<std::string>& args)
      : WindowProgram(server.display(), directory, args) {}
  WindowProgram(const std::string& display, const std::filesystem::path& directory,
                const std::vector<std::string>& args);
  ~WindowProgram();
  WindowProgram(const WindowProgram&) = delete;
  WindowProgram& operator=(const WindowProgram&) = delete;
  pid_t pid() const { return pid_; }
  // Its exit status once it has ended within `timeout`, -1 if it was killed
  // by a signal, nothing if it still runs.
  std::optional<int> WaitForExit(std::chrono::seconds timeout);

 private:
  pid_t pid_ = 0;
  bool ended_ = false;
};

}  // namespace e2e
