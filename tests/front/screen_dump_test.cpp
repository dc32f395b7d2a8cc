/*
 * Checks the text dump of a screen and its rendering as a picture, on a machine without a real
 * display. Each test draws through the console or the video, then compares lines or pixels at
 * fixed places. Lines cuts the dump up, so the indices depend on its order: two header lines, the
 * characters, the attributes and, if there are any, the texts drawn as pixels, with a blank line
 * before each section.
 */
#include "front/common/screen_dump.h"

#include <gtest/gtest.h>

#include <sstream>

#include "pc/pc.h"
#include "support/headless_pc.h"

namespace {

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(ScreenDump, TextModeHasCharactersThenAttributes) {
  pc::NullHost host;
  pc::Pc machine(host);
  machine.console().SetColour(14, 6);
  machine.console().Locate(2, 3);
  // The literal is split because \xdbA would be read as a single hex escape.
  machine.console().Print(
      "\xdb"
      "A");
  machine.console().SetCursor(true, 0, 7);
  auto lines = Lines(front::DumpScreen(machine.video()));
  ASSERT_EQ(lines.size(), 2u + 1 + 25 + 1 + 25);
  EXPECT_EQ(lines[0], "mode text 80x25");
  EXPECT_EQ(lines[1], "cursor 2 5 on 0-7");
  EXPECT_EQ(lines[2], "");
  EXPECT_EQ(lines[4], "  █A" + std::string(76, ' '));
  EXPECT_EQ(lines[28], "");
  // Attributes start at index 29, two hex digits a cell with the background first: 14 on 6 is 6E.
  EXPECT_EQ(lines[30].substr(0, 8), "07076E6E");
  EXPECT_EQ(lines[30].size(), 160u);
}

TEST(ScreenDump, GraphicsModeHasForegroundAndBackgroundPerCell) {
  pc::NullHost host;
  pc::Pc machine(host);
  machine.video().SetMode(pc::VideoMode::kEga640x200);
  machine.console().SetColour(1, 11);
  machine.console().Locate(1, 1);
  machine.console().Print("x");
  auto lines = Lines(front::DumpScreen(machine.video()));
  EXPECT_EQ(lines[0], "mode graphics 640x200 text 80x25");
  EXPECT_EQ(lines[3].substr(0, 2), "x ");
  // Here a cell takes four digits, foreground then background: 1 on 11 is 010B, and 80 cells make
  // 320.
  EXPECT_EQ(lines[29].substr(0, 8), "010B0000");
  EXPECT_EQ(lines[29].size(), 320u);
}

TEST(ScreenDump, TextsDrawnIntoThePixelsFollowTheColours) {
  pc::NullHost host;
  pc::Pc machine(host);
  machine.video().SetMode(pc::VideoMode::kVga320);
  EXPECT_EQ(Lines(front::DumpScreen(machine.video())).size(), 2u + 1 + 25 + 1 + 25);  // none: no section
  pc::PixelText t;
  t.x = 46, t.y = 136, t.cellWidth = 16, t.cellHeight = 8, t.text = " 7\x9c", t.colour = 133;
  machine.video().NotePixelText(t);
  auto lines = Lines(front::DumpScreen(machine.video()));
  ASSERT_EQ(lines.size(), 2u + 1 + 25 + 1 + 25 + 1 + 1);
  EXPECT_EQ(lines[54], "");
  // The colour is in hex, 133 being 85, and the code page 437 byte 9C comes out as a pound sign.
  EXPECT_EQ(lines[55], "text 46 136 16x8 85 \" 7£\"");
}

TEST(ScreenPicture, SizesAndColours) {
  pc::NullHost host;
  pc::Pc machine(host);
  machine.console().SetColour(14, 6);
  machine.console().ClearScreen();
  front::Picture text = front::RenderPicture(machine.video(), false);
  EXPECT_EQ(text.width, 640);
  EXPECT_EQ(text.height, 400);
  // Six-bit components are scaled to 255: 42 * 255 / 63 = 170, which is AA.
  EXPECT_EQ(text.rgb[0], 0xAA);  // brown: 42, 21, 0 of 63
  EXPECT_EQ(text.rgb[1], 0x55);
  EXPECT_EQ(text.rgb[2], 0x00);
  machine.video().SetMode(pc::VideoMode::kVga320);
  machine.video().SetRegister(0, {63, 0, 0});
  front::Picture vga = front::RenderPicture(machine.video());
  EXPECT_EQ(vga.width, 320);
  EXPECT_EQ(vga.rgb[0], 0xFF);

  // The first byte of a PNG signature is not a letter, so the name starts at 1.
  EXPECT_EQ(front::EncodePng(vga).substr(1, 3), "PNG");
}

}  // namespace
