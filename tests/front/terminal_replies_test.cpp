#include "front/terminal/input/terminal_replies.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "front/terminal/tty/terminal_query.h"

namespace {

using front::ReplyParser;
using front::TerminalReplies;
using front::XColour;

using Entries = std::vector<std::pair<int, XColour>>;  // the palette entries answered

struct ReplyCase {
  const char* what;
  std::string bytes;
  bool answered, sixel, kitty;
  int cellWidth, cellHeight, textWidth, textHeight, registers;
  Entries palette;
  std::string input;  // what is left for the key decoder
};

const std::string kDa1Sixel = "\x1b[?63;1;2;4;6;9;15;16;22;28c";

TEST(ReplyParserTest, RepliesAreReadAndAnythingElseKeptAsInput) {
  const ReplyCase cases[] = {
      {"xterm as a VT340",
       "\x1b]4;3;rgb:cdcd/cdcd/0000\x1b\\\x1b[?1;0;1024S" + kDa1Sixel,
       true,
       true,
       false,
       0,
       0,
       0,
       0,
       1024,
       {{3, {0xcdcd, 0xcdcd, 0}}},
       ""},
      {"kitty",
       "\x1b_Gi=31;OK\x1b\\\x1b[6;20;10t\x1b[4;500;800t\x1b]4;3;rgb:aa/55/00\a\x1b[?62;c",
       true,
       false,
       true,
       10,
       20,
       800,
       500,
       0,
       {{3, {0xaaaa, 0x5555, 0}}},
       ""},
      {"a kitty that refuses the format",
       "\x1b_Gi=31;ENOTSUPPORTED:no direct data\x1b\\\x1b[?62;c",
       true,
       false,
       false,
       0,
       0,
       0,
       0,
       0,
       {},
       ""},
      {"another image's reply is not ours", "\x1b_Gi=7;OK\x1b\\\x1b[?62;c", true, false, false, 0, 0, 0, 0, 0, {}, ""},
      {"a VT100: no attribute 4 (its class is not an attribute)",
       "\x1b[?4c",
       true,
       false,
       false,
       0,
       0,
       0,
       0,
       0,
       {},
       ""},
      {"one- and three-digit colour components, to 16 bits",
       "\x1b]4;3;rgb:f/8/0\a\x1b]4;5;rgb:fff/800/000\x1b\\",
       false,
       false,
       false,
       0,
       0,
       0,
       0,
       0,
       {{3, {0xffff, 0x8888, 0}}, {5, {0xffff, 0x8008, 0}}},
       ""},
      {"the palette entry by entry, the unanswered left out",
       "\x1b]4;0;rgb:0000/0000/0000\x1b\\\x1b]4;1;rgb:cdcd/0000/0000\a\x1b]4;15;rgb:ffff/ffff/ffff\x1b\\\x1b[?62c",
       true,
       false,
       false,
       0,
       0,
       0,
       0,
       0,
       {{0, {0, 0, 0}}, {1, {0xcdcd, 0, 0}}, {15, {0xffff, 0xffff, 0xffff}}},
       ""},
      {"several entries in one answer; past 15 left out, a malformed pair ends it",
       "\x1b]4;2;rgb:0/c/0;16;rgb:1/1/1;4;rgb:0/0/e;6;cyan;7;rgb:e/e/e\x1b\\",
       false,
       false,
       false,
       0,
       0,
       0,
       0,
       0,
       {{2, {0, 0xcccc, 0}}, {4, {0, 0, 0xeeee}}},
       ""},
      {"other colours (OSC 10, the foreground) are no palette entries",
       "\x1b]10;rgb:ffff/ffff/ffff\x1b\\",
       false,
       false,
       false,
       0,
       0,
       0,
       0,
       0,
       {},
       ""},
      {"keys typed between the replies",
       "a\x1b[A\x1b[6;16;8tb\x1bOP\x7f" + kDa1Sixel,
       true,
       true,
       false,
       8,
       16,
       0,
       0,
       0,
       {},
       "a\x1b[Ab\x1bOP\x7f"},
      {"sizes out of range and malformed colours are left out",
       "\x1b[6;9999999;10t\x1b[6;0;10t\x1b]4;3;rgb:12345/0/0\a\x1b]4;3;rgb:zz/0/0\a\x1b[?62c",
       true,
       false,
       false,
       0,
       0,
       0,
       0,
       0,
       {},
       ""},
      {"other replies (DA2, DECRPM, DCS) are dropped whole",
       "\x1b[>41;379;0c\x1b[?80;2$y\x1bP1$r0m\x1b\\x\x1b[?62c",
       true,
       false,
       false,
       0,
       0,
       0,
       0,
       0,
       {},
       "x"},
      {"an overlong string is dropped up to its end",
       "\x1b]4;3;" + std::string(5000, 'x') + "\a" + "y\x1b[?62;4c",
       true,
       true,
       false,
       0,
       0,
       0,
       0,
       0,
       {},
       "y"},
      {"a string cut short by another escape", "\x1b]4;3;rgb:\x1b[?62c", true, false, false, 0, 0, 0, 0, 0, {}, ""},
      {"nothing answered; a lone Esc and an unfinished sequence stay input",
       "q\x1b[?6",
       false,
       false,
       false,
       0,
       0,
       0,
       0,
       0,
       {},
       "q\x1b[?6"},
  };
  for (const ReplyCase& c : cases) {
    // Whole, and a byte at a time: the replies do not depend on how they arrive.
    for (bool bytewise : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (bytewise ? ", byte by byte" : ""));
      ReplyParser parser;
      bool done = false;
      if (bytewise)
        for (char b : c.bytes) done = parser.Feed(std::string_view(&b, 1));
      else
        done = parser.Feed(c.bytes);
      const TerminalReplies& r = parser.replies();
      EXPECT_EQ(done, c.answered);
      EXPECT_EQ(r.answered, c.answered);
      EXPECT_EQ(r.sixel, c.sixel);
      EXPECT_EQ(r.kitty, c.kitty);
      EXPECT_EQ(r.cellWidth, c.cellWidth);
      EXPECT_EQ(r.cellHeight, c.cellHeight);
      EXPECT_EQ(r.textWidth, c.textWidth);
      EXPECT_EQ(r.textHeight, c.textHeight);
      EXPECT_EQ(r.colourRegisters, c.registers);
      front::TerminalPalette palette;
      for (const auto& [entry, colour] : c.palette) palette[size_t(entry)] = colour;
      EXPECT_EQ(r.palette, palette);
      EXPECT_EQ(parser.TakeInput(), c.input);
    }
  }
}

TEST(ReplyParserTest, TheLargestSixelImage) {
  ReplyParser parser;
  parser.Feed("\x1b[?2;0;1000;1000S\x1b[?2;3;1;1S");  // the second is a failure: left out
  EXPECT_EQ(parser.replies().sixelWidth, 1000);
  EXPECT_EQ(parser.replies().sixelHeight, 1000);
}

TEST(ReplyParserTest, InputKeptIsBounded) {
  ReplyParser parser;
  parser.Feed(std::string(3 * ReplyParser::kMaxInput, 'k'));
  EXPECT_EQ(parser.TakeInput().size(), ReplyParser::kMaxInput);
}

// The terminal's side of the conversation through pipes.
class QueryTerminalTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(pipe(toProgram_), 0);
    ASSERT_EQ(pipe(fromProgram_), 0);
  }
  void TearDown() override {
    for (int fd : {toProgram_[0], toProgram_[1], fromProgram_[0], fromProgram_[1]}) close(fd);
  }
  std::string Sent() {
    std::string out(4096, '\0');
    const ssize_t n = read(fromProgram_[0], out.data(), out.size());
    out.resize(n > 0 ? size_t(n) : 0);
    return out;
  }
  int toProgram_[2] = {-1, -1}, fromProgram_[2] = {-1, -1};
};

TEST_F(QueryTerminalTest, AsksOnceAndReadsUpToTheDeviceAttributes) {
  // Keys typed before the answers and after them, read in the same go: kept.
  const std::string replies = "1\x1b_Gi=31;OK\x1b\\\x1b[6;20;10t\x1b[?62;4c2";
  ASSERT_EQ(write(toProgram_[1], replies.data(), replies.size()), ssize_t(replies.size()));
  std::string input;
  const front::Questions pictures{true, false};
  const TerminalReplies r =
      front::QueryTerminal(toProgram_[0], fromProgram_[1], pictures, std::chrono::milliseconds(5000), input);
  EXPECT_EQ(Sent(), front::QueryText(pictures));
  EXPECT_TRUE(r.answered);
  EXPECT_TRUE(r.kitty);
  EXPECT_TRUE(r.sixel);
  EXPECT_EQ(r.cellWidth, 10);
  EXPECT_EQ(input, "12");
}

TEST_F(QueryTerminalTest, ATerminalThatSaysNothingLeavesNoAnswers) {
  const std::string keys = "x\x1b[";
  ASSERT_EQ(write(toProgram_[1], keys.data(), keys.size()), ssize_t(keys.size()));
  std::string input;
  const TerminalReplies r =
      front::QueryTerminal(toProgram_[0], fromProgram_[1], {true, true}, std::chrono::milliseconds(50), input);
  EXPECT_FALSE(r.answered);
  EXPECT_FALSE(r.kitty || r.sixel);
  EXPECT_EQ(input, keys);
}

TEST(QueryTextTest, WhatIsAskedWithTheDeviceAttributesLast) {
  const std::string kitty = "\x1b_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\", palette0 = "\x1b]4;0;?\x1b\\",
                    palette15 = "\x1b]4;15;?\x1b\\";
  const struct {
    front::Questions questions;
    bool kitty, palette;
  } cases[] = {{{true, false}, true, false}, {{false, true}, false, true}, {{true, true}, true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.questions.pictures) + " " + std::to_string(c.questions.palette));
    const std::string q = front::QueryText(c.questions);
    ASSERT_GE(q.size(), 3u);
    EXPECT_EQ(q.substr(q.size() - 3), "\x1b[c");
    EXPECT_EQ(q.find(kitty) == 0, c.kitty);
    // Each entry asked on its own, all 16 of them.
    EXPECT_EQ(q.find(palette0) != std::string::npos, c.palette);
    EXPECT_EQ(q.find(palette15) != std::string::npos, c.palette);
    EXPECT_EQ(q.find("\x1b]4;16;"), std::string::npos);
  }
  EXPECT_EQ(front::QueryText({}), "");
}

}  // namespace
