#include "front/terminal/cells/frame_builder.h"

#include <gtest/gtest.h>

#include <string>

#include "front/common/frame_pacer.h"
#include "front/common/vga_colour.h"
#include "front/terminal/cells/terminal_profile.h"
#include "pc/font.h"
#include "pc/video.h"
#include "recording_painter.h"

namespace {

using front::CursorPlacement;
using front::FrameBuilder;
using front::TermCell;
using front::TermColour;
using front::TerminalProfile;
using front_testing::RecordingPainter;

TerminalProfile DirectColour() {
  TerminalProfile p;
  p.directColour = true;
  return p;
}

// The default profile gives palette indexes instead of exact colours. An index in the 256-colour
// cube is 16 + 36r + 6g + b with steps of 0 to 5, so yellow is 16 + 180 + 30 + 1 = 227.
TerminalProfile Cube() { return TerminalProfile{}; }

// The C locale on a terminal with the VT100 line-drawing set.
TerminalProfile AsciiLocale() {
  TerminalProfile p;
  p.charset = front::Charset::Ascii();
  // The letters the terminal can draw in its line-drawing set. The cases that expect 'l', 'x' or
  // 'a' with the line-drawing flag need those letters in this string.
  p.lineDrawing = "`afgjklmnopqrstuvwxyz{|}~";
  return p;
}

// Expected colours go through the same front::EightBit as the palette's values, so no test has to
// repeat the scaling by hand.
TermColour Rgb(pc::Rgb c) { return TermColour::Rgb(front::EightBit(c.r), front::EightBit(c.g), front::EightBit(c.b)); }
TermColour Dos(int colour) { return Rgb(pc::StandardColour(colour)); }

void Write(pc::Video& video, int row, int col, const std::string& text, int fg, int bg) {
  // The cast matters for codes above 127: a signed char would otherwise turn negative. Nothing
  // wraps here, so the text has to fit between col and the end of the row.
  for (size_t i = 0; i < text.size(); ++i) video.WriteChar(row, col + int(i), uint8_t(text[i]), fg, bg);
}

struct Screen {
  // The builder takes its profile first and learns its size from Resize; the painter gets the same
  // size, so cell positions mean the same to both.
  explicit Screen(TerminalProfile profile, int rows = 25, int columns = 80)
      : builder(std::move(profile)), painter(rows, columns) {
    builder.Resize(rows, columns);
  }
  // True when a frame went to the painter, false when nothing differed from the last one.
  bool Present() { return builder.Present(video, painter); }
  // Both must change together, or the builder would place cells on a grid the painter does not
  // have. Nothing is painted until the next Present.
  void Resize(int rows, int columns) {
    builder.Resize(rows, columns);
    painter.Resize(rows, columns);
  }
  pc::Video video;
  FrameBuilder builder;
  RecordingPainter painter;
};

struct TextCase {
  const char* what;
  TerminalProfile profile;
  // attr is a DOS attribute byte: the low four bits are the foreground, the next three the
  // background and the top bit is blink. 0x6E is yellow (14) on brown (6), and 0xEE is the same
  // with blink.
  uint8_t ch, attr;
  TermCell expected;
};

TEST(FrameBuilderTest, TextCellsInTheirFormAndColours) {
  TerminalProfile noBlink = DirectColour();
  noBlink.blink = false;
  const TermColour yellow = Dos(14), brown = Dos(6), red = Dos(4), cyan = Dos(3);
  // The codes are code page 437: 219 is the full block, 201 a double corner, 177 a shade and 130
  // an accented e. Where the full block is missing, a blank whose background takes the foreground
  // colour looks the same: 0x34 is red on cyan, and the blank gets 124, red, as its background.
  const TextCase cases[] = {
      {"yellow on brown, exact", DirectColour(), 'A', 0x6E, {U'A', false, 0, yellow, brown}},
      {"yellow on brown, cube", Cube(), 'A', 0x6E, {U'A', false, 0, TermColour::Index(227), TermColour::Index(130)}},
      {"blink", DirectColour(), 'A', 0xEE, {U'A', false, front::kBlink, yellow, brown}},
      {"blink where the terminal has none", noBlink, 'A', 0xEE, {U'A', false, 0, yellow, brown}},
      {"full block in UTF-8", DirectColour(), 219, 0x34, {U'\u2588', false, 0, red, cyan}},
      {"full block in C: a reversed blank",
       AsciiLocale(),
       219,
       0x34,
       {U' ', false, 0, TermColour::Index(37), TermColour::Index(124)}},
      {"frame corner in UTF-8", DirectColour(), 201, 0x6E, {U'\u2554', false, 0, yellow, brown}},
      {"frame corner in C: line drawing",
       AsciiLocale(),
       201,
       0x6E,
       {U'l', true, 0, TermColour::Index(227), TermColour::Index(130)}},
      {"shade in C: checker board",
       AsciiLocale(),
       177,
       0x6E,
       {U'a', true, 0, TermColour::Index(227), TermColour::Index(130)}},
      {"accented letter in C: its letter",
       AsciiLocale(),
       130,
       0x6E,
       {U'e', false, 0, TermColour::Index(227), TermColour::Index(130)}},
  };
  for (const TextCase& c : cases) {
    Screen s(c.profile);
    // The attribute is taken apart here because WriteChar wants its pieces: 0xEE gives foreground
    // 14, background 6 and blink on. Row 3, column 5 on a terminal without margins is cell (2, 4).
    s.video.WriteChar(3, 5, c.ch, c.attr & 15, (c.attr >> 4) & 7, (c.attr & 0x80) != 0);
    s.Present();
    EXPECT_EQ(s.painter.At(2, 4), c.expected) << c.what;
  }
}

TEST(FrameBuilderTest, CursorAsTheProgramSetIt) {
  struct Case {
    const char* what;
    bool visible;
    int start, row, col;
    pc::VideoMode mode;
    int terminalRows, terminalColumns;
    CursorPlacement expected;
  };
  // On 31x100 the margins are (31 - 25) / 2 = 3 rows and (100 - 80) / 2 = 10 columns, so the
  // cursor at row 23, column 60 lands on 22 + 3 = 25 and 59 + 10 = 69. A terminal of 23 rows is
  // one short of the minimum, so it gets the notice and no cursor.
  const Case cases[] = {
      {"block behind the prompt", true, 0, 23, 60, pc::VideoMode::kText80, 25, 80, {CursorPlacement::kBlock, 22, 59}},
      {"underline", true, 6, 1, 1, pc::VideoMode::kText80, 25, 80, {CursorPlacement::kUnderscore, 0, 0}},
      {"switched off", false, 0, 5, 5, pc::VideoMode::kText80, 25, 80, {}},
      {"in the middle of a larger terminal",
       true,
       6,
       23,
       60,
       pc::VideoMode::kText80,
       31,
       100,
       {CursorPlacement::kUnderscore, 25, 69}},
      {"none in graphics modes", true, 0, 12, 65, pc::VideoMode::kEga640x200, 25, 80, {}},
      {"none while the notice shows", true, 0, 23, 60, pc::VideoMode::kText80, 23, 80, {}},
  };
  for (const Case& c : cases) {
    Screen s(DirectColour(), c.terminalRows, c.terminalColumns);
    s.video.SetMode(c.mode);
    s.video.SetCursorShape(c.start, 7);
    s.video.SetCursorVisible(c.visible);
    s.video.SetCursorPosition(c.row, c.col);
    s.Present();
    // back() on an empty vector is undefined, so the test stops here if no frame came.
    ASSERT_FALSE(s.painter.frames.empty());
    EXPECT_EQ(s.painter.frames.back().cursor, c.expected) << c.what;
  }
}

// The main menu's way of drawing: text mode, a cleared screen, the texts.
void DrawMenu(pc::Video& video) {
  video.SetMode(pc::VideoMode::kText80);
  // Brown on all 25 rows makes each cell differ from a blank terminal cell, so the first frame has
  // to carry all 25 * 80 = 2000.
  video.ClearRows(1, 25, 14, 6);
  Write(video, 2, 16, "**************** TEXAS LOTTERY ****************", 14, 6);
  Write(video, 7, 35, "MAIN MENU", 14, 6);
  for (int item = 1; item <= 8; ++item) Write(video, 10 + item, 4, " " + std::to_string(item) + " * ITEM", 14, 6);
  Write(video, 23, 30, "ENTER YOUR CHOICE ( 1 THRU 8 )", 14, 6);
  video.SetCursorShape(0, 7);
  // The prompt is 30 characters long from column 30, so it ends at 59 and the cursor stands right
  // behind it.
  video.SetCursorPosition(23, 60);
}

TEST(FrameBuilderTest, AScreenRedrawnTheSameSendsNothing) {
  Screen s(DirectColour());
  DrawMenu(s.video);
  ASSERT_TRUE(s.Present());
  ASSERT_EQ(s.painter.frames.size(), 1u);
  EXPECT_TRUE(s.painter.frames[0].cleared);
  EXPECT_EQ(s.painter.frames[0].cells.size(), 2000u);  // a brown screen
  // The redraw clears the screen on its way, but Present sees just the finished result, which
  // matches what was sent before.
  DrawMenu(s.video);
  EXPECT_FALSE(s.Present());
  EXPECT_EQ(s.painter.frames.size(), 1u);
  // One changed character is one cell.
  DrawMenu(s.video);
  // Column 35 on the PC is column 34 in the frame; the other 1999 cells are redrawn with what they
  // already held and must stay out of it.
  s.video.WriteChar(7, 35, 'N', 14, 6);
  EXPECT_TRUE(s.Present());
  ASSERT_EQ(s.painter.frames.size(), 2u);
  ASSERT_EQ(s.painter.frames[1].cells.size(), 1u);
  EXPECT_EQ(s.painter.frames[1].cells[0].col, 34);
}

TEST(FrameBuilderTest, ModeChangeSendsOnlyWhatDiffers) {
  Screen s(DirectColour());
  DrawMenu(s.video);
  s.Present();
  // 40 columns in the middle of 80: the cells around them go back to blank.
  s.video.SetMode(pc::VideoMode::kText40);
  // The margin is (80 - 40) / 2 = 20 columns, so column 1 appears at terminal column 20, and
  // column 19 is the last one outside the picture.
  s.video.WriteChar(1, 1, 'X', 15, 1);
  s.Present();
  ASSERT_EQ(s.painter.frames.size(), 2u);
  // A mode change is sent as differences, without clearing the terminal. The menu's leftovers must
  // therefore be overwritten cell by cell, which the checks below look for both inside and outside
  // the 40 columns.
  EXPECT_FALSE(s.painter.frames[1].cleared);
  EXPECT_EQ(s.painter.At(0, 20).ch, U'X');
  EXPECT_EQ(s.painter.At(0, 20).bg, Dos(1));
  EXPECT_EQ(s.painter.At(0, 19), TermCell{});
  EXPECT_EQ(s.painter.At(10, 4), TermCell{});  // the menu items are gone
  EXPECT_EQ(s.painter.At(6, 34).ch, U' ');     // and "MAIN MENU"
  EXPECT_EQ(s.painter.At(0, 21).bg, Dos(0));   // the 40 columns' own blanks, black
}

TEST(FrameBuilderTest, ResizeRepaintsTheScreenInTheMiddle) {
  Screen s(DirectColour());
  DrawMenu(s.video);
  s.Present();
  // Three rows and ten columns of margin move MAIN MENU from row 6, column 34 to row 9, column 44.
  // The frame has to start from a cleared terminal, since nearly everything sits somewhere else
  // now.
  s.Resize(31, 100);
  s.Present();
  ASSERT_EQ(s.painter.frames.size(), 2u);
  EXPECT_TRUE(s.painter.frames[1].cleared);
  EXPECT_EQ(s.painter.Text(9, 44, 9), "MAIN MENU");
  EXPECT_EQ(s.painter.At(0, 5), TermCell{});  // outside the PC's screen
  EXPECT_EQ(s.painter.frames[1].cursor, (CursorPlacement{CursorPlacement::kBlock, 25, 69}));
}

struct GraphicsCase {
  const char* what;
  TerminalProfile profile;
  // A plain function pointer, which lambdas without captures convert to. The test also compares it
  // to find out which cell to look at.
  void (*draw)(pc::Video&);
  TermCell expected;
};

TEST(FrameBuilderTest, GraphicsCellAsItsTextOrAMosaicOfItsPixels) {
  // The grid screen: blue ruling on light cyan, a red block for a hit.
  auto hit = [](pc::Video& v) { v.WriteChar(4, 12, 219, 4, 11); };
  // A text cell is 8x8 pixels, so x = 7 is its right edge and y = 7 its bottom. The corner is
  // expected as a right-hand bar with an underline, since one character cannot show both lines.
  auto corner = [](pc::Video& v) {
    v.ClearRows(1, 25, 1, 11);
    v.Line(7, 0, 7, 7, 1);
    v.Line(0, 7, 7, 7, 1);
  };
  auto line = [](pc::Video& v) {
    v.ClearRows(1, 25, 1, 11);
    v.Line(7, 0, 7, 7, 1);
  };
  // Pixels 4 to 7 both ways are the lower right quarter of the first cell, which is what U+2597
  // shows.
  auto quadrant = [](pc::Video& v) { v.FillBox(4, 4, 7, 7, 2); };
  auto digit = [](pc::Video& v) { v.WriteChar(1, 1, '7', 1, 11); };
  const TermColour blue = Dos(1), cyan = Dos(11), red = Dos(4);
  const GraphicsCase cases[] = {
      {"written text", DirectColour(), digit, {U'7', false, 0, blue, cyan}},
      {"a hit", DirectColour(), hit, {U'\u2588', false, 0, red, cyan}},
      {"a hit in C: a reversed blank",
       AsciiLocale(),
       hit,
       {U' ', false, 0, TermColour::Index(87), TermColour::Index(124)}},
      {"ruling corner", DirectColour(), corner, {U'\u2595', false, front::kUnderline, blue, cyan}},
      {"ruling corner in C",
       AsciiLocale(),
       corner,
       {U'x', true, front::kUnderline, TermColour::Index(19), TermColour::Index(87)}},
      {"ruling line in C", AsciiLocale(), line, {U'x', true, 0, TermColour::Index(19), TermColour::Index(87)}},
      {"quadrant", DirectColour(), quadrant, {U'\u2597', false, 0, Dos(2), Dos(0)}},
      // no quadrants in C: the nearest shape it has, here a blank
      {"quadrant in C", AsciiLocale(), quadrant, {U' ', false, 0, TermColour::Index(16), TermColour::Index(16)}},
  };
  for (const GraphicsCase& c : cases) {
    Screen s(c.profile);
    s.video.SetMode(pc::VideoMode::kEga640x200);
    // Drawing comes after SetMode, so that lines and boxes land in the graphics picture and not on
    // a text screen.
    c.draw(s.video);
    s.Present();
    // The unary plus turns the lambda into its function pointer, so that it can be compared with
    // c.draw.
    const bool hitCase = c.draw == +hit;
    EXPECT_EQ(hitCase ? s.painter.At(3, 11) : s.painter.At(0, 0), c.expected) << c.what;
  }
}

// A grid page as the grid screen draws it: the ruling again before each of
// twenty rows, each row a date and six blocks.
void DrawGridRow(pc::Video& video, int row) {
  // Vertical lines run from x = 87 to 487 and horizontal ones from y = 23 to 183, eight apart,
  // each on the last pixel of a text cell. Later rows draw them again across earlier blocks: the
  // block for 3 covers x = 104 to 111, and the line at 87 + 8 * 3 = 111 crosses it. The test below
  // still expects a full block there.
  for (int k = 0; k <= 50; ++k) video.Line(87 + 8 * k, 7, 87 + 8 * k, 183, 1);
  for (int k = 0; k <= 20; ++k) video.Line(1, 23 + 8 * k, 488, 23 + 8 * k, 1);
  Write(video, row, 1, "07/15/00", 1, 11);
  // A number n stands in column n + 11, so 3 is terminal column 13 and 49 is column 59. Odd
  // numbers are red and even ones blue.
  for (int n : {3, 14, 22, 31, 40, 49}) video.WriteChar(row, n + 11, 219, n % 2 ? 4 : 1, 11);
}

TEST(FrameBuilderTest, AScreenDrawnWithinAFrameArrivesInOneBatch) {
  using Time = front::FramePacer::Time;
  Screen s(DirectColour());
  front::FramePacer pacer;
  s.Present();
  // The blank first frame is sent and forgotten, so that the counts below start from nothing. The
  // clock then jumps to one second, and what holds a frame back is the wait after a change, not
  // the frame sent at 0.
  pacer.Sent(Time(0));
  s.painter.frames.clear();
  uint64_t sent = s.video.generation();
  Time now(1'000'000);
  // Stands in for the front end's loop: it asks the pacer at each step, and after a frame it
  // records both the time and the generation shown. Without the new generation the screen would
  // count as changed for ever.
  auto work = [&](Time duration) {  // the program works; the front end looks in every 200 us
    for (Time end = now + duration; now < end; now += Time(200))
      if (pacer.DueWhileWorking(now, s.video.generation() != sent)) {
        s.Present();
        pacer.Sent(now);
        sent = s.video.generation();
      }
  };
  s.video.SetMode(pc::VideoMode::kEga640x200);
  s.video.ClearRows(1, 25, 1, 11);
  for (int row = 4; row <= 23; ++row) {
    DrawGridRow(s.video, row);
    // Steps of 200 us overshoot 500, so each row takes 600 us. Twenty rows make 12 ms, less than a
    // frame's 16.667 ms, so no half-drawn page may show.
    work(Time(500));
  }
  EXPECT_TRUE(s.painter.frames.empty());
  s.Present();  // the page waits for a key
  ASSERT_EQ(s.painter.frames.size(), 1u);
  EXPECT_EQ(s.painter.At(3, 13).ch, U'\u2588');   // 3 on the first row
  EXPECT_EQ(s.painter.At(22, 59).ch, U'\u2588');  // 49 on the last

  // Work that goes on for 300 ms is shown about 60 times a second.
  s.painter.frames.clear();
  for (int i = 0; i < 300; ++i) {
    // The column advances with each write and the digit after each full row, so each write changes
    // a cell. Writing the same character again would leave Present with nothing to send.
    s.video.WriteChar(25, 1 + i % 80, uint8_t('0' + i / 80), 1, 11);
    work(Time(1000));
  }
  // 300 ms hold 18 frames of 16.667 ms. Looks come 200 us apart and each wait starts at the next
  // change, so a few fewer are allowed.
  EXPECT_GE(s.painter.frames.size(), 15u);
  EXPECT_LE(s.painter.frames.size(), 18u);
}

TEST(FrameBuilderTest, TooSmallATerminalShowsTheNoticeOnly) {
  Screen s(DirectColour(), 23, 80);
  DrawMenu(s.video);
  EXPECT_TRUE(s.builder.tooSmall());
  s.Present();
  const std::string notice = "Drawstat needs a terminal of 80\u00D724 or more; this one has 80\u00D723. Enlarge it.";
  // The multiplication sign is two bytes but one column, so the notice is 75 columns wide. The 5
  // left over split into 2 before and 3 after, and row 11 is the middle of 23.
  EXPECT_EQ(s.painter.Row(11), std::string(2, ' ') + notice + std::string(3, ' '));
  for (int row = 0; row < 23; ++row) {
    if (row == 11) continue;
    EXPECT_EQ(s.painter.Row(row), std::string(80, ' ')) << row;
  }
  EXPECT_EQ(s.painter.frames.back().cursor, CursorPlacement{});
  // Grown back: the screen as it is now.
  s.video.WriteChar(7, 35, 'N', 14, 6);
  s.Resize(25, 80);
  s.Present();
  EXPECT_EQ(s.painter.Text(6, 34, 9), "NAIN MENU");
  EXPECT_EQ(s.painter.frames.back().cursor, (CursorPlacement{CursorPlacement::kBlock, 22, 59}));
}

// A screen with something on every row: no row to spare on 24.
void DrawFullScreen(pc::Video& video) {
  video.SetMode(pc::VideoMode::kText80);
  video.ClearRows(1, 25, 14, 6);
  // Text on each row leaves no blank row that could be dropped unnoticed.
  for (int row = 1; row <= 25; ++row) Write(video, row, 1, "ROW " + std::to_string(row), 14, 6);
  video.SetCursorShape(0, 7);
  video.SetCursorPosition(20, 10);
}

TEST(FrameBuilderTest, OnTwentyFourRowsAFullScreenLeavesOutTheRowFarthestFromTheCursorAndMarksTheGap) {
  struct Case {
    const char* what;
    TerminalProfile profile;
    int columns;
    int left;     // where the screen starts
    int markCol;  // the sign's column
    char32_t mark;
  };
  // On 100 columns the screen starts at (100 - 80) / 2 = 10 and ends at 89, so the sign fits in
  // column 90. On 80 columns there is no margin, and it covers the last column.
  const Case cases[] = {
      {"over the last column", DirectColour(), 80, 0, 79, U'\u00BB'},
      {"in the margin of a wider terminal", DirectColour(), 100, 10, 90, U'\u00BB'},
      {"in C", AsciiLocale(), 80, 0, 79, U'>'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Screen s(c.profile, 24, c.columns);
    DrawFullScreen(s.video);
    s.Present();
    // Row 1 is left out: row 2 comes first, with the sign.
    EXPECT_EQ(s.builder.folded(), (front::RowFoldChoice{0, true}));
    EXPECT_EQ(s.painter.Text(0, c.left, 6), "ROW 2 ");
    EXPECT_EQ(s.painter.Text(23, c.left, 6), "ROW 25");
    EXPECT_EQ(s.painter.At(0, c.markCol).ch, c.mark);
    EXPECT_EQ(s.painter.At(1, c.markCol).ch, U' ');
    // The cursor is on row 20, index 19. The missing row lies above it, so it moves up one to 18.
    EXPECT_EQ(s.painter.frames.back().cursor, (CursorPlacement{CursorPlacement::kBlock, 18, c.left + 9}));
  }

  // A change elsewhere sends only itself: the picture does not jump.
  Screen s(DirectColour(), 24, 80);
  DrawFullScreen(s.video);
  s.Present();
  // Row 10 is index 9 and appears on terminal row 8 because of the row missing above.
  s.video.WriteChar(10, 1, 'r', 14, 6);
  s.Present();
  ASSERT_EQ(s.painter.frames.back().cells.size(), 1u);
  EXPECT_EQ(s.painter.frames.back().cells[0].row, 8);
  // The row left out changes: it shows, and another goes, far from the cursor and the change.
  s.video.WriteChar(1, 1, 'r', 14, 6);
  s.Present();
  EXPECT_EQ(s.painter.Text(0, 0, 5), "rOW 1");
  // Index 10 is 10 rows from the change and 9 from the cursor, while the last row is just 5 from
  // the cursor. Terminal row 10 then shows the row after the gap, ROW 12.
  EXPECT_EQ(s.builder.folded(), (front::RowFoldChoice{10, true}));
  EXPECT_EQ(s.painter.Text(10, 0, 6), "ROW 12");
}

// A 320x200 screen drawn as the logo screen draws one: a picture in colour
// registers, a key line through the text grid, numbers drawn as pixels.
constexpr const char* kKeyLine = " <space> change numbers    <enter> menu";

void DrawBanner(pc::Video& video, int x, int y, const std::string& text, uint8_t colour) {
  for (size_t i = 0; i < text.size(); ++i) {
    // Eight bytes, one for each row of pixels, with the leftmost pixel in the highest bit.
    const uint8_t* glyph = pc::Glyph8x8(uint8_t(text[i]));
    for (int r = 0; r < 8; ++r)
      for (int b = 0; b < 8; ++b)
        if (glyph[r] & (0x80 >> b)) video.SetPixel(x + int(i) * 8 + b, y + r, colour);
  }
  // The pixels alone are just a picture. The note tells the video which text they spell and where,
  // so that the builder can show it as characters. The cell size keeps its defaults; text in
  // another size has to set it.
  pc::PixelText label;
  label.x = x, label.y = y, label.text = text, label.colour = colour;
  video.NotePixelText(label);
}

void DrawLogoLike(pc::Video& video) {
  video.SetMode(pc::VideoMode::kVga320);
  video.SetRegister(1, {63, 0, 0});
  video.SetRegister(2, {0, 0, 63});
  video.SetRegister(133, {0, 0, 0});
  video.SetRegister(149, {40, 40, 40});
  video.SetRegister(255, {63, 63, 50});
  // Red fills y = 0 to 99 and blue 100 to 191. The last eight lines are text row 25, which the key
  // line covers.
  video.FillBox(0, 0, 319, 99, 1);
  video.FillBox(0, 100, 319, 191, 2);
  video.FillBox(110, 100, 135, 115, 255);  // a ball's face
  DrawBanner(video, 108, 104, " 42", 133);
  DrawBanner(video, 13, 155, " 7", 133);
  const std::string key = kKeyLine;
  for (size_t i = 0; i < key.size(); ++i) video.WriteChar(25, 1 + int(i), uint8_t(key[i]), 0, 149);
}

TEST(FrameBuilderTest, Vga320PictureAsHalfBlocksWithItsTextsReadable) {
  struct Case {
    const char* what;
    TerminalProfile profile;
    int rows, columns;
    int keyRow, numberRow, sevenRow;
    int edgeRow;  // the row whose cells hold the edge between red and blue
  };
  // With 25 rows a cell is 8 pixels high, so the edge at y = 100 falls at 12.5, in the middle of
  // row 12. With 50 rows it falls at 25 and with 24 rows at exactly 12, between two rows, so no
  // cell holds both colours and edgeRow is -1.
  const Case cases[] = {
      {"80x25", DirectColour(), 25, 80, 24, 13, 19, 12},
      {"160x50: twice as fine", DirectColour(), 50, 160, 49, 27, 39, -1},
      {"80x24: drawn in 24 rows", DirectColour(), 24, 80, 23, 12, 19, -1},
      {"80x25 in C", AsciiLocale(), 25, 80, 24, 13, 19, 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Screen s(c.profile, c.rows, c.columns);
    DrawLogoLike(s.video);
    s.Present();
    // Cells gives one character for each column, so a position found in it is a column. In the
    // UTF-8 of Row a half block takes three bytes and would shift the result.
    const std::u32string key = s.painter.Cells(c.keyRow);
    EXPECT_NE(key.find(U"<space> change numbers"), std::string::npos) << s.painter.Row(c.keyRow);
    EXPECT_NE(key.find(U"<enter> menu"), std::string::npos) << s.painter.Row(c.keyRow);
    // Near their places: "<space>" starts at pixel 8, "<enter>" at pixel 224.
    EXPECT_LT(key.find(U"<space>"), size_t(c.columns / 4));
    EXPECT_GT(key.find(U"<enter>"), size_t(c.columns / 2));
    const size_t at = s.painter.Cells(c.numberRow).find(U"42");
    ASSERT_NE(at, std::string::npos) << s.painter.Row(c.numberRow);
    // Under the number's pixels (116..131), on the ball's face.
    EXPECT_GE(int(at), 116 * c.columns / 320 - 1);
    EXPECT_LE(int(at), 131 * c.columns / 320);
    const TermCell four = s.painter.At(c.numberRow, int(at));
    // The expected colours come from ChooseColours with the case's own profile, so the same checks
    // serve exact colours and palette indexes.
    const front::CellColours face = front::ChooseColours({0, 0, 0}, {63, 63, 50}, c.profile);
    EXPECT_EQ(four.fg, face.fg);
    EXPECT_EQ(four.bg, face.bg);
    EXPECT_NE(s.painter.Row(c.sevenRow).find('7'), std::string::npos);
    // The picture: red above, blue below, and the edge between them.
    const front::CellColours redBlue = front::ChooseColours({63, 0, 0}, {0, 0, 63}, c.profile);
    EXPECT_EQ(s.painter.At(2, 2).bg, redBlue.fg);
    EXPECT_EQ(s.painter.At(c.keyRow - 2, 2).bg, redBlue.bg);
    EXPECT_EQ(s.painter.frames.back().cursor, CursorPlacement{});
    if (c.edgeRow < 0) continue;
    const TermCell edge = s.painter.At(c.edgeRow, 2);
    if (c.profile.charset.Has(U'\u2580')) {
      // The upper half block paints its top half in the foreground, red, and leaves the bottom
      // half to the background, blue.
      EXPECT_EQ(edge, (TermCell{U'\u2580', false, 0, redBlue.fg, redBlue.bg}));
    } else {  // no half blocks: the colour between
      EXPECT_EQ(edge, (TermCell{U' ', false, 0, front::ChooseColours({32, 0, 32}, {32, 0, 32}, c.profile).bg,
                                front::ChooseColours({32, 0, 32}, {32, 0, 32}, c.profile).bg}));
    }
  }
}

TEST(FrameBuilderTest, Vga320NumbersThatChangeAreSentAgain) {
  Screen s(DirectColour());
  DrawLogoLike(s.video);
  s.Present();
  // The box covers the whole 4 (x = 116 to 123) but just half of the 2 (124 to 131). That has to
  // be enough to drop the noted text, or the old number would stay readable over changed pixels.
  s.video.FillBox(113, 103, 127, 111, 255);  // blank the number's box
  s.Present();
  EXPECT_EQ(s.painter.Row(13).find("42"), std::string::npos);
  DrawBanner(s.video, 108, 104, " 19", 133);
  s.Present();
  EXPECT_NE(s.painter.Row(13).find("19"), std::string::npos);
}

}  // namespace

namespace {

TEST(FrameBuilderTest, Vga320TextsLargeEnoughToReadInBlocksStayBlocks) {
  Screen s(DirectColour());
  s.video.SetMode(pc::VideoMode::kVga320);
  s.video.FillBox(0, 0, 63, 31, 15);  // "A" four times the size, as a block
  pc::PixelText big;
  // At 80 columns a terminal cell is 4 pixels wide and 8 high, so each letter spans 8x4 cells.
  // Printing it as one small character would lose its size.
  big.x = 0, big.y = 0, big.cellWidth = 32, big.cellHeight = 32, big.text = "AB", big.colour = 15;
  s.video.NotePixelText(big);
  s.Present();
  for (int row = 0; row < 4; ++row) EXPECT_EQ(s.painter.Row(row).find_first_not_of(' '), std::string::npos);
  EXPECT_EQ(s.painter.At(1, 3).bg, Dos(15));  // the picture as drawn

  // On 320x100 a text cell is 8x4 terminal cells: its glyph shows pixel for pixel.
  Screen large(DirectColour(), 100, 320);
  large.video.SetMode(pc::VideoMode::kVga320);
  large.video.WriteChar(1, 1, 'A', 15, 0);
  large.Present();
  for (int row = 0; row < 4; ++row) EXPECT_EQ(large.painter.Row(row).find('A'), std::string::npos);
  int lit = 0;  // the A's pixels, in blocks
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 8; ++col) {
      const TermCell& cell = large.painter.At(row, col);
      // A cell is 1x2 pixels here. It counts as lit when its background is white, or when it is an
      // upper half block with a white top.
      lit += cell.bg == Dos(15) || (cell.ch == U'\u2580' && cell.fg == Dos(15));
    }
  // A loose lower limit out of 32 cells, so that the test does not depend on the exact shape of
  // the font's A.
  EXPECT_GE(lit, 8);
}

}  // namespace
