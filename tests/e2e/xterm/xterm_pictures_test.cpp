// The terminal's pictures in a real xterm (as a VT340, which takes sixel) on
// a virtual X server: the window photographed and held against --png of the
// same screens, and a text screen after a picture against the same text
// screen in an xterm that never showed one.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <thread>

#include "e2e/window/x_session.h"
#include "support/picture_replay.h"
#include "support/temp_dir.h"

namespace {

using testing_support::Canvas;
using testing_support::PngAfter;
using testing_support::TempDir;
using namespace std::chrono_literals;

constexpr const char* kClock = "--clock=3600";  // as PngAfter has it: the same quick-pick numbers
// xterm's inner border, around its cells of 10x20 pixels (the 10x20 font).
constexpr int kBorder = 2, kCellWidth = 10, kCellHeight = 20;
// Sixel colours are percentages, and xterm rounds them again.
constexpr double kTolerance = 3.0;

bool OnPath(const std::string& tool) { return std::system(("command -v " + tool + " >/dev/null 2>&1").c_str()) == 0; }

Canvas Of(const e2e::Shot& shot) {
  Canvas c;
  c.width = shot.width, c.height = shot.height;
  for (size_t i = 0; i + 2 < shot.rgb.size(); i += 3)
    c.pixels.push_back({shot.rgb[i], shot.rgb[i + 1], shot.rgb[i + 2]});
  return c;
}

// drawstat in an xterm of 80x25 cells of its own, in a folder of its own.
class Xterm {
 public:
  Xterm(const e2e::XServer& x, const std::string& title, const std::string& arguments) : x_(x) {
    dir_.Install();
    dir_.Install({"DrawLogo.BMP"});
    std::ofstream(dir_.path() / "run.sh") << "cd '" << dir_.path().string() << "' && exec '" DRAWSTAT_BINARY "' "
                                          << kClock << " " << arguments << " 2>drawstat.log\n";
    pid_ = fork();
    if (pid_ == 0) {
      const int null = open("/dev/null", O_RDWR);
      dup2(null, 0), dup2(null, 1), dup2(null, 2);
      setenv("DISPLAY", x.display().c_str(), 1);
      const std::string script = (dir_.path() / "run.sh").string();
      execlp("xterm", "xterm", "-ti", "vt340", "-tn", "xterm-256color", "-fn", "10x20", "-geometry", "80x25", "-T",
             title.c_str(), "-xrm", "XTerm*numColorRegisters: 256", "-e", "sh", script.c_str(),
             static_cast<char*>(nullptr));
      _exit(127);
    }
    window_ = x.FindWindow(title, 20s);
  }
  ~Xterm() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  bool started() const { return window_.has_value(); }
  Canvas Photograph() const { return Of(x_.Photograph(*window_)); }
  void Keys(const std::string& keys) const {
    x_.Xdotool("windowfocus --sync " + std::to_string(*window_));
    x_.Xdotool("key --delay 100 " + keys);
  }
  // Photographs until `done` holds (at most 20 s); the last photograph.
  Canvas WaitFor(const std::function<bool(const Canvas&)>& done) const {
    Canvas shot;
    for (auto until = std::chrono::steady_clock::now() + 20s; std::chrono::steady_clock::now() < until;) {
      shot = Photograph();
      if (!shot.pixels.empty() && done(shot)) break;
      std::this_thread::sleep_for(100ms);
    }
    return shot;
  }
  // The picture's error where the 80x25 screen's middle shows it enlarged sx, sy.
  static double Error(const Canvas& shot, const Canvas& picture, int sx, int sy) {
    const int x0 = kBorder + (80 * kCellWidth - picture.width * sx) / 2;
    const int y0 = kBorder + (25 * kCellHeight - picture.height * sy) / 2;
    return testing_support::MeanError(shot, x0, y0, sx, sy, picture);
  }
  std::string log() const { return dir_.Read("drawstat.log"); }

 private:
  const e2e::XServer& x_;
  TempDir dir_;
  pid_t pid_ = 0;
  std::optional<unsigned long> window_;
};

TEST(XtermPicturesTest, LogoQuickPickAndGridAreSixelPicturesAndTextScreensLeaveNoneBehind) {
  if (std::string missing = e2e::XServer::Missing(); !missing.empty()) GTEST_SKIP() << missing;
  if (!OnPath("xterm")) GTEST_SKIP() << "xterm is not installed";
  e2e::XServer x(1280, 1024);
  if (!x.started()) GTEST_SKIP() << x.failure();
  const Canvas logo = PngAfter(DRAWSTAT_BINARY, ""), quickPick = PngAfter(DRAWSTAT_BINARY, "x "),
               grid = PngAfter(DRAWSTAT_BINARY, "{Enter}1");

  // The main menu as an xterm shows it that never had a picture.
  Xterm plain(x, "drawstat-plain", "--pixels=off");
  if (!plain.started()) GTEST_SKIP() << "xterm did not start";
  if (plain.Photograph().width != 80 * kCellWidth + 2 * kBorder) GTEST_SKIP() << "xterm has no 10x20 font here";
  // The logo in half blocks: far from its pixels, but nearer than the black before it.
  plain.WaitFor([&](const Canvas& shot) { return Xterm::Error(shot, logo, 2, 2) < 60; });
  plain.Keys("Return");
  std::this_thread::sleep_for(1s);
  const Canvas menu = plain.Photograph();
  auto isMenu = [&](const Canvas& shot) { return shot.pixels == menu.pixels; };

  Xterm xterm(x, "drawstat-sixel", "");
  ASSERT_TRUE(xterm.started());
  Canvas shot = xterm.WaitFor([&](const Canvas& s) { return Xterm::Error(s, logo, 2, 2) < kTolerance; });
  EXPECT_LT(Xterm::Error(shot, logo, 2, 2), kTolerance) << xterm.log();
  xterm.Keys("space");
  shot = xterm.WaitFor([&](const Canvas& s) { return Xterm::Error(s, quickPick, 2, 2) < kTolerance; });
  EXPECT_LT(Xterm::Error(shot, quickPick, 2, 2), kTolerance);
  xterm.Keys("Return");
  EXPECT_TRUE(isMenu(xterm.WaitFor(isMenu))) << "the main menu differs from the one that never had a picture";
  xterm.Keys("1");
  shot = xterm.WaitFor([&](const Canvas& s) { return Xterm::Error(s, grid, 1, 2) < kTolerance; });
  EXPECT_LT(Xterm::Error(shot, grid, 1, 2), kTolerance);
  xterm.Keys("Escape");
  EXPECT_TRUE(isMenu(xterm.WaitFor(isMenu))) << "the grid left some of its picture behind";
}

}  // namespace
