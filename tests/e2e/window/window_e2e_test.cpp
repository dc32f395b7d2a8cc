// The built program in its window on a virtual X server: keys typed with
// xdotool, the window photographed and held against --png of the same
// screen, and the window manager's close request ending the run in order.

#include <gtest/gtest.h>
#include <png.h>
#include <signal.h>

#include <optional>
#include <thread>

#include "e2e/window/late_connections.h"
#include "e2e/window/x_session.h"
#include "support/temp_dir.h"

using e2e::Shot;
using testing_support::TempDir;

namespace {

constexpr const char* kClock = "--clock=43200";

Shot ReadPng(const std::string& path) {
  Shot shot;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return shot;
  image.format = PNG_FORMAT_RGB;
  shot.rgb.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, shot.rgb.data(), 0, nullptr)) return {};
  shot.width = int(image.width), shot.height = int(image.height);
  return shot;
}

// --png of the screen the keys lead to, from a headless run in a folder of
// its own (with the logo picture if asked).
Shot PictureAfter(const std::string& keys, std::string* winums = nullptr, bool logo = false) {
  TempDir dir;
  dir.Install();
  if (logo) dir.Install({"DrawLogo.BMP"});
  const std::string command = "cd '" + dir.path().string() + "' && '" DRAWSTAT_BINARY "' --display=headless " + kClock +
                              " --keys='" + keys + "' --png=screen.png >/dev/null 2>&1";
  EXPECT_EQ(std::system(command.c_str()) >> 8, 3);
  if (winums) *winums = dir.Read("WINUMS.DTA");
  return ReadPng((dir.path() / "screen.png").string());
}

// The window holds the picture (a text screen, 640x400) scaled by `factor`
// in its middle; "" when it does, else the first difference.
std::string Difference(const Shot& window, const Shot& picture, int factor) {
  if (window.width < picture.width * factor || window.height < picture.height * factor)
    return "window " + std::to_string(window.width) + "x" + std::to_string(window.height);
  const int x0 = (window.width - picture.width * factor) / 2, y0 = (window.height - picture.height * factor) / 2;
  for (int y = 0; y < picture.height * factor; ++y)
    for (int x = 0; x < picture.width * factor; ++x)
      for (int c = 0; c < 3; ++c)
        if (window.rgb[(size_t(y + y0) * window.width + x + x0) * 3 + c] !=
            picture.rgb[(size_t(y / factor) * picture.width + x / factor) * 3 + c])
          return "pixel " + std::to_string(x) + "," + std::to_string(y);
  return {};
}

// The window shows the picture within `timeout` (the program may still be
// busy, and the cursor blinks).
std::string WaitUntilShown(const e2e::XServer& x, unsigned long window, const Shot& picture, int factor) {
  std::string last = "no photograph";
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (std::chrono::steady_clock::now() < until) {
    last = Difference(x.Photograph(window), picture, factor);
    if (last.empty()) return last;
    std::this_thread::sleep_for(std::chrono::milliseconds(40));
  }
  return last;
}

TEST(WindowEndToEnd, KeysIntoAChartThenTheCloseButtonEndsTheRunInOrder) {
  if (std::string missing = e2e::XServer::Missing(); !missing.empty()) GTEST_SKIP() << missing;
  e2e::XServer x(1920, 1200);  // room for a window of twice the text screen
  if (!x.started()) GTEST_SKIP() << x.failure();

  std::string winums;
  const Shot menu = PictureAfter("");
  const Shot chart = PictureAfter("51", &winums);
  ASSERT_EQ(menu.width, 640);
  ASSERT_EQ(chart.width, 640);

  TempDir dir;
  dir.Install();
  e2e::WindowProgram program(x, dir.path(), {"--display=window", kClock});
  const std::optional<unsigned long> window = x.FindWindow("Drawstat", std::chrono::seconds(20));
  ASSERT_TRUE(window) << dir.Read("drawstat.log");
  EXPECT_EQ(WaitUntilShown(x, *window, menu, 2), "");

  x.Xdotool("windowfocus --sync " + std::to_string(*window));
  // Alt and a digit is a key of its own, as on a PC, not the digit.
  x.Xdotool("key alt+1");
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  EXPECT_EQ(WaitUntilShown(x, *window, menu, 2), "") << "Alt+1 did something at the main menu";
  x.Xdotool("type --delay 100 51");
  EXPECT_EQ(WaitUntilShown(x, *window, chart, 2), "");

  x.RequestClose(*window);
  EXPECT_EQ(program.WaitForExit(std::chrono::seconds(10)), 0) << dir.Read("drawstat.log");
  EXPECT_EQ(dir.Read("WINUMS.DTA"), winums);
  for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
    EXPECT_NE(entry.path().filename().string()[0], '.') << "a half-written file is left: " << entry.path();
}

// Clicks alone: a menu item, then another, then anywhere on the chart's
// "press any key" back to the menu.
TEST(WindowEndToEnd, ClicksOnTheChoicesReachAChartAndBack) {
  if (std::string missing = e2e::XServer::Missing(); !missing.empty()) GTEST_SKIP() << missing;
  e2e::XServer x(1920, 1200);
  if (!x.started()) GTEST_SKIP() << x.failure();
  const Shot menu = PictureAfter(""), analysis = PictureAfter("5"), chart = PictureAfter("51");

  TempDir dir;
  dir.Install();
  e2e::WindowProgram program(x, dir.path(), {"--display=window", kClock});
  const std::optional<unsigned long> window = x.FindWindow("Drawstat", std::chrono::seconds(20));
  ASSERT_TRUE(window) << dir.Read("drawstat.log");
  ASSERT_EQ(WaitUntilShown(x, *window, menu, 2), "");
  // The middle of text cell (row, col), twice its size.
  auto click = [&](int row, int col) {
    x.Xdotool("mousemove --window " + std::to_string(*window) + " " + std::to_string((col - 1) * 16 + 8) + " " +
              std::to_string((row - 1) * 32 + 16) + " click 1");
  };
  click(15, 12);  // 5 * USE CHART ...
  EXPECT_EQ(WaitUntilShown(x, *window, analysis, 2), "");
  click(11, 12);  // 1 * ALL WINNING NUMBERS.
  EXPECT_EQ(WaitUntilShown(x, *window, chart, 2), "");
  click(5, 40);
  EXPECT_EQ(WaitUntilShown(x, *window, menu, 2), "");
  x.RequestClose(*window);
  EXPECT_EQ(program.WaitForExit(std::chrono::seconds(10)), 0) << dir.Read("drawstat.log");
}

// The server may read a client's connections in any order. The end of a
// run comes in order when it reads the program's others (SDL's X driver
// keeps one of its own) after the window's: no X error ends the process
// before its outputs are written.
struct RunEnd {
  const char* name;
  void (*end)(const e2e::XServer& x, unsigned long window, pid_t pid);
  int exit;  // as WaitForExit has it
};
void PrintTo(const RunEnd& e, std::ostream* os) { *os << e.name; }

class LateConnection : public ::testing::TestWithParam<RunEnd> {};

TEST_P(LateConnection, EndsTheRunInOrder) {
  if (std::string missing = e2e::XServer::Missing(); !missing.empty()) GTEST_SKIP() << missing;
  e2e::XServer x(1280, 1024);
  if (!x.started()) GTEST_SKIP() << x.failure();
  e2e::LateConnections late(x, std::chrono::milliseconds(300));
  if (!late.started()) GTEST_SKIP() << late.failure();
  const Shot menu = PictureAfter("");

  TempDir dir;
  dir.Install();
  e2e::WindowProgram program(late.display(), dir.path(), {"--display=window", kClock, "--dump=screen.txt"});
  const std::optional<unsigned long> window = x.FindWindow("Drawstat", std::chrono::seconds(20));
  ASSERT_TRUE(window) << dir.Read("drawstat.log");
  EXPECT_EQ(WaitUntilShown(x, *window, menu, 1), "");  // it waits for a key

  GetParam().end(x, *window, program.pid());
  EXPECT_EQ(program.WaitForExit(std::chrono::seconds(10)), GetParam().exit) << dir.Read("drawstat.log");
  EXPECT_NE(dir.Read("screen.txt").find("MAIN MENU"), std::string::npos) << dir.Read("drawstat.log");
}

INSTANTIATE_TEST_SUITE_P(
    WindowEndToEnd, LateConnection,
    ::testing::Values(
        RunEnd{"CloseButton", [](const e2e::XServer& x, unsigned long window, pid_t) { x.RequestClose(window); }, 0},
        RunEnd{"Terminated", [](const e2e::XServer&, unsigned long, pid_t pid) { kill(pid, SIGTERM); }, -1}),
    [](const ::testing::TestParamInfo<RunEnd>& p) { return std::string(p.param.name); });

// The factor of the monitor's picture (ToDisplay of `picture`) in a window of that size.
int WholeFactor(const Shot& window, const Shot& picture) {
  const int sx = picture.width <= 320 ? 2 : 1, sy = picture.height <= 200 ? 2 : 1;
  const int k = std::min(window.width / (picture.width * sx), window.height / (picture.height * sy));
  return k * sx;
}

// The window shows the whole picture, scaled by the largest whole factor
// its size takes, centred ("" once it does, else the last difference).
std::string WaitUntilWhole(const e2e::XServer& x, unsigned long window, const Shot& picture) {
  std::string last = "no photograph";
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < until) {
    const Shot shot = x.Photograph(window);
    const int factor = WholeFactor(shot, picture);
    last = factor < 2 ? "window " + std::to_string(shot.width) + "x" + std::to_string(shot.height)
                      : Difference(shot, picture, factor);
    if (last.empty()) return last;
    std::this_thread::sleep_for(std::chrono::milliseconds(40));
  }
  return last;
}

// Alt+Enter to the full screen and back, with a window manager that grants
// it and without one (the window keeps its size): the logo screen, its key
// line at the bottom included, is shown whole each time.
class FullScreen : public ::testing::TestWithParam<bool> {};

TEST_P(FullScreen, AltEnterAndBackShowTheWholePicture) {
  if (std::string missing = e2e::XServer::Missing(); !missing.empty()) GTEST_SKIP() << missing;
  e2e::XServer x(1920, 1200);
  if (!x.started()) GTEST_SKIP() << x.failure();
  std::optional<e2e::WindowManager> manager;
  if (GetParam()) {
    manager.emplace(x);
    if (!manager->started()) GTEST_SKIP() << manager->failure();
  }
  const Shot logo = PictureAfter("", nullptr, true);
  ASSERT_EQ(logo.width, 320);

  TempDir dir;
  dir.Install();
  dir.Install({"DrawLogo.BMP"});
  e2e::WindowProgram program(x, dir.path(), {"--display=window", kClock});
  const std::optional<unsigned long> window = x.FindWindow("Drawstat", std::chrono::seconds(20));
  ASSERT_TRUE(window) << dir.Read("drawstat.log");
  EXPECT_EQ(WaitUntilWhole(x, *window, logo), "");
  x.Xdotool("windowfocus --sync " + std::to_string(*window));
  for (const char* step : {"to the full screen", "back"}) {
    SCOPED_TRACE(step);
    x.Xdotool("key alt+Return");
    std::this_thread::sleep_for(std::chrono::milliseconds(500));  // the toggle and what follows it
    EXPECT_EQ(WaitUntilWhole(x, *window, logo), "");
  }
}

INSTANTIATE_TEST_SUITE_P(WindowManagers, FullScreen, ::testing::Bool(),
                         [](const auto& p) { return std::string(p.param ? "Openbox" : "None"); });

}  // namespace
