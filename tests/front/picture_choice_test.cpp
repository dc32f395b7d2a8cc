#include "front/terminal/pictures/picture_choice.h"

#include <gtest/gtest.h>

#include "front/terminal/pictures/picture_layout.h"

namespace {

using front::CellPixels;
using front::PictureLayout;
using front::PictureProtocol;
using front::Pixels;
using front::TerminalReplies;

// The answered flag sets these replies apart from a plain TerminalReplies{}, which stands for a
// terminal that stayed silent.
TerminalReplies Answered(bool kitty, bool sixel) {
  TerminalReplies r;
  r.answered = true;
  r.kitty = kitty;
  r.sixel = sixel;
  return r;
}

TEST(PictureChoiceTest, TheProtocolComesFromTheOptionAndTheAnswers) {
  struct Case {
    Pixels pixels;
    TerminalReplies replies;
    bool sixelBuilt;
    PictureProtocol expected;
  };
  const Case cases[] = {
      {Pixels::kAuto, Answered(true, false), true, PictureProtocol::kKitty},
      {Pixels::kAuto, Answered(true, true), true, PictureProtocol::kKitty},  // WezTerm, Konsole: the exact colours
      {Pixels::kAuto, Answered(false, true), true, PictureProtocol::kSixel},
      {Pixels::kAuto, Answered(false, true), false, PictureProtocol::kNone},  // no encoder in this build
      {Pixels::kAuto, TerminalReplies{}, true, PictureProtocol::kNone},       // nothing answered
      {Pixels::kOff, Answered(true, true), true, PictureProtocol::kNone},
      {Pixels::kKitty, TerminalReplies{}, true, PictureProtocol::kKitty},
      {Pixels::kSixel, TerminalReplies{}, true, PictureProtocol::kSixel},
      {Pixels::kSixel, TerminalReplies{}, false, PictureProtocol::kNone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("pixels " + std::to_string(int(c.pixels)) + " kitty " + std::to_string(c.replies.kitty) + " sixel " +
                 std::to_string(c.replies.sixel) + " built " + std::to_string(c.sixelBuilt));
    EXPECT_EQ(front::ChooseProtocol(c.pixels, c.replies, c.sixelBuilt), c.expected);
  }
}

TEST(PictureChoiceTest, OnlyAutoAsksAndNeverInsideAMultiplexerOrOnTheConsole) {
  EXPECT_TRUE(front::AsksTerminal(Pixels::kAuto, false, false));
  EXPECT_FALSE(front::AsksTerminal(Pixels::kAuto, true, false));
  EXPECT_FALSE(front::AsksTerminal(Pixels::kAuto, false, true));
  for (Pixels pixels : {Pixels::kOff, Pixels::kKitty, Pixels::kSixel})
    EXPECT_FALSE(front::AsksTerminal(pixels, false, false)) << int(pixels);
}

TEST(PictureChoiceTest, CellSizeFromTheKernelElseFromTheAnswers) {
  // The 9x18 in cell must lose to the kernel's size: 804 / 80 and 504 / 25 round down to 10 and
  // 20.
  TerminalReplies cell, area;
  cell.cellWidth = 9, cell.cellHeight = 18;
  area.textWidth = 800, area.textHeight = 500;
  // xterm counts its inner border into the window size: 804x504 for 80x25 cells of 10x20.
  EXPECT_EQ(front::CellSize(25, 80, 804, 504, cell), (CellPixels{10, 20}));
  // Zero pixels mean the kernel gave no size. The area is then divided: 800 / 80 = 10, 500 / 25 =
  // 20.
  EXPECT_EQ(front::CellSize(25, 80, 0, 0, cell), (CellPixels{9, 18}));
  EXPECT_EQ(front::CellSize(25, 80, 0, 0, area), (CellPixels{10, 20}));
  EXPECT_FALSE(front::CellSize(25, 80, 0, 0, TerminalReplies{}).known());
}

TEST(PictureLayoutTest, WholeFactorsThatFitTheScreensCellsCentred) {
  struct Case {
    const char* what;
    int width, height, screenRows, rows, columns;
    CellPixels cell;
    // Left and top pixel, the picture's own size, then the factors across and down; nullopt means
    // no picture.
    std::optional<PictureLayout> expected;
    // Largest image the terminal takes; 0 sets no limit.
    int maxWidth = 0, maxHeight = 0;
  };
  // The picture is centred in the screen's cells, themselves centred by whole cells. In the 200x60
  // terminal these start at column 60 and row (60 - 25) / 2 = 17, so at pixel 600, 340; the
  // margins 80 and 50 make it 680, 390. Under the limit of 1000, four times would be 1280 wide;
  // three times would fit but is not chosen.
  const Case cases[] = {
      {"320x200 in 10x20 cells: doubled as a monitor shows it",
       320,
       200,
       25,
       25,
       80,
       {10, 20},
       PictureLayout{80, 50, 320, 200, 2, 2}},
      {"640x200: doubled in height", 640, 200, 25, 25, 80, {10, 20}, PictureLayout{80, 50, 640, 200, 1, 2}},
      {"320x200 in cells of 20x40: four times",
       320,
       200,
       25,
       25,
       80,
       {20, 40},
       PictureLayout{160, 100, 320, 200, 4, 4}},
      {"640x480 in 80x30 cells of 8x16: exactly", 640, 480, 30, 30, 80, {8, 16}, PictureLayout{0, 0, 640, 480, 1, 1}},
      {"640x480 in 25 rows of 20 pixels", 640, 480, 30, 25, 80, {10, 20}, PictureLayout{80, 10, 640, 480, 1, 1}},
      {"in the middle of a 200x60 terminal", 320, 200, 25, 60, 200, {10, 20}, PictureLayout{680, 390, 320, 200, 2, 2}},
      {"xterm's 6x13 font: too small to double, square pixels",
       320,
       200,
       25,
       25,
       80,
       {6, 13},
       PictureLayout{80, 62, 320, 200, 1, 1}},
      {"wider than the screen's cells: the terminal's middle",
       640,
       200,
       25,
       60,
       200,
       {6, 13},
       PictureLayout{280, 290, 640, 200, 1, 1}},
      {"wider than the terminal: none", 640, 200, 25, 25, 80, {6, 13}, std::nullopt},
      {"taller than the terminal: none", 640, 480, 30, 25, 80, {8, 16}, std::nullopt},
      {"cell size unknown: none", 320, 200, 25, 25, 80, {}, std::nullopt},
      {"xterm's largest sixel image, 1000x1000, in cells of 20x40: doubled only",
       320,
       200,
       25,
       25,
       80,
       {20, 40},
       PictureLayout{480, 300, 320, 200, 2, 2},
       1000,
       1000},
      {"larger than the terminal's largest image: none", 640, 480, 30, 30, 80, {10, 20}, std::nullopt, 600, 600},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(front::LayOutPicture(c.width, c.height, c.screenRows, c.rows, c.columns, c.cell, c.maxWidth, c.maxHeight),
              c.expected);
  }
}

}  // namespace
