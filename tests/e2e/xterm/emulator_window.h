#pragma once
// The built program in a terminal emulator other than xterm (kitty, Konsole,
// mlterm) of 80x24 cells, as it comes, on a virtual X server, in a folder of
// its own: typed into, photographed, and its terminal's size read as the
// shell sees it. drawstat runs under a shell with job control, which records
// the size while it is stopped (stopped) and after it has ended (after),
// then its exit status (status).

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>

#include "e2e/window/x_session.h"
#include "support/picture_replay.h"
#include "support/temp_dir.h"

namespace e2e {

enum class Emulator { kKitty, kKonsole, kMlterm };

// Empty when the emulator is installed, else why the test cannot run.
std::string EmulatorMissing(Emulator emulator);

class EmulatorWindow {
 public:
  // drawstat with `arguments` (for a shell) and a fixed clock.
  EmulatorWindow(const XServer& x, Emulator emulator, const std::string& arguments, bool withLogo = false);
  ~EmulatorWindow();
  EmulatorWindow(const EmulatorWindow&) = delete;
  EmulatorWindow& operator=(const EmulatorWindow&) = delete;

  // Whether the window came and drawstat runs in it.
  bool started() const { return window_.has_value() && program() > 0; }
  testing_support::Canvas Photograph() const;
  // Photographs until two in a row, `settle` apart, are the same and not
  // blank (at most 20 s); the last one.
  testing_support::Canvas Steady(std::chrono::milliseconds settle = std::chrono::milliseconds(400)) const;
  void Keys(const std::string& keys) const;  // xdotool key names

  pid_t program() const;  // drawstat's process id, 0 before it runs
  // The rows and columns of drawstat's terminal now (0, 0 once it has gone).
  std::pair<int, int> Size() const;
  // A file the shell wrote ("rows columns" for stopped and after), "" until then.
  std::string Read(const std::string& name) const { return dir_.Read(name); }
  std::optional<int> WaitForExit(std::chrono::seconds timeout) const;

 private:
  const XServer& x_;
  testing_support::TempDir dir_;
  pid_t pid_ = 0;
  std::optional<unsigned long> window_;
};

}  // namespace e2e
