// What a change of screen costs on the wire: a text screen after one that
// filled the terminal goes as a clear and a draw where that is shorter than
// the change, never longer than either.

#include <gtest/gtest.h>

#include <string>

#include "front/terminal/cells/frame_builder.h"
#include "front/terminal/tty/terminfo_painter.h"
#include "support/program_run.h"

namespace {

front::TerminfoStrings Xterm256() {
  front::TerminfoStrings s;
  s.cup = "\x1b[%i%p1%d;%p2%dH";
  s.clear = "\x1b[H\x1b[2J";
  s.sgr0 = "\x1b(B\x1b[m";
  s.setaf = "\x1b[%?%p1%{8}%<%t3%p1%d%e%p1%{16}%<%t9%p1%{8}%-%d%e38;5;%p1%d%;m";
  s.setab = "\x1b[%?%p1%{8}%<%t4%p1%d%e%p1%{16}%<%t10%p1%{8}%-%d%e48;5;%p1%d%;m";
  s.civis = "\x1b[?25l";
  s.cnorm = "\x1b[?12l\x1b[?25h";
  s.colours = 256;
  s.backColourErase = true;
  return s;
}

// The bytes of each frame a builder sends to an xterm of 80x25.
struct Wire {
  Wire()
      : builder(front::TerminalProfile{}),
        painter(Xterm256(), front::Charset::Utf8(), [this](std::string_view b) { frames.emplace_back(b); }) {
    builder.Resize(25, 80);
    painter.Resize(25, 80);
  }
  size_t Show(pc::Video& video) {
    const size_t before = frames.size();
    builder.Present(video, painter);
    return frames.size() > before ? frames.back().size() : 0;
  }
  front::FrameBuilder builder;
  front::TerminfoPainter painter;
  std::vector<std::string> frames;
};

TEST(ScreenChangeBytesTest, TheMainMenuAfterTheLogoCostsNoMoreThanClearingAndDrawingIt) {
  Wire after;
  {
    testing_support::TempDir withLogo;
    withLogo.Install();
    withLogo.Install({"DrawLogo.BMP"});
    testing_support::HeadlessPc logo(withLogo.path());
    testing_support::RunProgramOn(logo);
    ASSERT_EQ(logo.video().mode(), pc::VideoMode::kVga320);
    after.Show(logo.video());
  }
  testing_support::TempDir dir;
  dir.Install();
  testing_support::HeadlessPc menu(dir.path());
  testing_support::RunProgramOn(menu);
  ASSERT_FALSE(menu.video().graphics());
  Wire fresh;
  const size_t drawn = fresh.Show(menu.video());
  const size_t changed = after.Show(menu.video());
  EXPECT_LE(changed, drawn + 20) << "drawn afresh: " << drawn;
  // And a small change stays a small change.
  menu.video().WriteChar(1, 1, 'X', 14, 6);
  EXPECT_LT(after.Show(menu.video()), 40u);
}

}  // namespace
