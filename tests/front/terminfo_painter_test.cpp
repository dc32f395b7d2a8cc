#include "front/terminal/tty/terminfo_painter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using front::CursorPlacement;
using front::TermCell;
using front::TermColour;
using front::TerminfoPainter;
using front::TerminfoStrings;

// As terminfo describes xterm-256color, and as it describes screen and tmux.
TerminfoStrings Xterm() {
  TerminfoStrings s;
  // %i makes the zero-based row and column count from 1, so Put at row 0, column 3 gives ESC
  // [1;4H.
  s.cup = "\x1b[%i%p1%d;%p2%dH";
  s.clear = "\x1b[H\x1b[2J";
  s.sgr0 = "\x1b(B\x1b[m";
  s.bold = "\x1b[1m";
  s.blink = "\x1b[5m";
  s.smul = "\x1b[4m";
  // Three ranges: below 8 gives 3n, below 16 gives 9 and n - 8, the rest 38;5;n. Index 11 becomes
  // 93 and 227 becomes 38;5;227; setab does likewise, 12 becoming 104.
  s.setaf = "\x1b[%?%p1%{8}%<%t3%p1%d%e%p1%{16}%<%t9%p1%{8}%-%d%e38;5;%p1%d%;m";
  s.setab = "\x1b[%?%p1%{8}%<%t4%p1%d%e%p1%{16}%<%t10%p1%{8}%-%d%e48;5;%p1%d%;m";
  s.civis = "\x1b[?25l";
  s.cnorm = "\x1b[?12l\x1b[?25h";
  s.cvvis = "\x1b[?12;25h";
  s.smacs = "\x1b(0";
  s.rmacs = "\x1b(B";
  s.acsc = "``aaffggjjkkllmmnnooppqqrrssttuuvvwwxxyyzz{{||}}~~";
  s.colours = 256;
  return s;
}

TerminfoStrings Screen() {
  TerminfoStrings s = Xterm();
  s.civis = "\x1b[?25l";
  s.cnorm = "\x1b[34h\x1b[?25h";
  // Unlike xterm's, this cvvis has no ?25h, so it changes the shape but does not show a hidden
  // cursor.
  s.cvvis = "\x1b[34l";
  return s;
}

struct Sent {
  std::vector<std::string> writes;
  TerminfoPainter::Sink sink() {
    // Each call is stored as its own string, so the tests can count writes. The lambda holds this,
    // so a Sent has to outlive its painter and must not be moved.
    return [this](std::string_view bytes) { writes.emplace_back(bytes); };
  }
};

const TermColour kYellow = TermColour::Index(227), kBrown = TermColour::Index(130);

TEST(TerminfoPainterTest, CellsBecomeTheTerminalsBytes) {
  struct Case {
    const char* what;
    TerminfoStrings strings;
    front::Charset charset;
    std::vector<std::pair<int, TermCell>> cells;  // column on row 0, cell
    std::string expected;
  };
  const TermCell a{U'A', false, 0, kYellow, kBrown}, b{U'B', false, 0, kYellow, kBrown};
  TerminfoStrings direct = Xterm();
  direct.directTerminfo = true;
  TerminfoStrings eight = Xterm();  // as terminfo describes xterm
  // This form merely appends the number: index 11 through it would give ESC [311m. Hence the case
  // below expects the bright colours as 93 and 104.
  eight.setaf = "\x1b[3%p1%dm";
  eight.setab = "\x1b[4%p1%dm";
  eight.colours = 8;
  // Read an expected string as cursor move, sgr0, attributes, foreground, background, characters.
  // Later cells add only what changes. A blank shows no foreground, so its kBrown is not sent and
  // the B after it needs no colour either. Going back to default colours is done with sgr0, which
  // clears the whole style.
  const Case cases[] = {
      {"a run of one style",
       Xterm(),
       front::Charset::Utf8(),
       {{3, a}, {4, b}},
       "\x1b[1;4H\x1b(B\x1b[m\x1b[38;5;227m\x1b[48;5;130mAB"},
      {"a gap moves the cursor",
       Xterm(),
       front::Charset::Utf8(),
       {{0, a}, {5, b}},
       "\x1b[1;1H\x1b(B\x1b[m\x1b[38;5;227m\x1b[48;5;130mA\x1b[1;6HB"},
      {"only the colour that changes",
       Xterm(),
       front::Charset::Utf8(),
       {{0, a}, {1, {U'C', false, 0, TermColour::Index(11), kBrown}}},
       "\x1b[1;1H\x1b(B\x1b[m\x1b[38;5;227m\x1b[48;5;130mA\x1b[93mC"},
      {"a blank keeps the foreground in use",
       Xterm(),
       front::Charset::Utf8(),
       {{0, a}, {1, {U' ', false, 0, kBrown, kBrown}}, {2, b}},
       "\x1b[1;1H\x1b(B\x1b[m\x1b[38;5;227m\x1b[48;5;130mA B"},
      {"24-bit colour",
       Xterm(),
       front::Charset::Utf8(),
       {{0, {U'x', false, 0, TermColour::Rgb(255, 255, 85), TermColour::Rgb(170, 85, 0)}}},
       "\x1b[1;1H\x1b(B\x1b[m\x1b[38;2;255;255;85m\x1b[48;2;170;85;0mx"},
      {"an index on a direct-colour entry",
       direct,
       front::Charset::Utf8(),
       {{0, {U'x', false, 0, TermColour::Index(9), TermColour::Index(1)}}},
       "\x1b[1;1H\x1b(B\x1b[m\x1b[91m\x1b[41mx"},
      {"the bright colours on an entry of 8: aixterm's SGR 90-97 and 100-107, never setaf",
       eight,
       front::Charset::Utf8(),
       {{0, {U'x', false, 0, TermColour::Index(11), TermColour::Index(3)}},
        {1, {U'y', false, 0, TermColour::Index(0), TermColour::Index(12)}}},
       "\x1b[1;1H\x1b(B\x1b[m\x1b[93m\x1b[43mx\x1b[30m\x1b[104my"},
      {"attributes",
       Xterm(),
       front::Charset::Utf8(),
       {{0, {U'x', false, front::kBold | front::kUnderline, kYellow, kBrown}}},
       "\x1b[1;1H\x1b(B\x1b[m\x1b[1m\x1b[4m\x1b[38;5;227m\x1b[48;5;130mx"},
      {"line drawing in and out",
       Xterm(),
       front::Charset::Ascii(),
       {{0, {U'l', true, 0, kYellow, kBrown}}, {1, {U'q', true, 0, kYellow, kBrown}}, {2, a}},
       "\x1b[1;1H\x1b(B\x1b[m\x1b[38;5;227m\x1b[48;5;130m\x1b(0lq\x1b(BA"},
      {"UTF-8",
       Xterm(),
       front::Charset::Utf8(),
       {{0, {U'\u2588', false, 0, kYellow, kBrown}}},
       "\x1b[1;1H\x1b(B\x1b[m\x1b[38;5;227m\x1b[48;5;130m\xe2\x96\x88"},
      {"default colours",
       Xterm(),
       front::Charset::Utf8(),
       {{0, a}, {1, TermCell{}}},
       "\x1b[1;1H\x1b(B\x1b[m\x1b[38;5;227m\x1b[48;5;130mA\x1b(B\x1b[m "},
  };
  for (const Case& c : cases) {
    Sent sent;
    TerminfoPainter painter(c.strings, c.charset, sent.sink());
    for (const auto& [col, cell] : c.cells) painter.Put(0, col, cell);
    painter.Flush();
    ASSERT_EQ(sent.writes.size(), 1u) << c.what;
    EXPECT_EQ(sent.writes[0], c.expected) << c.what;
  }
}

TEST(TerminfoPainterTest, CursorIsShownWithCnormBeforeItIsMadeABlock) {
  struct Case {
    const char* what;
    TerminfoStrings strings;
    std::vector<CursorPlacement::Shape> shapes;
    std::string expected;  // after the first placement
  };
  const Case cases[] = {
      {"xterm: hidden, then a block",
       Xterm(),
       {CursorPlacement::kHidden, CursorPlacement::kBlock},
       "\x1b[1;1H\x1b[?12l\x1b[?25h\x1b[?12;25h"},
      // screen's cvvis alone would leave it hidden
      {"screen: hidden, then a block",
       Screen(),
       {CursorPlacement::kHidden, CursorPlacement::kBlock},
       "\x1b[1;1H\x1b[34h\x1b[?25h\x1b[34l"},
      {"screen: a block, then an underline",
       Screen(),
       {CursorPlacement::kBlock, CursorPlacement::kUnderscore},
       "\x1b[34h\x1b[?25h"},
      {"an underline, then a block", Screen(), {CursorPlacement::kUnderscore, CursorPlacement::kBlock}, "\x1b[34l"},
      {"a block, then hidden", Screen(), {CursorPlacement::kBlock, CursorPlacement::kHidden}, "\x1b[?25l"},
      {"the same again", Screen(), {CursorPlacement::kBlock, CursorPlacement::kBlock}, ""},
  };
  for (const Case& c : cases) {
    Sent sent;
    TerminfoPainter painter(c.strings, front::Charset::Utf8(), sent.sink());
    // Brings the painter to the first shape; those bytes are then thrown away, so the comparison
    // sees only the change. After a hidden first placement the cursor move is still due, which is
    // why it shows up in the second.
    painter.PlaceCursor({c.shapes[0], 0, 0});
    painter.Flush();
    sent.writes.clear();
    painter.PlaceCursor({c.shapes[1], 0, 0});
    painter.Flush();
    EXPECT_EQ(sent.writes.empty() ? "" : sent.writes[0], c.expected) << c.what;
  }
}

TEST(TerminfoPainterTest, AFrameIsOneWriteAndNothingIsNoWrite) {
  Sent sent;
  TerminfoPainter painter(Xterm(), front::Charset::Utf8(), sent.sink());
  painter.Flush();
  EXPECT_TRUE(sent.writes.empty());
  painter.Clear({});
  for (int row = 0; row < 25; ++row)
    for (int col = 0; col < 80; ++col) painter.Put(row, col, {U'x', false, 0, kYellow, kBrown});
  painter.PlaceCursor({CursorPlacement::kBlock, 22, 59});
  painter.Flush();
  ASSERT_EQ(sent.writes.size(), 1u);
  EXPECT_TRUE(sent.writes[0].ends_with("x\x1b[23;60H\x1b[?12l\x1b[?25h\x1b[?12;25h"));
}

TEST(TerminfoPainterTest, TheLastCellOfATerminalThatWouldScrollIsLeftAlone) {
  TerminfoStrings strings = Xterm();
  // Such a terminal moves to the next line as soon as the last column is written, so a character
  // in the bottom right corner would scroll the screen.
  strings.eatNewline = false;
  Sent sent;
  TerminfoPainter painter(strings, front::Charset::Utf8(), sent.sink());
  // The painter needs the size to know that row 24, column 79 is the corner.
  painter.Resize(25, 80);
  painter.Put(24, 79, {U'x', false, 0, {}, {}});
  painter.Flush();
  EXPECT_TRUE(sent.writes.empty());
  painter.Put(24, 78, {U'x', false, 0, {}, {}});
  painter.Flush();
  EXPECT_EQ(sent.writes.size(), 1u);
}

TEST(TerminfoPainterTest, LeavingRestoresTheTerminal) {
  TerminfoStrings strings = Screen();
  strings.smcup = "\x1b[?1049h";
  strings.rmcup = "\x1b[?1049l";
  TerminfoPainter painter(strings, front::Charset::Utf8(), [](std::string_view) {});
  EXPECT_EQ(painter.LeaveText(), "\x1b(B\x1b[m\x1b[34h\x1b[?25h\x1b[?1049l");
  strings.rmcup.clear();  // the Linux console has no alternate screen: it is cleared
  TerminfoPainter linux(strings, front::Charset::Utf8(), [](std::string_view) {});
  EXPECT_EQ(linux.LeaveText(), "\x1b(B\x1b[m\x1b[34h\x1b[?25h\x1b[H\x1b[2J");
  // GNU screen keeps its alternate screen off by default: cleared, then left.
  strings.rmcup = "\x1b[?1049l";
  strings.clearOnLeave = true;
  TerminfoPainter screen(strings, front::Charset::Utf8(), [](std::string_view) {});
  EXPECT_EQ(screen.LeaveText(), "\x1b(B\x1b[m\x1b[34h\x1b[?25h\x1b[H\x1b[2J\x1b[?1049l");
}

}  // namespace
