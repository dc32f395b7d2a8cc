#include "pc/video.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

pc::PixelText Banner(int x, int y, const char* text) {
  pc::PixelText t;
  t.x = x, t.y = y, t.text = text, t.colour = 133;
  return t;
}

// A text noted after its pixels were drawn lasts until a write changes a
// pixel of its box, whatever writes it; writes beside it leave it.
TEST(PixelTextTest, LastsUntilAPixelOfItsBoxChanges) {
  struct Case {
    const char* write;
    void (*apply)(pc::Video&);
    bool kept;
  };
  const Case cases[] = {
      {"pixel beside", [](pc::Video& v) { v.SetPixel(124, 100, 9); }, true},
      {"same value inside", [](pc::Video& v) { v.SetPixel(100, 100, 0); }, true},
      {"pixel inside", [](pc::Video& v) { v.SetPixel(115, 107, 9); }, false},
      {"box over it", [](pc::Video& v) { v.FillBox(105, 99, 119, 107, 255); }, false},
      {"text cell over it", [](pc::Video& v) { v.WriteChar(13, 13, 'x', 1, 2); }, false},
      {"text row cleared", [](pc::Video& v) { v.ClearRows(13, 13, 0, 0); }, false},
      {"text row below cleared", [](pc::Video& v) { v.ClearRows(15, 15, 0, 0); }, true},
      {"screen scrolled", [](pc::Video& v) { v.ScrollUp(1, 25, 0, 0); }, false},
      {"mode switch", [](pc::Video& v) { v.SetMode(pc::VideoMode::kVga320); }, false},
  };
  for (const Case& c : cases) {
    pc::Video video;
    video.SetMode(pc::VideoMode::kVga320);
    video.NotePixelText(Banner(100, 100, " 42"));  // box 100..123 x 100..107
    std::vector<uint8_t> damage;
    video.TakeDamage(damage);
    c.apply(video);
    EXPECT_EQ(video.pixelTexts().size(), c.kept ? 1u : 0u) << c.write;
  }
}

TEST(PixelTextTest, IsNotedOnlyInGraphicsModesAndOnTheScreen) {
  pc::Video video;
  video.NotePixelText(Banner(0, 0, "7"));
  EXPECT_TRUE(video.pixelTexts().empty());
  video.SetMode(pc::VideoMode::kVga320);
  video.NotePixelText(Banner(320, 0, "7"));
  video.NotePixelText(Banner(-8, -8, "7"));
  EXPECT_TRUE(video.pixelTexts().empty());
  video.NotePixelText(Banner(312, 192, "7"));
  ASSERT_EQ(video.pixelTexts().size(), 1u);
  std::vector<uint8_t> damage;
  video.TakeDamage(damage);  // the cell under the text is damaged for the front end
  EXPECT_EQ(damage[size_t(24 * 40 + 39)], 1);
}

}  // namespace

namespace {

// A row of pixels in one call: cut to the screen, and like single pixels it
// forgets only the texts whose pixels it changes.
TEST(VideoRowTest, PaintsTheVisiblePartAndDropsTextsItChanges) {
  pc::Video video;
  video.SetMode(pc::VideoMode::kVga320);
  video.NotePixelText(Banner(100, 100, " 42"));
  const std::vector<uint8_t> row(40, 9);
  video.SetPixelRow(-20, 0, row.data(), int(row.size()));
  video.SetPixelRow(300, 1, row.data(), int(row.size()));
  video.SetPixelRow(0, 200, row.data(), int(row.size()));
  EXPECT_EQ(video.PixelAt(0, 0), 9);
  EXPECT_EQ(video.PixelAt(19, 0), 9);
  EXPECT_EQ(video.PixelAt(20, 0), 0);
  EXPECT_EQ(video.PixelAt(319, 1), 9);
  EXPECT_EQ(video.PixelAt(0, 2), 0);
  const std::vector<uint8_t> black(24, 0);
  video.SetPixelRow(100, 103, black.data(), int(black.size()));  // the same values: kept
  EXPECT_EQ(video.pixelTexts().size(), 1u);
  video.SetPixelRow(90, 103, row.data(), 11);  // reaches x 100
  EXPECT_TRUE(video.pixelTexts().empty());
}

struct StepCounter final : pc::StepHook {
  int steps = 0;
  void Step() override { ++steps; }
};

int PixelsOf(const pc::Video& video, uint8_t colour) {
  return int(std::count(video.pixels().begin(), video.pixels().end(), colour));
}

// Lines and boxes are a step of the program for each row's worth of pixels
// (a step notices the help key), never one a pixel; a line or row wholly
// off the screen is a step still. They draw their part on the screen only.
TEST(VideoLineTest, StepsByTheRowAndDrawsWhatIsOnTheScreen) {
  struct Case {
    const char* name;
    void (*draw)(pc::Video&);
    int steps, pixels;
  };
  const Case cases[] = {
      {"vertical", [](pc::Video& v) { v.Line(87, 7, 87, 183, 5); }, 1, 177},
      {"vertical, upwards and cut", [](pc::Video& v) { v.Line(3, 250, 3, -20, 5); }, 1, 200},
      {"horizontal across", [](pc::Video& v) { v.Line(-10, 23, 700, 23, 5); }, 1, 640},
      {"sloped", [](pc::Video& v) { v.Line(0, 0, 639, 199, 5); }, 1, 640},
      {"sloped, longer than a row", [](pc::Video& v) { v.Line(0, 0, 1300, 199, 5); }, 3, 640},
      {"off the screen", [](pc::Video& v) { v.Line(-5, 300, 700, 300, 5); }, 1, 0},
      {"a box of 50 rows", [](pc::Video& v) { v.FillBox(639, 49, 0, 0, 5); }, 50, 640 * 50},
      {"a box cut at the bottom", [](pc::Video& v) { v.FillBox(10, 190, 19, 260, 5); }, 10, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    pc::Video video;
    video.SetMode(pc::VideoMode::kEga640x200);
    StepCounter counter;
    video.Attach(&counter);
    c.draw(video);
    EXPECT_EQ(counter.steps, c.steps);
    EXPECT_EQ(PixelsOf(video, 5), c.pixels);
    counter.steps = 0;
    c.draw(video);  // over itself: nothing changes, the steps are the same
    EXPECT_EQ(counter.steps, c.steps);
  }
}

// A line over a noted text forgets it only where it changes a pixel of its box.
TEST(VideoLineTest, DropsTheTextsItChanges) {
  pc::Video video;
  video.SetMode(pc::VideoMode::kVga320);
  video.NotePixelText(Banner(100, 100, " 42"));
  video.Line(90, 104, 130, 104, 0);  // black on black: no pixel changes
  EXPECT_EQ(video.pixelTexts().size(), 1u);
  video.Line(112, 90, 112, 120, 9);
  EXPECT_TRUE(video.pixelTexts().empty());
}

TEST(VideoRowTest, RegistersLoadInOneGoAndStayInRange) {
  pc::Video video;
  video.SetMode(pc::VideoMode::kVga320);
  const pc::Rgb rgb[3] = {{1, 2, 3}, {4, 5, 6}, {63, 63, 63}};
  video.SetRegisters(254, rgb, 3);
  EXPECT_EQ(video.colourRegister(254), (pc::Rgb{1, 2, 3}));
  EXPECT_EQ(video.colourRegister(255), (pc::Rgb{4, 5, 6}));
  EXPECT_EQ(video.colourRegister(0), pc::DefaultRegister(0));  // no wrap round
}

}  // namespace
