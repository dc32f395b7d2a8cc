#include "graphics/logo_quick_pick.h"

#include <algorithm>
#include <string>

#include "graphics/banner_text.h"
#include "graphics/bitmap_display.h"
#include "graphics/mode13_screen.h"
#include "lowlevel/screen_buffers.h"
#include "pc/errors.h"
#include "pc/pc.h"
#include "runtime/checked_table.h"
#include "runtime/random.h"
#include "runtime/screen_choices.h"

namespace drawstat {

namespace {
struct BallPosition {
  int16_t x, y;
};
// Where the numbers go on the picture's balls, in draw order.
constexpr BallPosition kBallPositions[6] = {{13, 155}, {49, 136}, {77, 119}, {108, 104}, {139, 93}, {169, 85}};

// Colour registers of the picture's palette.
constexpr uint8_t kKeyText = 0, kKeyBand = 149, kNumbers = 133, kNumbersBack = 254, kBallFace = 255;

constexpr const char* kKeyLine = " <space> change numbers    <enter> menu";

// Room for entries 0-7; the numbers drawn are entries 1-6.
using QuickPickTable = Table<int16_t, 0, 7>;

bool Leaves(pc::Key key) { return key == pc::keys::kEnter || key == pc::keys::kEsc; }

// Six different numbers 1-50, each drawn until it is new to the set; a
// draw of 0 is rejected too, so that every number is equally likely.
void DrawNumbers(QuickPickTable& quickPickNumbers) {
  std::fill(quickPickNumbers.begin() + 1, quickPickNumbers.begin() + 7, int16_t(0));
  for (size_t i = 1; i <= 6; ++i) {
    int16_t n = 0;
    do {
      n = int16_t(Rnd() * 51.0f);
    } while (n < 1 || n > 50 ||
             std::find(quickPickNumbers.begin() + 1, quickPickNumbers.begin() + 7, n) != quickPickNumbers.begin() + 7);
    quickPickNumbers[i] = n;
  }
}

void ShowNumbers(const QuickPickTable& quickPickNumbers) {
  std::string words = "Quick pick:";
  for (size_t i = 1; i <= 6; ++i) words += " " + std::to_string(quickPickNumbers[i]);
  DescribeCells(1, 1, 24, 40, words);
  SetColours(kNumbers, kNumbersBack);
  for (size_t i = 1; i <= 6; ++i) {
    const std::string text = " " + std::to_string(quickPickNumbers[i]);
    // A two-digit number starts 3 pixels further left, to sit on the ball.
    const int16_t x = int16_t(kBallPositions[i - 1].x - (text.size() == 3 ? 3 : 0));
    G13BANNE(text, x, kBallPositions[i - 1].y, 1, 1);
  }
}

void BlankNumbers() {
  SetColours(kBallFace, kBallFace);
  for (const BallPosition& at : kBallPositions)
    DrawBox(int16_t(at.x + 5), int16_t(at.y - 1), int16_t(at.x + 19), int16_t(at.y + 7), 1);
}

// Back to text, with the screen buffers of the start-up memory check freed.
void LeaveLogo() {
  ScreenBufferRelease();
  SetMode4(false);
}

// The picture, the key line and sets of numbers until Enter or Esc.
void ShowLogo() {
  pc::Keyboard& keyboard = pc::Machine().keyboard();
  QuickPickTable quickPickNumbers{};  // entries 1-6 in use
  BitmapError error = 0;
  G13SHOWB("DrawLogo.BMP", 0, 0, error);
  if (error != 0) return;
  SetTextCursor(25, 1);
  SetColours(kKeyText, kKeyBand);
  DrawText(kKeyLine);
  OfferLabels(25, 1, kKeyLine, {{"<space> change numbers", pc::keys::kSpace}, {"<enter> menu", pc::keys::kEnter}});
  for (;;) {
    if (std::optional<pc::Key> key = keyboard.Read(); key && Leaves(*key)) return;
    DrawNumbers(quickPickNumbers);
    ShowNumbers(quickPickNumbers);
    // Only a key pressed once the set stands counts.
    keyboard.Flush();
    pc::Key key;
    do key = keyboard.Wait();
    while (!Leaves(key) && key != pc::keys::kSpace);
    if (Leaves(key)) return;
    BlankNumbers();
  }
}
}  // namespace

void LogoQuickPick() {
  SetMode13(true);
  try {
    ShowLogo();
  } catch (const pc::HelpKeyPressed&) {
    // The help document is a text screen: it must not find the picture's mode.
    LeaveLogo();
    throw;
  }
  LeaveLogo();
}

}  // namespace drawstat
