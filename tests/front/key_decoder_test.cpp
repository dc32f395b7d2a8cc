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

// Polling a full second after the bytes lets a lone Esc at the end come out, so the cases need not
// care about the delay.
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
  // Eleven nines do not fit in a 32-bit int, so reading them must not overflow into a valid key
  // number. Strings end with BEL, with Esc and a backslash, or with CAN; the start of another
  // sequence also ends one, and that sequence still counts, as the last case shows with Up.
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

TEST(KeyDecoderTest, EightBitRepliesAreDroppedWholeAndEightBitKeysDecoded) {
  const Case cases[] = {
      {"primary attributes", "\x9b?62;4c8", {Key::Char('8')}},
      {"cursor position",
       "\x9b"
       "24;80R8",
       {Key::Char('8')}},
      {"OSC ended by 8-bit ST",
       "\x9d"
       "4;1;rgb:aaaa/0000/0000\x9c"
       "8",
       {Key::Char('8')}},
      {"OSC ended by BEL",
       "\x9d"
       "11;rgb:0000/0000/0000\a8",
       {Key::Char('8')}},
      {"OSC ended by ESC \\",
       "\x9d"
       "4;1;rgb:aaaa/0000/0000\x1b\\8",
       {Key::Char('8')}},
      {"DCS version",
       "\x90>|XTerm(379)\x9c"
       "8",
       {Key::Char('8')}},
      {"APC kitty graphics",
       "\x9fGi=31;OK\x9c"
       "8",
       {Key::Char('8')}},
      {"PM and SOS",
       "\x9ex\x9c\x98y\x9c"
       "8",
       {Key::Char('8')}},
      {"keys",
       "\x9b"
       "A\x9b"
       "5~\x8fP",
       {keys::kUp, keys::kPgUp, keys::F(1)}},
      // In a string begun by ESC, 0x9c may be part of a UTF-8 character.
      {"7-bit OSC", "\x1b]2;\xc5\x9c\a8", {Key::Char('8')}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.terminal);
    EXPECT_EQ(DecodeAll(c.bytes), c.expected);
  }
}

TEST(KeyDecoderTest, AltAsAPrefixGivesTheDosAltCodes) {
  const Case cases[] = {
      {"letters, either case",
       "\x1b"
       "a\x1b"
       "D\x1bq\x1bm",
       {Key::Extended(30), Key::Extended(32), Key::Extended(16), Key::Extended(50)}},
      {"digits",
       "\x1b"
       "1\x1b"
       "9\x1b"
       "0",
       {Key::Extended(120), Key::Extended(128), Key::Extended(129)}},
      {"- and =", "\x1b-\x1b=", {Key::Extended(130), Key::Extended(131)}},
      {"no DOS code: nothing", "\x1b;\x1b/8", {Key::Char('8')}},
      {"SS3 introducer alone: Alt+O", "\x1bO", {Key::Extended(24)}},
      {"a control after Esc is its own key",
       "\x1b\r\x1b\x7f",
       {keys::kEsc, keys::kEnter, keys::kEsc, keys::kBackspace}},
      {"introducers that nothing follows give no key", "\x1b[", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.terminal);
    EXPECT_EQ(DecodeAll(c.bytes), c.expected);
  }
}

TEST(KeyDecoderTest, AltIsThePrefixOnlyWithinTheEscapeDelay) {
  KeyDecoder decoder(Ms(25));
  EXPECT_TRUE(decoder.Feed("\x1b", Ms(0)).empty());
  EXPECT_EQ(decoder.Feed("1", Ms(10)), std::vector<Key>{Key::Extended(120)});
  EXPECT_TRUE(decoder.Feed("\x1b", Ms(100)).empty());
  EXPECT_EQ(decoder.Feed("1", Ms(130)), (std::vector<Key>{keys::kEsc, Key::Char('1')}));
  // A lone Esc stays Esc, when its delay passes.
  EXPECT_TRUE(decoder.Feed("\x1b", Ms(200)).empty());
  EXPECT_EQ(decoder.Poll(Ms(225)), std::vector<Key>{keys::kEsc});
}

// A reply, and an 8 typed after it, fed in parts at the given moments, with
// the decoder polled whenever it asks between them: only the 8 is a key.
struct SplitCase {
  const char* what;
  std::vector<std::pair<int, std::string>> parts;  // ms, bytes
  std::vector<Key> expected;
};

std::vector<std::pair<int, std::string>> ByteEvery(int ms, const std::string& bytes) {
  std::vector<std::pair<int, std::string>> parts;
  for (size_t i = 0; i < bytes.size(); ++i) parts.emplace_back(int(i) * ms, bytes.substr(i, 1));
  return parts;
}

std::vector<std::pair<int, std::string>> InReads(size_t size, const std::string& bytes) {
  std::vector<std::pair<int, std::string>> parts;
  for (size_t at = 0; at < bytes.size(); at += size) parts.emplace_back(int(at / size), bytes.substr(at, size));
  return parts;
}

std::vector<Key> DecodeParts(const std::vector<std::pair<int, std::string>>& parts) {
  KeyDecoder decoder(Ms(25));
  std::vector<Key> out;
  auto take = [&](const std::vector<Key>& keys) { out.insert(out.end(), keys.begin(), keys.end()); };
  for (const auto& [ms, bytes] : parts) {
    while (decoder.deadline() && *decoder.deadline() <= Ms(ms)) take(decoder.Poll(*decoder.deadline()));
    take(decoder.Feed(bytes, Ms(ms)));
  }
  take(decoder.Poll(Ms(100'000)));
  EXPECT_FALSE(decoder.deadline());
  return out;
}

TEST(KeyDecoderTest, RepliesAreDroppedWholeWhateverTheirLengthAndHoweverTheyAreSplit) {
  std::string palette = "\x1b]4";  // one answer of 6,000 bytes
  for (int entry = 0; palette.size() < 6000; entry = (entry + 1) % 16)
    palette += ";" + std::to_string(entry) + ";rgb:cdcd/cdcd/0000";
  palette += "\x1b\\";
  const std::string huge = "\x1b]4;1;" + std::string(100'000, 'f') + "\x1b\\";
  const std::string longSequence = "\x1b[?" + std::string(100'000, '1') + "c";
  const SplitCase cases[] = {
      {"attributes split after [?6 by 100 ms", {{0, "\x1b[?6"}, {100, "2;22c8"}}, {Key::Char('8')}},
      {"attributes split after [ by 400 ms", {{0, "\x1b["}, {400, "?62;22c8"}}, {Key::Char('8')}},
      {"attributes split after ESC: an Esc, no more", {{0, "\x1b"}, {100, "[?62;22c8"}}, {keys::kEsc, Key::Char('8')}},
      {"OSC split after ESC: an Esc, no more", {{0, "\x1b"}, {100, "]11;rgb:0/0/0\a8"}}, {keys::kEsc, Key::Char('8')}},
      // Its ESC alone for longer than the escape delay is an Esc; the rest is still dropped.
      {"attributes a byte every 30 ms", ByteEvery(30, "\x1b[?62;22c8"), {keys::kEsc, Key::Char('8')}},
      {"OSC 4 a byte every 30 ms", ByteEvery(30, "\x1b]4;3;rgb:cdcd/cdcd/0000\x1b\\8"), {keys::kEsc, Key::Char('8')}},
      {"6,000 bytes of palette in reads of 4,095", InReads(4095, palette + "8"), {Key::Char('8')}},
      {"6,000 bytes of palette in reads of 7", InReads(7, palette + "8"), {Key::Char('8')}},
      {"100 KB string", InReads(4095, huge + "8"), {Key::Char('8')}},
      {"100 KB control sequence", InReads(512, longSequence + "8"), {Key::Char('8')}},
      {"8-bit attributes a byte every 30 ms", ByteEvery(30, "\x9b?62;22c8"), {Key::Char('8')}},
      // Keys are sequences too, and come whole however they are cut.
      {"F5 cut in three", {{0, "\x1b"}, {10, "[1"}, {200, "5~"}}, {keys::F(5)}},
      // Past the reply pause, what came of it is dropped and keys are keys again.
      {"unterminated OSC, then a pause", {{0, "\x1b]2;title"}, {400, "more"}, {1000, "8"}}, {Key::Char('8')}},
      {"unterminated DCS cut in its ST", {{0, "\x1bP>|XTerm\x1b"}, {600, "8"}}, {Key::Char('8')}},
      {"ESC [ and nothing", {{0, "\x1b[1;"}, {600, "8"}}, {Key::Char('8')}},
      {"an Esc and [ long after it is typed", {{0, "\x1b"}, {600, "["}}, {keys::kEsc, Key::Char('[')}},
  };
  for (const SplitCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(DecodeParts(c.parts), c.expected);
  }
}

TEST(KeyDecoderTest, AHeldBackSequenceAsksForThePollAtTheReplyPause) {
  KeyDecoder decoder(Ms(25), Ms(500));
  EXPECT_TRUE(decoder.Feed("\x1b[?6", Ms(100)).empty());
  ASSERT_TRUE(decoder.deadline());
  EXPECT_EQ(*decoder.deadline(), Ms(600));
  EXPECT_TRUE(decoder.Poll(Ms(599)).empty());
  EXPECT_TRUE(decoder.Poll(Ms(600)).empty());
  EXPECT_FALSE(decoder.deadline());
}

TEST(KeyDecoderTest, TypedUnicodeBecomesCodePage437) {
  // Characters in code page 437 arrive as its codes, so C3 A9 is 130. Others are dropped whole,
  // and a broken sequence must not take the letter after it along.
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
  // The deadline is the time of the byte plus the delay, 100 + 25. At 124 the Esc is still held,
  // and at exactly 125 it is released and the deadline goes away.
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
  // This comes 30 ms after the Esc, more than the delay, but 10 ms after the last piece. The wait
  // starts again with each piece, so a slow line does not break a key apart.
  EXPECT_EQ(decoder.Feed("~", Ms(30)), std::vector<Key>{keys::F(5)});
  // A UTF-8 character split in two.
  EXPECT_TRUE(decoder.Feed("\xc3", Ms(40)).empty());
  EXPECT_EQ(decoder.Feed("\xa9", Ms(41)), std::vector<Key>{Key::Char(130)});
}

TEST(KeyDecoderTest, EscapeDelayComesFromEscdelayWhenSet) {
  const char* saved = std::getenv("ESCDELAY");
  // Copied because setenv may invalidate the pointer getenv returned. Afterwards saved is used
  // just to tell whether the variable was set.
  const std::string keep = saved ? saved : "";
  // Zero is a valid delay; text, an empty value and a negative number fall back to 25.
  const std::pair<const char*, int> cases[] = {{"100", 100}, {"0", 0}, {"abc", 25}, {"", 25}, {"-5", 25}};
  for (const auto& [value, ms] : cases) {
    setenv("ESCDELAY", value, 1);
    EXPECT_EQ(front::EscapeDelayFromEnvironment(), Ms(ms)) << value;
  }
  unsetenv("ESCDELAY");
  EXPECT_EQ(front::EscapeDelayFromEnvironment(), Ms(25));
  // Puts the variable back for the tests that run later in the same process.
  if (saved) setenv("ESCDELAY", keep.c_str(), 1);
}

}  // namespace
