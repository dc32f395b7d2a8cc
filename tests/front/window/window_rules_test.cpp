// The window's rules without a window: where the picture goes, when the
// screen blinks, which DOS key an SDL key gives.

#include <gtest/gtest.h>

#include "front/common/blink_clock.h"
#include "front/window/sdl_keys.h"
#include "front/window/window_layout.h"
#include "support/key_print.h"

namespace {

using front::Rect;
using std::chrono::milliseconds;
using std::chrono::nanoseconds;

// Checks the window's calculations with tables of inputs and expected results, opening no window.
// Layout cases cover placing, first size and doubling of the picture; clock cases cover the blink
// phase at a moment and the wait until the next change. Key cases split the work between two
// functions: where KeyFromSdl gives nothing for a character key, KeysFromText has to deliver it.
// The tests share no state and may run in any order.
TEST(WindowLayout, WholeFactorsCentredAspectKept) {
  const struct {
    int outW, outH, picW, picH;
    Rect expected;
  } cases[] = {
      {640, 400, 640, 400, {0, 0, 640, 400}},
      {1280, 800, 640, 400, {0, 0, 1280, 800}},
      {1919, 1199, 640, 400, {319, 199, 1280, 800}},  // not quite three times
      {1920, 1080, 640, 400, {320, 140, 1280, 800}},  // wide: bars left and right
      {1280, 1024, 640, 400, {0, 112, 1280, 800}},    // tall: bars above and below
      {1280, 800, 640, 480, {320, 160, 640, 480}},    // the 30-row screen in a text-sized window
      {3840, 2160, 640, 480, {640, 120, 2560, 1920}},
      {320, 200, 640, 400, {0, 0, 320, 200}},  // smaller than the picture: shrunk
      {400, 200, 640, 400, {40, 0, 320, 200}},
      {0, 400, 640, 400, {}},
  };
  // The rest is halved and rounded down: 1919x1199 holds 640x400 twice, leaving (1919 - 1280) / 2
  // = 319 and (1199 - 800) / 2 = 199. Below full size the factor is a fraction: 400x200 halves the
  // picture to 320x200, 40 from the left. No width gives an empty rectangle.
  for (const auto& c : cases)
    EXPECT_EQ(front::FitPicture(c.outW, c.outH, c.picW, c.picH), c.expected) << c.outW << "x" << c.outH;
}

TEST(WindowLayout, ThePointUnderACellWhateverTheScale) {
  using front::CellSpot;
  const struct {
    Rect placed;
    int x, y, columns, rows;
    std::optional<CellSpot> cell;
  } cases[] = {
      {{0, 0, 640, 400}, 0, 0, 80, 25, CellSpot{1, 1}},
      {{0, 0, 640, 400}, 639, 399, 80, 25, CellSpot{25, 80}},
      {{0, 0, 640, 400}, 640, 0, 80, 25, std::nullopt},
      {{320, 140, 1280, 800}, 320 + 16 * 3, 140 + 32 * 10, 80, 25, CellSpot{11, 4}},
      {{320, 140, 1280, 800}, 319, 500, 80, 25, std::nullopt},
      {{0, 0, 640, 400}, 32, 384, 40, 25, CellSpot{25, 3}},    // 40 columns of 16 pixels
      {{40, 0, 320, 200}, 40 + 4, 8, 80, 25, CellSpot{2, 2}},  // shrunk to half
      {{0, 0, 640, 480}, 0, 479, 80, 30, CellSpot{30, 1}},
      {{}, 0, 0, 80, 25, std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(front::CellUnder(c.placed, c.x, c.y, c.columns, c.rows), c.cell) << c.x << "," << c.y;
}

TEST(WindowLayout, FirstWindowFillsMostOfTheDesktop) {
  EXPECT_EQ(front::FirstScale(1024, 768), 1);
  EXPECT_EQ(front::FirstScale(1920, 1080), 2);
  // Three times 640x400 would take up this desktop to the last pixel, so two is expected.
  EXPECT_EQ(front::FirstScale(1920, 1200), 2);
  EXPECT_EQ(front::FirstScale(3840, 2160), 4);
  EXPECT_EQ(front::FirstScale(640, 480), 1);
  // A desktop of no size still gives 1; a scale of 0 would leave a window without area.
  EXPECT_EQ(front::FirstScale(0, 0), 1);
}

TEST(WindowLayout, MonitorDoublesTheLowResolutionModes) {
  front::Picture p;
  p.width = 320, p.height = 200;
  p.rgb.resize(320 * 200 * 3);
  // Only the red byte is set, at (320 + 2) * 3 = 966; resize left the others 0. Doubled, it must
  // fill x 4 to 5 and y 2 to 3, inside the 8x6 corner checked.
  p.rgb[(1 * 320 + 2) * 3] = 9;  // pixel (2, 1)
  front::Picture d = front::ToDisplay(p);
  ASSERT_EQ(d.width, 640);
  ASSERT_EQ(d.height, 400);
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 8; ++x)
      EXPECT_EQ(d.rgb[(size_t(y) * 640 + x) * 3], (x / 2 == 2 && y / 2 == 1) ? 9 : 0) << x << "," << y;
  // At 640x200 only the rows double; at 640x480 nothing does.
  p.width = 640, p.height = 200;
  p.rgb.assign(640 * 200 * 3, 0);
  EXPECT_EQ(front::ToDisplay(p).width, 640);
  EXPECT_EQ(front::ToDisplay(p).height, 400);
  p.height = 480;
  p.rgb.assign(640 * 480 * 3, 0);
  EXPECT_EQ(front::ToDisplay(p).height, 480);
}

TEST(BlinkClock, CursorEverySixteenFramesTextEveryThirtyTwo) {
  // The cursor changes every 8 frames, the text every 16. At 24 frames both are off: 24 / 8 = 3
  // and 24 / 16 = 1 are odd. One nanosecond before frame 16 still counts as frame 15, so frames
  // are cut off, not rounded.
  const nanoseconds f = front::kVgaFrame;
  const struct {
    nanoseconds at;
    bool cursor, text;
  } cases[] = {
      {nanoseconds(0), true, true},
      {7 * f, true, true},
      {8 * f, false, true},
      {16 * f, true, false},
      {24 * f, false, false},
      {32 * f, true, true},
      {16 * f - nanoseconds(1), false, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(front::BlinkAt(c.at).cursor, c.cursor) << c.at.count();
    EXPECT_EQ(front::BlinkAt(c.at).text, c.text) << c.at.count();
  }
  // About 114 ms and 228 ms: a few wake-ups a second.
  EXPECT_NEAR(double(std::chrono::duration_cast<milliseconds>(8 * f).count()), 114, 1);
  // The flags say whether a cursor and blinking text are on the screen. From frame 9 either one
  // next changes at 16; from 17, text alone waits until 32.
  EXPECT_EQ(front::NextBlink(nanoseconds(0), true, true), 8 * f);
  EXPECT_EQ(front::NextBlink(9 * f, true, false), 16 * f);
  EXPECT_EQ(front::NextBlink(9 * f, false, true), 16 * f);
  EXPECT_EQ(front::NextBlink(17 * f, false, true), 32 * f);
  EXPECT_EQ(front::NextBlink(17 * f, false, false), std::nullopt);  // nothing blinks: sleep until an event
}

TEST(SdlKeys, SpecialKeysGiveTheirDosCodes) {
  const struct {
    SDL_Keycode key;
    uint16_t mod;
    std::optional<pc::Key> expected;
  } cases[] = {
      {SDLK_F1, 0, pc::keys::kF1},
      {SDLK_F10, 0, pc::keys::F(10)},
      {SDLK_F12, 0, pc::keys::F(12)},
      {SDLK_UP, 0, pc::keys::kUp},
      {SDLK_DOWN, 0, pc::keys::kDown},
      {SDLK_LEFT, 0, pc::keys::kLeft},
      {SDLK_RIGHT, KMOD_SHIFT, pc::keys::kRight},
      {SDLK_PAGEUP, 0, pc::keys::kPgUp},
      {SDLK_PAGEDOWN, 0, pc::keys::kPgDn},
      {SDLK_HOME, 0, pc::keys::kHome},
      {SDLK_END, 0, pc::keys::kEnd},
      {SDLK_INSERT, 0, pc::keys::kIns},
      {SDLK_DELETE, 0, pc::keys::kDel},
      {SDLK_ESCAPE, 0, pc::keys::kEsc},
      {SDLK_RETURN, 0, pc::keys::kEnter},
      {SDLK_KP_ENTER, KMOD_NUM, pc::keys::kEnter},
      {SDLK_BACKSPACE, 0, pc::keys::kBackspace},
      {SDLK_TAB, 0, pc::keys::kTab},
      {SDLK_TAB, KMOD_LSHIFT, pc::Key::Extended(15)},
      {SDLK_KP_8, 0, pc::keys::kUp},  // the keypad without Num Lock
      {SDLK_KP_3, 0, pc::keys::kPgDn},
      {SDLK_KP_PERIOD, 0, pc::keys::kDel},
      {SDLK_KP_8, KMOD_NUM, std::nullopt},  // with it: the digit comes as text
      {SDLK_a, 0, std::nullopt},            // characters come as text
      {SDLK_5, KMOD_SHIFT, std::nullopt},
      {SDLK_SPACE, 0, std::nullopt},
      {SDLK_RETURN, KMOD_LALT, std::nullopt},  // Alt+Enter: full screen
      // Alt and a letter or digit: DOS's Alt codes; AltGr types characters.
      {SDLK_1, KMOD_LALT, pc::Key::Extended(120)},
      {SDLK_d, KMOD_LALT, pc::Key::Extended(32)},
      {SDLK_d, KMOD_LALT | KMOD_LSHIFT, pc::Key::Extended(32)},
      {SDLK_q, KMOD_RALT, std::nullopt},
      {SDLK_SEMICOLON, KMOD_LALT, std::nullopt},
      {SDLK_LSHIFT, KMOD_LSHIFT, std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(front::KeyFromSdl(c.key, c.mod), c.expected) << SDL_GetKeyName(c.key) << " mod " << c.mod;
  EXPECT_TRUE(front::TogglesFullScreen(SDLK_RETURN, KMOD_RALT));
  EXPECT_TRUE(front::TogglesFullScreen(SDLK_KP_ENTER, KMOD_LALT));
  EXPECT_FALSE(front::TogglesFullScreen(SDLK_RETURN, KMOD_CTRL));
}

TEST(SdlKeys, TypedTextInCodePage437) {
  // The text is UTF-8, and each character the code page holds gives one key. The literal "\xFF"
  // "1" is split because a hex escape would otherwise take in the 1. After a lone \xC3 comes the
  // terminator, which must end the reading.
  const struct {
    const char* text;
    std::vector<pc::Key> expected;
  } cases[] = {
      {"5", {pc::Key::Char('5')}},
      {"a-B", {pc::Key::Char('a'), pc::Key::Char('-'), pc::Key::Char('B')}},
      {"\xC3\xA9", {pc::Key::Char(0x82)}},  // e acute
      {"\xC2\xA3", {pc::Key::Char(0x9C)}},  // pound sign
      {"\xE2\x82\xAC", {}},                 // the euro sign is not in the code page
      {"\xFF"
       "1",
       {pc::Key::Char('1')}},  // a broken byte is passed over
      {"\xC3", {}},            // cut short
      {"\t", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(front::KeysFromText(c.text), c.expected) << c.text;
}

}  // namespace
