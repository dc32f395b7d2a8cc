/*
 * Checks the text console by printing through it and reading the result back from the emulated
 * video memory. Cursor, colours and scrolling region are state of the console that carries over
 * from call to call, so the tests set them up in order before they print. Keyboard input comes
 * from a script, and rows and columns count from 1.
 */
#include "pc/console.h"

#include <gtest/gtest.h>

#include "front/common/key_script.h"
#include "pc/errors.h"
#include "pc/pc.h"

namespace {

class ConsoleTest : public ::testing::Test {
 protected:
  std::string Row(int row, int col = 1, int length = 80) {
    std::string s;
    for (int c = col; c < col + length; ++c) s.push_back(char(pc_.video().CharAt(row, c)));
    return s;
  }
  void Script(std::string_view keys) {
    // std::get throws if the script text did not parse to keys, so a mistyped script fails the
    // test at once.
    pc_.keyboard().SetScript(std::get<std::deque<pc::Key>>(front::ParseKeyScript(keys)));
  }
  pc::NullHost host_;
  pc::Pc pc_{host_};
  pc::Console& con_ = pc_.console();
};

TEST_F(ConsoleTest, TextPastColumn80ContinuesOnTheNextRow) {
  con_.Locate(3, 78);
  con_.Print("abcde");
  EXPECT_EQ(Row(3, 78, 3), "abc");
  EXPECT_EQ(Row(4, 1, 2), "de");
  EXPECT_EQ(con_.row(), 4);
  EXPECT_EQ(con_.col(), 3);
}

TEST_F(ConsoleTest, AFullLineAndItsLineEndAdvanceOneRow) {
  con_.Locate(5, 1);
  // The 80th character must not move the cursor down for good by itself: a wrap followed by the
  // line end would finish on row 7.
  con_.PrintLine(std::string(80, 'x'));
  EXPECT_EQ(con_.row(), 6);
  EXPECT_EQ(con_.col(), 1);
  EXPECT_EQ(Row(6, 1, 1), " ");
}

TEST_F(ConsoleTest, LineEndOnTheRegionsLastRowScrollsOnlyTheRegion) {
  con_.Locate(1, 1);
  con_.Print("above");
  con_.Locate(9, 1);
  con_.Print("below");
  con_.SetRegion(5, 7);
  EXPECT_EQ(con_.row(), 5);
  // "three" lands on row 7 and its line end scrolls "one" out; the line end of "four" scrolls
  // "two" out, which leaves "three", "four" and a blank row.
  for (const char* line : {"one", "two", "three", "four"}) con_.PrintLine(line);
  // Each line end on the last row scrolls, leaving a blank row to print on.
  EXPECT_EQ(Row(5, 1, 5), "three");
  EXPECT_EQ(Row(6, 1, 4), "four");
  EXPECT_EQ(Row(7, 1, 4), "    ");
  EXPECT_EQ(Row(1, 1, 5), "above");
  EXPECT_EQ(Row(9, 1, 5), "below");
  EXPECT_EQ(con_.row(), 7);
}

TEST_F(ConsoleTest, ClearRegionLeavesOtherRows) {
  con_.SetColour(14, 6);
  con_.ClearScreen();
  con_.Locate(2, 1);
  con_.Print("keep");
  con_.SetRegion(10, 12);
  con_.Print("gone");
  con_.SetColour(7, 0);
  con_.ClearRegion();
  EXPECT_EQ(Row(2, 1, 4), "keep");
  EXPECT_EQ(Row(10, 1, 4), "    ");
  EXPECT_EQ(pc_.video().CellAt(10, 1).attr, 0x07);
  // Row 13 lies outside the region and keeps the first clear's colours: background 6 in the high
  // four bits and foreground 14 in the low ones give 0x6E.
  EXPECT_EQ(pc_.video().CellAt(13, 1).attr, 0x6E);
}

TEST_F(ConsoleTest, TabFillsBlanksOrStartsANewLineWhenPastTheColumn) {
  con_.Locate(3, 1);
  con_.Print("ab");
  con_.Tab(10);
  EXPECT_EQ(con_.col(), 10);
  con_.Print(std::string(35, 'x'));  // now at column 45
  con_.Tab(40);
  EXPECT_EQ(con_.row(), 4);
  EXPECT_EQ(con_.col(), 40);
  con_.Tab(40);
  EXPECT_EQ(con_.row(), 4);
}

TEST_F(ConsoleTest, BlinkingForegroundSetsTheBlinkBit) {
  con_.SetColour(17, 6);
  con_.Locate(1, 1);
  con_.Print("P");
  // Foreground 17 is 16 + 1: the 16 becomes the blink bit 0x80 and the 1 stays as the colour.
  EXPECT_EQ(pc_.video().CellAt(1, 1).attr, 0x80 | 0x60 | 0x01);
}

TEST(ConsoleFormat, NumbersHaveABlankForThePlusSignAndOneTrailingBlank) {
  EXPECT_EQ(pc::Console::FormatNumber(5), " 5 ");
  EXPECT_EQ(pc::Console::FormatNumber(17), " 17 ");
  EXPECT_EQ(pc::Console::FormatNumber(0), " 0 ");
  EXPECT_EQ(pc::Console::FormatNumber(-3), "-3 ");
}

TEST_F(ConsoleTest, ReadLineEchoesAndCorrectsWithBackspace) {
  Script("12{Backspace}3{Up}-4{Enter}");
  con_.Locate(11, 50);
  // Backspace takes back the 2 and the Up key adds nothing, so 1, 3, - and 4 remain.
  EXPECT_EQ(con_.ReadLine(), "13-4");
  EXPECT_EQ(Row(11, 50, 5), "13-4 ");
  EXPECT_EQ(con_.row(), 12);
  EXPECT_EQ(con_.col(), 1);
}

TEST_F(ConsoleTest, ReadLineOfEnterAloneIsEmpty) {
  Script("{Enter}");
  EXPECT_EQ(con_.ReadLine(), "");
}

TEST_F(ConsoleTest, GraphicsTextIsPaintedAndRecorded) {
  pc_.video().SetMode(pc::VideoMode::kEga640x200);
  con_.SetColour(1, 11);
  con_.ClearScreen();
  con_.Locate(2, 3);
  con_.Print("A");
  pc::TextRecord rec = pc_.video().RecordAt(2, 3);
  EXPECT_TRUE(rec.written);
  EXPECT_EQ(rec.ch, 'A');
  EXPECT_EQ(rec.fg, 1);
  EXPECT_EQ(rec.bg, 11);
  EXPECT_FALSE(pc_.video().RecordAt(2, 4).written);
  EXPECT_EQ(pc_.video().PixelAt(0, 0), 11);  // cleared in the background colour
  int ink = 0;
  // Row 2, column 3 covers pixels 16 to 23 across and 8 to 15 down. Only a minimum of ink is asked
  // for, so the test does not depend on the exact glyph.
  for (int y = 8; y < 16; ++y)
    for (int x = 16; x < 24; ++x) ink += pc_.video().PixelAt(x, y) == 1;
  EXPECT_GT(ink, 10);
}

TEST_F(ConsoleTest, AModeSwitchStartsAtHomeWithTheModesColours) {
  con_.SetColour(14, 6);
  con_.Locate(10, 10);
  pc_.video().SetMode(pc::VideoMode::kVga640x480);
  EXPECT_EQ(con_.row(), 1);
  EXPECT_EQ(con_.foreground(), 15);
  EXPECT_EQ(con_.regionBottom(), 30);
}

}  // namespace
