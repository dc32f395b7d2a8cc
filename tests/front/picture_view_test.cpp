// Graphics screens as pictures: the frames the builder sends, read back by
// the test's own reader of the protocols, against --png's picture.

#include "front/terminal/pictures/picture_view.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "front/common/screen_dump.h"
#include "front/terminal/cells/frame_builder.h"
#include "front/terminal/pictures/kitty_graphics.h"
#include "front/terminal/pictures/sixel_image.h"
#include "recording_painter.h"
#include "support/picture_replay.h"

namespace {

using front::PictureProtocol;
using front_testing::RecordingPainter;
using testing_support::Canvas;
using testing_support::PictureReplay;

Canvas Of(const front::Picture& p) {
  Canvas c;
  c.width = p.width, c.height = p.height;
  for (size_t i = 0; i + 2 < p.rgb.size(); i += 3) c.pixels.push_back({p.rgb[i], p.rgb[i + 1], p.rgb[i + 2]});
  return c;
}

TEST(KittyGraphicsTest, Base64AsTheProtocolWantsIt) {
  const std::pair<const char*, const char*> cases[] = {{"", ""},        {"f", "Zg=="},        {"fo", "Zm8="},
                                                       {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"\xff\xfe", "//4="}};
  for (auto [in, out] : cases) EXPECT_EQ(front::Base64(in), out) << in;
}

TEST(KittyGraphicsTest, LargeImagesGoInChunksWithTheKeysOnTheFirst) {
  front::Picture p;
  p.width = 200, p.height = 100;
  std::minstd_rand noise(1);  // which PNG cannot squeeze into one chunk
  for (int i = 0; i < p.width * p.height * 3; ++i) p.rgb.push_back(uint8_t(noise()));
  const std::string bytes = front::KittyShow(77, p, 3, 5);
  EXPECT_EQ(bytes.rfind("\x1b_Ga=T,f=100,i=77,p=1,q=2,C=1,X=3,Y=5,m=1;", 0), 0u);
  EXPECT_NE(bytes.find("\x1b\\\x1b_Gm=1;"), std::string::npos);
  EXPECT_NE(bytes.find("\x1b\\\x1b_Gm=0;"), std::string::npos);
  PictureReplay replay(25, 80, 10, 20);
  replay.MoveTo(1, 2);
  replay.Feed(bytes);
  EXPECT_EQ(replay.error(), "");
  ASSERT_EQ(replay.kittyImages().count(77), 1u);
  const testing_support::KittyImage& image = replay.kittyImages().at(77);
  EXPECT_EQ(image.x, 23);
  EXPECT_EQ(image.y, 25);
  EXPECT_EQ(testing_support::MeanError(image.pixels, 0, 0, 1, 1, Of(p)), 0);
  replay.Feed(front::KittyDelete(77));
  EXPECT_TRUE(replay.kittyImages().empty());
}

// Screens drawn into the video as the program draws them.
void Logo(pc::Video& video) {
  video.SetMode(pc::VideoMode::kVga320);
  for (int i = 0; i < 256; ++i) video.SetRegister(i, {uint8_t(i / 4), uint8_t((i * 3) % 64), uint8_t(63 - i / 4)});
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x) video.SetPixel(x, y, uint8_t((x / 2 + y) % 256));
  const std::string key = " <space> change numbers";
  for (size_t i = 0; i < key.size(); ++i) video.WriteChar(25, 1 + int(i), uint8_t(key[i]), 0, 200);
}

void Grid(pc::Video& video) {
  video.SetMode(pc::VideoMode::kEga640x200);
  video.FillBox(0, 0, 639, 199, 11);
  for (int x = 80; x < 600; x += 10) video.Line(x, 20, x, 190, 1);
  video.FillBox(100, 50, 109, 57, 4);
  const std::string title = "Past Texas Lotto Winning Numbers";
  for (size_t i = 0; i < title.size(); ++i) video.WriteChar(1, 20 + int(i), uint8_t(title[i]), 1, 11);
}

// A number of the quick pick drawn anew: a box in the middle of the picture.
void NewNumber(pc::Video& video) { video.FillBox(150, 100, 165, 107, 7); }

struct Terminal {
  Terminal(PictureProtocol protocol, int rows = 25, int columns = 80, int cellWidth = 10, int cellHeight = 20)
      : builder(front::TerminalProfile{}), painter(rows, columns), replay(rows, columns, cellWidth, cellHeight) {
    builder.StartPictures(protocol, front::TerminalReplies{});
    builder.Resize(rows, columns, columns * cellWidth, rows * cellHeight);
  }
  // One frame, given to the reader; the frame is returned.
  const front_testing::RecordedFrame& Present() {
    const size_t before = painter.frames.size();
    sent = builder.Present(video, painter);
    if (painter.frames.size() == before) painter.frames.emplace_back();  // nothing sent
    const front_testing::RecordedFrame& frame = painter.frames.back();
    if (frame.cleared) replay.Feed("\x1b[2J");
    for (const auto& g : frame.graphics) {
      if (g.row >= 0) replay.MoveTo(g.row, g.col);
      replay.Feed(g.bytes);
    }
    return frame;
  }
  // How far the terminal's pixels at x0, y0 (enlarged sx, sy) are from --png's.
  double Error(int x0, int y0, int sx, int sy) {
    return testing_support::MeanError(replay.Shown(), x0, y0, sx, sy, Of(front::RenderPicture(video)));
  }
  static int Commands(const front_testing::RecordedFrame& frame, const std::string& what) {
    int n = 0;
    for (const auto& g : frame.graphics)
      for (size_t at = g.bytes.find(what); at != std::string::npos; at = g.bytes.find(what, at + 1)) ++n;
    return n;
  }

  pc::Video video;
  front::FrameBuilder builder;
  RecordingPainter painter;
  PictureReplay replay;
  bool sent = false;
};

TEST(PictureViewTest, KittyPicturesAreThePngsPixelsSentOnceThenOnlyTheBandsThatChange) {
  Terminal t(PictureProtocol::kKitty);
  Logo(t.video);
  const auto& first = t.Present();
  EXPECT_EQ(t.replay.error(), "");
  EXPECT_EQ(t.Error(80, 50, 2, 2), 0);              // 320x200 doubled, in the middle of 800x500
  EXPECT_EQ(Terminal::Commands(first, "a=T"), 25);  // a band for each text row
  // The cells under the picture are blanks (the key line's text is in the picture).
  EXPECT_EQ(t.painter.Row(24).find("change"), std::string::npos);
  EXPECT_EQ(t.painter.At(12, 40).ch, U' ');

  t.Present();
  EXPECT_FALSE(t.sent);  // nothing changed: nothing sent

  NewNumber(t.video);
  const auto& changed = t.Present();
  EXPECT_EQ(Terminal::Commands(changed, "a=T"), 2);  // rows 100..107: the bands of rows 96.. and 104..
  EXPECT_EQ(Terminal::Commands(changed, "a=d"), Terminal::Commands(changed, "a=T"));
  EXPECT_TRUE(changed.cells.empty());
  EXPECT_EQ(t.Error(80, 50, 2, 2), 0);
  EXPECT_EQ(t.replay.kittyImages().size(), 25u);

  // A text screen takes every picture away.
  t.video.SetMode(pc::VideoMode::kText80);
  t.video.WriteChar(7, 35, 'M', 14, 6);
  t.Present();
  EXPECT_TRUE(t.replay.kittyImages().empty());
  EXPECT_EQ(t.painter.Text(6, 34, 1), "M");
}

TEST(PictureViewTest, WhatACrashWouldSendTakesTheKittyPicturesAwayAsLeavingDoes) {
  Terminal t(PictureProtocol::kKitty);
  Logo(t.video);
  t.Present();
  NewNumber(t.video);
  t.Present();
  const std::string crash = t.builder.LeavePicturesText();
  EXPECT_EQ(t.builder.LeavePicturesText(), crash);  // asking forgets nothing
  PictureReplay afterCrash = t.replay;
  afterCrash.Feed(crash);
  EXPECT_EQ(afterCrash.error(), "");
  EXPECT_TRUE(afterCrash.kittyImages().empty());
  EXPECT_EQ(t.builder.LeavePictures(), crash);
  EXPECT_EQ(t.builder.LeavePicturesText(), "");
}

TEST(PictureViewTest, KittyPictureMovesWithTheTerminalAndGivesWayToTheNotice) {
  Terminal t(PictureProtocol::kKitty);
  Grid(t.video);
  t.Present();
  EXPECT_EQ(t.Error(80, 50, 1, 2), 0);
  t.builder.Resize(31, 100, 1000, 620);  // larger: the screen's cells move to 10, 3
  t.painter.Resize(31, 100);
  t.replay = PictureReplay(31, 100, 10, 20);
  t.Present();
  EXPECT_EQ(t.replay.error(), "");
  EXPECT_EQ(t.replay.kittyImages().size(), 25u);
  EXPECT_EQ(t.Error(100 + 80, 60 + 50, 1, 2), 0);
  t.builder.Resize(24, 80, 800, 480);  // 24 rows: the picture still fits, in their middle
  t.painter.Resize(24, 80);
  t.replay = PictureReplay(24, 80, 10, 20);
  t.Present();
  EXPECT_EQ(t.Error(80, 40, 1, 2), 0);
  t.builder.Resize(23, 80, 800, 460);  // too small: the notice, no picture
  t.painter.Resize(23, 80);
  t.Present();
  EXPECT_EQ(t.replay.kittyImages().size(), 0u);
}

TEST(PictureViewTest, KittyBandsStartInsideTheirCells) {
  // xterm's 6x13 font: the picture at its own size from pixel 80, 62.
  Terminal t(PictureProtocol::kKitty, 25, 80, 6, 13);
  Logo(t.video);
  t.Present();
  EXPECT_EQ(t.replay.error(), "");
  EXPECT_EQ(t.Error(80, 62, 1, 1), 0);
}

TEST(PictureViewTest, AScreenTooLargeForTheTerminalStaysAMosaic) {
  Terminal t(PictureProtocol::kKitty, 25, 80, 8, 16);
  t.video.SetMode(pc::VideoMode::kVga640x480);
  t.video.FillBox(0, 0, 639, 479, 1);
  t.Present();
  EXPECT_TRUE(t.painter.frames.back().graphics.empty());
  EXPECT_FALSE(t.painter.At(12, 40).bg == front::ChooseColours({}, {}, front::TerminalProfile{}).bg);
}

TEST(PictureViewTest, SixelPicturesAreThePngsPixelsAndTheRowsThatChange) {
  if (!front::SixelBuilt()) GTEST_SKIP() << "built without libsixel: no sixel pictures";
  Terminal t(PictureProtocol::kSixel);
  Logo(t.video);
  const auto& first = t.Present();
  EXPECT_EQ(t.replay.error(), "");
  // Sixel colours are percentages: each component within a step of 255.
  EXPECT_LT(t.Error(80, 50, 2, 2), 1.5);
  EXPECT_EQ(first.graphics.front().bytes, "\x1b[?80;8452s\x1b[?80l\x1b[?8452h");
  ASSERT_EQ(t.replay.sixels().size(), 1u);  // all its rows in one go
  EXPECT_EQ(t.replay.sixels()[0].x, 80);

  NewNumber(t.video);  // pixel rows 100..107 -> terminal rows 250..265 -> cell rows 12 and 13
  const auto& changed = t.Present();
  EXPECT_FALSE(changed.cleared);
  ASSERT_EQ(t.replay.sixels().size(), 2u);
  EXPECT_EQ(t.replay.sixels()[1].y, 12 * 20);
  EXPECT_EQ(t.replay.sixels()[1].height, 2 * 20);
  EXPECT_LT(t.Error(80, 50, 2, 2), 1.5);

  t.Present();
  EXPECT_FALSE(t.sent);

  // A text screen clears the terminal (erasing the sixel pixels) and paints
  // every cell that is not the clear's blank: here none, all are black.
  t.video.SetMode(pc::VideoMode::kText80);
  const auto& text = t.Present();
  EXPECT_TRUE(text.cleared);
  EXPECT_TRUE(text.cells.empty());
  EXPECT_TRUE(text.graphics.empty());
  EXPECT_EQ(t.builder.LeavePicturesText(), "\x1b[?80;8452r");  // what a crash would send, as leaving does
  EXPECT_EQ(t.builder.LeavePictures(), "\x1b[?80;8452r");
  EXPECT_EQ(t.builder.LeavePicturesText(), "");
}

TEST(PictureViewTest, SixelImagesNeverReachPastTheBottomRow) {
  if (!front::SixelBuilt()) GTEST_SKIP() << "built without libsixel: no sixel pictures";
  // 640x480 in a terminal of 80x32 cells of 8x15: the picture fills it down
  // to its bottom row, and rows of 15 pixels do not make bands of six.
  Terminal t(PictureProtocol::kSixel, 32, 80, 8, 15);
  t.video.SetMode(pc::VideoMode::kVga640x480);
  t.video.FillBox(0, 0, 639, 479, 2);
  t.Present();
  t.video.FillBox(0, 470, 639, 479, 4);  // the bottom rows change
  t.Present();
  ASSERT_GE(t.replay.sixels().size(), 2u);
  for (const auto& s : t.replay.sixels()) EXPECT_LE(s.y + s.bandsHeight, 32 * 15) << s.y;
  EXPECT_LT(t.Error(0, 0, 1, 1), 1.5);
}

}  // namespace
