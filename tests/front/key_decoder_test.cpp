#include "front/terminal/input/key_decoder.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "support/key_print.h"

namespace {

using front::KeyDecoder;
using pc::Key;
namespace keys = pc::keys;
using Ms = KeyDecoder::Time;

struct Case {
  const char* terminal;
  std::string bytes;
  std::vector<Key> expected;
};

std::vector<Key> DecodeAll(const std::string& bytes) {
  KeyDecoder decoder;
  std::vector<Key> out = decoder.Feed(bytes, Ms(0));
  for (const Key& k : decoder.Poll(Ms(1000))) out.push_back(k);
  return out;
}

TEST(KeyDecoderTest, SpecialKeysOfEveryTerminalArriveAsDosCodes) {
  const Case cases[] = {
      // xterm, normal and application cursor mode, with modifiers
      {"xterm", "\x1b[A\x1b[B\x1b[C\x1b[D", {keys::kUp, keys::kDown, keys::kRight, keys::kLeft}},
      {"xterm", "\x1bOA\x1bOB\x1bOC\x1bOD", {keys::kUp, keys::kDown, keys::kRight, keys::kLeft}},
      {"xterm", "\x1b[1;5A\x1b[1;2D", {keys::kUp, keys::kLeft}},
      {"xterm", "\x1b[H\x1b[F\x1bOH\x1bOF", {keys::kHome, keys::kEnd, keys::kHome, keys::kEnd}},
      {"xterm", "\x1bOP\x1bOQ\x1bOR\x1bOS", {keys::F(1), keys::F(2), keys::F(3), keys::F(4)}},
      {"xterm", "\x1b[1;2P\x1b[1;5S", {keys::F(1), keys::F(4)}},
      {"xterm",
       "\x1b[15~\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~",
       {keys::F(5), keys::F(6), keys::F(7), keys::F(8), keys::F(9), keys::F(10)}},
      {"xterm", "\x1b[23~\x1b[24~", {keys::F(11), keys::F(12)}},
      {"xterm", "\x1b[2~\x1b[3~\x1b[5~\x1b[6~", {keys::kIns, keys::kDel, keys::kPgUp, keys::kPgDn}},
      {"xterm", "\x1b[5;5~", {keys::kPgUp}},
      {"xterm", "\x1b[Z", {Key::Extended(15)}},
      // tmux and screen
      {"tmux", "\x1b[1~\x1b[4~", {keys::kHome, keys::kEnd}},
      // rxvt
      {"rxvt", "\x1b[11~\x1b[12~\x1b[13~\x1b[14~", {keys::F(1), keys::F(2), keys::F(3), keys::F(4)}},
      {"rxvt", "\x1b[7~\x1b[8~", {keys::kHome, keys::kEnd}},
      {"rxvt", "\x1b[5^\x1b[6$\x1b[2@", {keys::kPgUp, keys::kPgDn, keys::kIns}},
      // the Linux console
      {"linux", "\x1b[[A\x1b[[B\x1b[[C\x1b[[D\x1b[[E", {keys::F(1), keys::F(2), keys::F(3), keys::F(4), keys::F(5)}},
      {"linux", "\x1b[1~\x1b[4~\x1b[5~\x1b[6~", {keys::kHome, keys::kEnd, keys::kPgUp, keys::kPgDn}},
      // keypad in application mode
      {"keypad", "\x1bOM\x1bOp\x1bOy\x1bOk", {keys::kEnter, Key::Char('0'), Key::Char('9'), Key::Char('+')}},
      // plain control keys
      {"any", "\r\n", {keys::kEnter, keys::kEnter}},
      {"any", std::string("\x7f\x08", 2), {keys::kBackspace, keys::kBackspace}},
      {"any", "\t", {keys::kTab}},
      {"any", "a8 Z", {Key::Char('a'), Key::Char('8'), Key::Char(' '), Key::Char('Z')}},
      {"any", "\x1b\x1b", {keys::kEsc, keys::kEsc}},
      {"any",
       "\x1b"
       "a",
       {keys::kEsc, Key::Char('a')}},  // Alt+a
      {"any", std::string("\0x", 2), {Key::Char('x')}},
      // unknown sequences vanish whole, without leaking their digits
      {"any", "\x1b[99~8", {Key::Char('8')}},
      {"any", "\x1b[?1;2c\x1b[M", {}},
      {"any", "\x1bOx", {Key::Char('8')}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.terminal) + " " + c.bytes.substr(1));
    EXPECT_EQ(DecodeAll(c.bytes), c.expected);
  }
}

// Each answer ends with an 8 typed after it: the 8 must come out alone.
TEST(KeyDecoderTest, AnswersToQueriesAndOverlongNumbersAreDroppedWhole) {
  const Case cases[] = {
      // numbers past a few digits
      {"tilde", "\x1b[99999999999~8", {Key::Char('8')}},
      {"modifier", "\x1b[1;99999999999A8", {Key::Char('8')}},
      {"rxvt", "\x1b[99999999999$8", {Key::Char('8')}},
      {"ss3", "\x1bO99999999999P8", {Key::Char('8')}},
      {"modifier out of range", "\x1b[5;17~\x1b[1;0A8", {Key::Char('8')}},
      // control sequences: private parameters, intermediate bytes, or
      // parameters no key has
      {"primary attributes", "\x1b[?62;4c8", {Key::Char('8')}},
      {"secondary attributes", "\x1b[>41;379;0c8", {Key::Char('8')}},
      {"cell size", "\x1b[6;16;8t8", {Key::Char('8')}},
      {"text area", "\x1b[8;25;80t8", {Key::Char('8')}},
      {"cursor position", "\x1b[24;80R8", {Key::Char('8')}},
      {"cursor position, private", "\x1b[?1;2;1R8", {Key::Char('8')}},
      {"mode report", "\x1b[?2026;2$y\x1b[4;2$y8", {Key::Char('8')}},
      {"kitty keyboard flags", "\x1b[?0u8", {Key::Char('8')}},
      {"intermediate", "\x1b[2 q8", {Key::Char('8')}},
      // strings
      {"OSC ended by BEL", "\x1b]11;rgb:0000/0000/0000\a8", {Key::Char('8')}},
      {"OSC ended by ST", "\x1b]4;1;rgb:aaaa/0000/0000\x1b\\8", {Key::Char('8')}},
      {"DCS version", "\x1bP>|XTerm(379)\x1b\\8", {Key::Char('8')}},
      {"DCS setting", "\x1bP1$r0;1m\x1b\\8", {Key::Char('8')}},
      {"APC kitty graphics", "\x1b_Gi=31;OK\x1b\\8", {Key::Char('8')}},
      {"PM and SOS", "\x1b^x\x1b\\\x1bXy\x1b\\8", {Key::Char('8')}},
      {"cancelled by CAN",
       "\x1b]2;title\x18"
       "8",
       {Key::Char('8')}},
      {"cut by the next sequence", "\x1b]2;title\x1b[A8", {keys::kUp, Key::Char('8')}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.terminal);
    EXPECT_EQ(DecodeAll(c.bytes), c.expected);
  }
}

TEST(KeyDecoderTest, AStringThatStopsComingEndsAfterTheEscapeDelay) {
  KeyDecoder decoder(Ms(25));
  EXPECT_TRUE(decoder.Feed("\x1b]11;rgb:0000/", Ms(0)).empty());
  EXPECT_TRUE(decoder.Feed("0000/0000\x1b", Ms(10)).empty());  // its end split in two
  EXPECT_EQ(decoder.Feed("\\8", Ms(20)), std::vector<Key>{Key::Char('8')});
  // Unterminated: keys typed after a pause are keys again.
  EXPECT_TRUE(decoder.Feed("\x1bP>|XTer", Ms(100)).empty());
  EXPECT_TRUE(decoder.Feed("m", Ms(110)).empty());
  EXPECT_EQ(decoder.Feed("8", Ms(200)), std::vector<Key>{Key::Char('8')});
  EXPECT_TRUE(decoder.Feed("\x1b]2;\x1b", Ms(300)).empty());
  EXPECT_TRUE(decoder.Poll(Ms(400)).empty());  // not an Esc key
  EXPECT_EQ(decoder.Feed("9", Ms(410)), std::vector<Key>{Key::Char('9')});
}

TEST(KeyDecoderTest, EndlessSequencesAndStringsGiveTheKeysBackAfterABound) {
  // A sequence too long to be a key, then its end: dropped up to its final byte.
  KeyDecoder decoder(Ms(25));
  EXPECT_TRUE(decoder.Feed("\x1b[" + std::string(100, '1'), Ms(0)).empty());
  EXPECT_EQ(decoder.Feed(";2~8", Ms(10)), std::vector<Key>{Key::Char('8')});
  // Bytes that never end a sequence or string: keys again before they end.
  for (const std::string introducer : {"\x1b[", "\x1b]", "\x1bP"}) {
    SCOPED_TRACE(introducer.substr(1));
    const std::vector<Key> out = DecodeAll(introducer + std::string(100'000, '1'));
    ASSERT_FALSE(out.empty());
    EXPECT_GT(out.size(), 90'000u);
    EXPECT_EQ(out.back(), Key::Char('1'));
  }
}

TEST(KeyDecoderTest, TypedUnicodeBecomesCodePage437) {
  const Case cases[] = {
      {"utf-8", "\xc3\xa9", {Key::Char(130)}},                              // é
      {"utf-8", "\xc2\xbd\xe2\x96\x88", {Key::Char(171), Key::Char(219)}},  // ½ █
      {"utf-8",
       "\xe2\x82\xac"
       "a",
       {Key::Char('a')}},  // € has no code: dropped
      {"utf-8",
       "\xf0\x9f\x98\x80"
       "b",
       {Key::Char('b')}},  // emoji: dropped
      {"utf-8",
       "\xff\x80"
       "c",
       {Key::Char('c')}},  // broken bytes: dropped
      {"utf-8",
       "\xc3"
       "d",
       {Key::Char('d')}},  // a lead byte without its tail
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    EXPECT_EQ(DecodeAll(c.bytes), c.expected);
  }
}

TEST(KeyDecoderTest, LoneEscapeWaitsForTheEscapeDelay) {
  KeyDecoder decoder(Ms(25));
  EXPECT_TRUE(decoder.Feed("\x1b", Ms(100)).empty());
  ASSERT_TRUE(decoder.deadline());
  EXPECT_EQ(*decoder.deadline(), Ms(125));
  EXPECT_TRUE(decoder.Poll(Ms(124)).empty());
  EXPECT_EQ(decoder.Poll(Ms(125)), std::vector<Key>{keys::kEsc});
  EXPECT_FALSE(decoder.deadline());
}

TEST(KeyDecoderTest, SequenceSplitAcrossReadsIsJoined) {
  KeyDecoder decoder(Ms(25));
  EXPECT_TRUE(decoder.Feed("\x1b", Ms(0)).empty());
  EXPECT_TRUE(decoder.Feed("[1", Ms(10)).empty());
  EXPECT_TRUE(decoder.Feed("5", Ms(20)).empty());
  EXPECT_EQ(decoder.Feed("~", Ms(30)), std::vector<Key>{keys::F(5)});
  // A UTF-8 character split in two.
  EXPECT_TRUE(decoder.Feed("\xc3", Ms(40)).empty());
  EXPECT_EQ(decoder.Feed("\xa9", Ms(41)), std::vector<Key>{Key::Char(130)});
}

TEST(KeyDecoderTest, SequenceCutShortIsTypedKeysAfterTheDelay) {
  KeyDecoder decoder(Ms(25));
  EXPECT_TRUE(decoder.Feed("\x1b[", Ms(0)).empty());
  EXPECT_EQ(decoder.Poll(Ms(30)), (std::vector<Key>{keys::kEsc, Key::Char('[')}));
  // Esc, a pause longer than the delay, then an ordinary key: two keys.
  EXPECT_TRUE(decoder.Feed("\x1b", Ms(100)).empty());
  EXPECT_EQ(decoder.Feed("[", Ms(200)), (std::vector<Key>{keys::kEsc, Key::Char('[')}));
}

TEST(KeyDecoderTest, EscapeDelayComesFromEscdelayWhenSet) {
  const char* saved = std::getenv("ESCDELAY");
  const std::string keep = saved ? saved : "";
  const std::pair<const char*, int> cases[] = {{"100", 100}, {"0", 0}, {"abc", 25}, {"", 25}, {"-5", 25}};
  for (const auto& [value, ms] : cases) {
    setenv("ESCDELAY", value, 1);
    EXPECT_EQ(front::EscapeDelayFromEnvironment(), Ms(ms)) << value;
  }
  unsetenv("ESCDELAY");
  EXPECT_EQ(front::EscapeDelayFromEnvironment(), Ms(25));
  if (saved) setenv("ESCDELAY", keep.c_str(), 1);
}

}  // namespace
