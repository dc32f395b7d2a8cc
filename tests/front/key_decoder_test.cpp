#include "front/terminal/key_decoder.h"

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
