// The 256-colour cube keeps hue: each colour goes to its nearest by what the
// eye sees (CIELAB), so that no saturated half of the logo turns grey.

#include <gtest/gtest.h>

#include <algorithm>

#include "front/terminal/cells/colour_map.h"
#include "front/terminal/cells/frame_builder.h"
#include "recording_painter.h"
#include "support/program_run.h"

namespace {

bool IsGrey(int index) {
  if (index >= 232) return true;
  const int c = index - 16;
  return index >= 16 && c / 36 == c / 6 % 6 && c / 6 % 6 == c % 6;
}

bool Saturated(uint32_t rgb) {
  const int r = int(rgb >> 16) & 255, g = int(rgb >> 8) & 255, b = int(rgb) & 255;
  return std::max({r, g, b}) - std::min({r, g, b}) >= 64;
}

TEST(CubeHuesTest, NoSaturatedHalfOfTheLogoTurnsGrey) {
  testing_support::TempDir dir;
  dir.Install();
  dir.Install({"DrawLogo.BMP"});
  testing_support::HeadlessPc m(dir.path());
  testing_support::RunProgramOn(m);
  ASSERT_EQ(m.video().mode(), pc::VideoMode::kVga320);
  front::TerminalProfile direct, cube;
  direct.directColour = true;
  auto show = [&](const front::TerminalProfile& profile) {
    front::FrameBuilder builder(profile);
    front_testing::RecordingPainter painter(25, 80);
    builder.Resize(25, 80);
    builder.Present(m.video(), painter);
    return painter;
  };
  const front_testing::RecordingPainter exact = show(direct), indexed = show(cube);
  int saturated = 0, grey = 0;
  for (int row = 0; row < 25; ++row)
    for (int col = 0; col < 80; ++col) {
      const front::TermCell &e = exact.At(row, col), &i = indexed.At(row, col);
      if (e.ch != i.ch) continue;
      const std::pair<front::TermColour, front::TermColour> halves[] = {{e.fg, i.fg}, {e.bg, i.bg}};
      for (const auto& [rgb, index] : halves) {
        if (rgb.kind != front::TermColour::kRgb || index.kind != front::TermColour::kIndex || !Saturated(rgb.value))
          continue;
        ++saturated;
        grey += IsGrey(int(index.value));
      }
    }
  EXPECT_GT(saturated, 500);
  EXPECT_EQ(grey, 0) << "of " << saturated;
}

}  // namespace
