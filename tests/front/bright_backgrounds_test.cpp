// Where bright backgrounds cannot be had (8 colours through the terminal's
// own palette, the Linux console), bright colours go in the foreground: no
// uniform area striped in its bright and its dim colour.

#include <gtest/gtest.h>

#include "front/common/vga_colour.h"
#include "front/terminal/cells/cell_compose.h"
#include "front/terminal/cells/frame_builder.h"
#include "recording_painter.h"
#include "support/program_run.h"

namespace {

using front::TermCell;
using front::TerminalProfile;

TerminalProfile EightColours(bool linuxConsole) {
  TerminalProfile p;
  p.colours = 8;
  p.linuxConsole = linuxConsole;
  return p;
}

TEST(BrightBackgroundsTest, ACellOfOneBrightColourIsAFullBlockAndABrightHalfTheForeground) {
  const pc::Rgb yellow = pc::StandardColour(14), brown = pc::StandardColour(6), white = pc::StandardColour(15);
  const front::GlyphForm upper{U'\u2580'}, blank{U' '};
  TerminalProfile ascii = EightColours(false);
  ascii.charset = front::Charset::Ascii();
  const struct {
    const char* what;
    TerminalProfile profile;
    front::GlyphForm form;
    pc::Rgb fg, bg;
    char32_t ch;
    int fgIndex, bgIndex;
    bool bold;
  } cases[] = {
      {"upper half, yellow over yellow", EightColours(true), upper, yellow, yellow, U'\u2588', 3, 3, true},
      {"blank on yellow", EightColours(false), blank, brown, yellow, U'\u2588', 3, 3, true},
      {"brown over yellow: the lower half in yellow", EightColours(false), upper, brown, yellow, U'\u2584', 3, 3, true},
      {"yellow over brown: as it is", EightColours(false), upper, yellow, brown, U'\u2580', 3, 3, true},
      {"white over yellow: one of them dims", EightColours(false), upper, white, yellow, U'\u2580', 7, 3, true},
      {"no full block in the locale", ascii, blank, brown, yellow, U' ', 3, 3, false},
      {"16 colours have bright backgrounds",
       [] {
         TerminalProfile p;
         p.colours = 16;
         return p;
       }(),
       upper, yellow, yellow, U'\u2580', 11, 11, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const TermCell cell = front::ComposeCell(c.form, c.fg, c.bg, false, c.profile);
    EXPECT_EQ(cell.ch, c.ch);
    EXPECT_EQ(cell.fg, front::TermColour::Index(c.fgIndex));
    if (c.ch != U'\u2588') {
      EXPECT_EQ(cell.bg, front::TermColour::Index(c.bgIndex));
    }
    EXPECT_EQ((cell.attrs & front::kBold) != 0, c.bold);
  }
}

TEST(BrightBackgroundsTest, TheLogoOnTheLinuxConsoleHasNoStripedArea) {
  testing_support::TempDir dir;
  dir.Install();
  dir.Install({"DrawLogo.BMP"});
  testing_support::HeadlessPc m(dir.path());
  testing_support::RunProgramOn(m);
  ASSERT_EQ(m.video().mode(), pc::VideoMode::kVga320);
  // With 16 colours, the cells of one bright colour: blanks on it.
  front::FrameBuilder sixteen([] {
    TerminalProfile p;
    p.colours = 16;
    return p;
  }());
  front_testing::RecordingPainter reference(25, 80);
  sixteen.Resize(25, 80);
  sixteen.Present(m.video(), reference);
  for (bool linuxConsole : {true, false}) {
    SCOPED_TRACE(linuxConsole ? "TERM=linux" : "TERM=xterm, its own palette");
    front::FrameBuilder builder(EightColours(linuxConsole));
    front_testing::RecordingPainter painter(25, 80);
    builder.Resize(25, 80);
    builder.Present(m.video(), painter);
    int bright = 0, striped = 0;
    for (int row = 0; row < 25; ++row)
      for (int col = 0; col < 80; ++col) {
        const TermCell& one = reference.At(row, col);
        if (one.ch != U' ' || one.bg.value < 8) continue;
        ++bright;
        striped += painter.At(row, col).ch != U'\u2588';
      }
    EXPECT_GT(bright, 0);
    EXPECT_EQ(striped, 0);
  }
}

}  // namespace
