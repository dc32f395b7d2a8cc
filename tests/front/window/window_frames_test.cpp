// The window shows the screen of every mode with the same pixels as --png,
// scaled by whole factors; keys arrive as DOS codes; closing ends the run.

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <thread>

#include "front/common/screen_dump.h"
#include "front/common/signals.h"
#include "front/window/window_front_end.h"
#include "front/window/window_layout.h"
#include "pc/errors.h"
#include "sdl_test_environment.h"
#include "support/history_fixture.h"
#include "support/key_print.h"
#include "support/program_run.h"

using testing_support::HeadlessPc;
using testing_support::RunProgramOn;
using testing_support::TempDir;

namespace {

// Drives the window through SDL and compares its screenshots, pixel by pixel, with a picture
// rendered straight from the same video state. RenderPicture and ToDisplay make the expected side,
// Screenshot the shown one, and Shows checks that the second is the first enlarged by a whole
// factor. The parameterised cases get their screens by running the program on typed keys; the
// fixture cases draw on a bare machine. Input cases push SDL events and let GatherKeys turn them
// into DOS keys or a thrown ProgramEnd. A window is attached to a machine's video before use.
std::unique_ptr<front::WindowFrontEnd> OpenWindow() {
  std::string error;
  auto window = front::WindowFrontEnd::Open(error);
  EXPECT_TRUE(window) << error;
  return window;
}

// The shot holds `display` scaled by a whole factor in its middle, black around it.
::testing::AssertionResult Shows(const front::Picture& shot, const front::Picture& display, int factor) {
  const front::Rect r = front::FitPicture(shot.width, shot.height, display.width, display.height);
  // The loop divides by `factor` to find the source pixel, so a rectangle of another width has to
  // be turned away first.
  if (r.w != display.width * factor)
    return ::testing::AssertionFailure() << "scaled " << r.w << "/" << display.width << " in a " << shot.width << "x"
                                         << shot.height << " window, not by " << factor;
  for (int y = 0; y < shot.height; ++y) {
    for (int x = 0; x < shot.width; ++x) {
      const uint8_t* got = &shot.rgb[(size_t(y) * shot.width + x) * 3];
      const bool inside = x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
      static const uint8_t kBlack[3] = {0, 0, 0};
      // Undoes centring and scaling: with r.x = 320 and factor 2, x = 325 comes from display
      // column (325 - 320) / 2 = 2. Three bytes make a pixel, and rows follow each other without
      // padding.
      const uint8_t* want =
          inside ? &display.rgb[(size_t((y - r.y) / factor) * display.width + (x - r.x) / factor) * 3] : kBlack;
      if (got[0] != want[0] || got[1] != want[1] || got[2] != want[2])
        return ::testing::AssertionFailure()
               << "pixel " << x << "," << y << " is " << int(got[0]) << " " << int(got[1]) << " " << int(got[2])
               << ", not " << int(want[0]) << " " << int(want[1]) << " " << int(want[2]);
    }
  }
  return ::testing::AssertionSuccess();
}

// The window at a few sizes against the picture --png writes of the same screen.
void ExpectShownAtEverySize(front::WindowFrontEnd& window, const pc::Video& video) {
  const front::Picture display = front::ToDisplay(front::RenderPicture(video));
  // A 640x400 display fits these 1, 2, 1 and 3 times, a 640x480 one 1, 1, 1 and 3 times. The last
  // size stays in force after the call.
  const struct { int w, h; } sizes[] = {{640, 480}, {1280, 800}, {1000, 1000}, {2000, 1500}};
  for (const auto& s : sizes) {
    SDL_SetWindowSize(window.painter().window(), s.w, s.h);
    // Integer division drops the remainder, and the tighter direction decides: 1000x1000 holds a
    // 640x400 display once across and twice down, so the factor is 1.
    const int factor = std::min(s.w / display.width, s.h / display.height);
    EXPECT_TRUE(Shows(window.Screenshot(), display, factor)) << s.w << "x" << s.h;
  }
}

struct ProgramScreen {
  const char* name;
  const char* keys;
  pc::VideoMode mode;
};

// GoogleTest finds this by argument-dependent lookup; without it a failing case would print the
// struct as raw bytes.
void PrintTo(const ProgramScreen& s, std::ostream* os) { *os << s.name << ", keys " << s.keys; }

class WindowFrames : public ::testing::TestWithParam<ProgramScreen> {};

TEST_P(WindowFrames, ShowThePictureOfTheScreen) {
  TempDir dir;
  dir.Install();
  history_fixture::WriteTallyFixture(dir);
  HeadlessPc machine(dir.path());
  machine.Type(GetParam().keys);
  ASSERT_EQ(RunProgramOn(machine), 3);  // waiting on the screen
  // Checked before any pixels, since a window faithfully showing the wrong screen would still
  // match its own video.
  ASSERT_EQ(machine.video().mode(), GetParam().mode);
  auto window = OpenWindow();
  ASSERT_TRUE(window);
  // The window is attached only after the program has stopped, so it has to draw a screen whose
  // changes it never saw happen.
  window->Attach(machine.video());
  ExpectShownAtEverySize(*window, machine.video());
}

// The names become part of the test names, so they must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Screens, WindowFrames,
                         ::testing::Values(ProgramScreen{"MainMenu", "", pc::VideoMode::kText80},
                                           ProgramScreen{"Chart", "51", pc::VideoMode::kText80},
                                           ProgramScreen{"Grid", "1", pc::VideoMode::kEga640x200},
                                           ProgramScreen{"OverdueBars", "7", pc::VideoMode::kEga640x200}),
                         [](const auto& screen) { return std::string(screen.param.name); });

// Members are destroyed in reverse order, so the window goes before the machine whose video it was
// attached to, and the machine before its host. Keep the declarations in this order.
class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window_ = OpenWindow();
    // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use window_
    // without checking it.
    ASSERT_TRUE(window_);
    window_->Attach(machine_.video());
  }
  pc::NullHost host_;
  pc::Pc machine_{host_};
  std::unique_ptr<front::WindowFrontEnd> window_;
};

TEST_F(WindowTest, LowResolutionModesAndTheirColours) {
  pc::Video& v = machine_.video();
  v.SetMode(pc::VideoMode::kVga320);
  // Registers hold 6 bits a component: stripe 0 gets (0, 63, 0), stripe 63 gets (63, 0, 31).
  for (int i = 0; i < 64; ++i) v.SetRegister(100 + i, {uint8_t(i), uint8_t(63 - i), uint8_t(i / 2)});
  // 64 stripes of 5 pixels fill the 320 columns exactly; the last runs from 315 to 319.
  for (int i = 0; i < 64; ++i) v.FillBox(i * 5, 0, i * 5 + 4, 199, uint8_t(100 + i));
  machine_.console().Locate(12, 10);
  machine_.console().Print("40 x 25");
  ExpectShownAtEverySize(*window_, v);
  // A colour register changed afterwards shows at once.
  v.SetRegister(100, {63, 63, 63});
  const front::Picture display = front::ToDisplay(front::RenderPicture(v));
  // Pixel (0, 0) lies in the stripe of colour 100, so full red here proves the expected picture
  // itself took up the change.
  EXPECT_EQ(display.rgb[0], 0xFF);
  // The window still has the last size tried, 2000x1500, where the doubled 640x400 picture fits
  // three times.
  EXPECT_TRUE(Shows(window_->Screenshot(), display, 3));

  v.SetMode(pc::VideoMode::kVga640x480);
  v.FillBox(10, 10, 300, 200, 4);
  // Set after the box is painted, so the pixels already there have to change colour with their
  // entry.
  v.SetPaletteEntry(4, {10, 20, 30});
  ExpectShownAtEverySize(*window_, v);

  v.SetMode(pc::VideoMode::kText40);
  machine_.console().Locate(3, 3);
  machine_.console().Print("forty columns");
  ExpectShownAtEverySize(*window_, v);
}

TEST_F(WindowTest, TextAndCursorBlink) {
  pc::Video& v = machine_.video();
  v.WriteChar(2, 2, 'B', 14, 1, true);
  v.WriteChar(2, 3, 'S', 14, 1);
  // Row 5 keeps the cursor out of row 2, where the lit pixels are counted below.
  v.SetCursorPosition(5, 5);
  v.SetCursorShape(0, 7);
  const struct {
    front::BlinkPhase phase;
  } phases[] = {{{true, true}}, {{false, true}}, {{true, false}}, {{false, false}}};
  for (const auto& p : phases) {
    const front::Picture want = front::ToDisplay(front::RenderPicture(v, p.phase.cursor, p.phase.text));
    // The phase is handed in, so the result does not hang on the moment the test runs.
    EXPECT_TRUE(Shows(window_->Screenshot(p.phase), want, 1)) << p.phase.cursor << p.phase.text;
  }
  // Off: the blinking B shows its background, the steady S stays.
  const front::Picture off = front::RenderPicture(v, false, false);
  const front::Picture on = front::RenderPicture(v, true, true);
  // Counts the pixels of one cell in text row 2 (y 16 to 31) whose green byte is full. Colour 14,
  // yellow, has full green and the blue background none, so this counts the glyph alone. Column 2
  // covers x 8 to 15.
  auto lit = [](const front::Picture& p, int col) {
    int n = 0;
    for (int y = 16; y < 32; ++y)
      for (int x = (col - 1) * 8; x < col * 8; ++x) n += p.rgb[(size_t(y) * p.width + x) * 3 + 1] == 0xFF;
    return n;
  };
  EXPECT_GT(lit(on, 2), 0);
  EXPECT_EQ(lit(off, 2), 0);
  EXPECT_EQ(lit(off, 3), lit(on, 3));
  EXPECT_NE(off.rgb, on.rgb);
}

SDL_Event KeyDown(SDL_Keycode key, uint16_t mod = 0, bool repeat = false) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.state = SDL_PRESSED;
  e.key.repeat = repeat;
  e.key.keysym.sym = key;
  e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
  e.key.keysym.mod = mod;
  return e;
}

SDL_Event Text(const char* text) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  // The event holds a fixed array; SDL_strlcpy cuts longer text to fit and still terminates it.
  SDL_strlcpy(e.text.text, text, sizeof e.text.text);
  return e;
}

// Nine events give seven keys: the press of 5 adds nothing to the text "5", and Alt+Enter switches
// the screen instead of typing. The held Down counts again.
TEST_F(WindowTest, EventsArriveAsDosKeys) {
  const SDL_Event events[] = {KeyDown(SDLK_F1),
                              KeyDown(SDLK_DOWN),
                              KeyDown(SDLK_DOWN, 0, true),
                              Text("5"),
                              KeyDown(SDLK_5),
                              KeyDown(SDLK_RETURN, KMOD_LALT),
                              KeyDown(SDLK_RETURN),
                              Text("\xC3\xA9"),
                              KeyDown(SDLK_ESCAPE)};
  // Copied one by one because SDL_PushEvent takes a pointer to a non-const event.
  for (SDL_Event e : events) SDL_PushEvent(&e);
  window_->GatherKeys(machine_.keyboard(), false);
  std::vector<pc::Key> got;
  while (machine_.keyboard().queued()) got.push_back(*machine_.keyboard().Read());
  const std::vector<pc::Key> want = {pc::keys::kF1,    pc::keys::kDown,     pc::keys::kDown, pc::Key::Char('5'),
                                     pc::keys::kEnter, pc::Key::Char(0x82), pc::keys::kEsc};
  EXPECT_EQ(got, want);
  EXPECT_TRUE(SDL_GetWindowFlags(window_->painter().window()) & SDL_WINDOW_FULLSCREEN);  // Alt+Enter
}

SDL_Event Press(int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = button;
  e.button.state = SDL_PRESSED;
  e.button.x = x, e.button.y = y;
  return e;
}

// A press on a choice the program offers types its key, wherever the
// picture sits in the window and whatever its grid.
TEST_F(WindowTest, APressOnAChoiceTypesItsKey) {
  pc::Video& v = machine_.video();
  const struct {
    pc::VideoMode mode;
    int w, h;      // the window
    int x, y;      // the press
    Uint8 button;  // of the mouse
    std::optional<pc::Key> key;
  } cases[] = {
      // Text, twice its size: cell (11, 4) starts at 48, 320.
      {pc::VideoMode::kText80, 1280, 800, 48, 320, SDL_BUTTON_LEFT, pc::Key::Char('1')},
      {pc::VideoMode::kText80, 1280, 800, 47, 320, SDL_BUTTON_LEFT, std::nullopt},   // column 3
      {pc::VideoMode::kText80, 1280, 800, 48, 319, SDL_BUTTON_LEFT, std::nullopt},   // row 10
      {pc::VideoMode::kText80, 1280, 800, 48, 320, SDL_BUTTON_RIGHT, std::nullopt},  // only the left button
      // Bars above and below: the picture starts 100 pixels down.
      {pc::VideoMode::kText80, 640, 600, 30, 100 + 160 + 8, SDL_BUTTON_LEFT, pc::Key::Char('1')},
      {pc::VideoMode::kText80, 640, 600, 30, 50, SDL_BUTTON_LEFT, std::nullopt},
      // 40 columns doubled by the monitor: cell (25, 2) at 16, 384.
      {pc::VideoMode::kVga320, 640, 400, 20, 390, SDL_BUTTON_LEFT, pc::keys::kSpace},
      {pc::VideoMode::kVga320, 640, 400, 12, 390, SDL_BUTTON_LEFT, std::nullopt},
  };
  for (const auto& c : cases) {
    v.SetMode(c.mode);
    if (c.mode == pc::VideoMode::kText80) v.notes().Offer({{11, 4, 11, 30}, pc::Key::Char('1')});
    if (c.mode == pc::VideoMode::kVga320) v.notes().Offer({{25, 2, 25, 23}, pc::keys::kSpace});
    SDL_SetWindowSize(window_->painter().window(), c.w, c.h);
    window_->Screenshot();  // drawn at that size
    SDL_Event e = Press(c.x, c.y, c.button);
    SDL_PushEvent(&e);
    window_->GatherKeys(machine_.keyboard(), false);
    std::optional<pc::Key> got = machine_.keyboard().Read();
    EXPECT_EQ(got, c.key) << c.w << "x" << c.h << " at " << c.x << "," << c.y;
    machine_.keyboard().Flush();
  }
}

TEST_F(WindowTest, ClosingTheWindowEndsTheRunInOrder) {
  for (Uint32 type : {Uint32(SDL_QUIT), Uint32(SDL_WINDOWEVENT)}) {
    SDL_Event e{};
    e.type = type;
    e.window.event = SDL_WINDOWEVENT_CLOSE;
    // The close event names its window, as SDL's own would.
    e.window.windowID = SDL_GetWindowID(window_->painter().window());
    SDL_PushEvent(&e);
    try {
      window_->GatherKeys(machine_.keyboard(), true);
      ADD_FAILURE() << "the run goes on";
    } catch (const pc::ProgramEnd& end) {
      EXPECT_EQ(end.status, 0);
      EXPECT_EQ(end.signal, 0);
    }
  }
}

TEST_F(WindowTest, AHangUpWakesTheWaitForAKeyAndEndsTheRun) {
  // Installed before the thread starts, because an unhandled SIGHUP would kill the whole test
  // process. The destructor takes the handlers out again when the test ends.
  struct Installed {
    Installed() { front::signals::Install(); }
    ~Installed() { front::signals::Uninstall(); }
  } installed;
  std::atomic<bool> ended{false};
  // The hang-up comes while SDL waits for events; should it not wake the
  // wait, a key does, later.
  std::thread sender([&] {
    // Gives the main thread time to reach the blocking wait.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    kill(getpid(), SIGHUP);
    // Waits up to 300 x 10 ms, about 3 seconds. Then the key makes GatherKeys return, so a missed
    // signal shows as a failure and not as a hang.
    for (int i = 0; i < 300 && !ended; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    SDL_Event key = KeyDown(SDLK_x);
    if (!ended) SDL_PushEvent(&key);
  });
  try {
    window_->GatherKeys(machine_.keyboard(), true);
    ADD_FAILURE() << "the run goes on";
  } catch (const pc::ProgramEnd& end) {
    // The shell's convention for death by signal: 128 + 1 = 129.
    EXPECT_EQ(end.status, 128 + SIGHUP);
    EXPECT_EQ(end.signal, SIGHUP);
  }
  // Set before the join, so the sender leaves its loop within a step and pushes no stray key.
  ended = true;
  sender.join();
}

TEST(WindowOpen, SaysWhyWhenThereIsNoDisplay) {
  // No such driver; and no display, where SDL would draw nowhere unasked.
  for (const char* driver : std::initializer_list<const char*>{"nosuchdriver", nullptr}) {
    // Copied into strings, since changing the environment may invalidate the pointers getenv
    // returned. An unset variable and an empty one both become "" and are not set again.
    const std::string display = getenv("DISPLAY") ? getenv("DISPLAY") : "";
    const std::string wayland = getenv("WAYLAND_DISPLAY") ? getenv("WAYLAND_DISPLAY") : "";
    if (driver) {
      setenv("SDL_VIDEODRIVER", driver, 1);
    } else {
      unsetenv("SDL_VIDEODRIVER"), unsetenv("DISPLAY"), unsetenv("WAYLAND_DISPLAY");
    }
    std::string error;
    auto window = front::WindowFrontEnd::Open(error);
    // The environment is put back before the expectations, so the next round and later tests find
    // the offscreen driver again.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    if (!display.empty()) setenv("DISPLAY", display.c_str(), 1);
    if (!wayland.empty()) setenv("WAYLAND_DISPLAY", wayland.c_str(), 1);
    EXPECT_FALSE(window) << (driver ? driver : "no display");
    EXPECT_NE(error.find("cannot open a window"), std::string::npos) << error;
  }
}

}  // namespace
