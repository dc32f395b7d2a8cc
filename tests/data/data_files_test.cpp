/*
 * Checks how data files are split into items and lines, how a quoted record is written, how a text
 * breaks into numbered balls, and how UTF-16 is told from plain text. The reader tests put bytes
 * into a temporary folder, open them through a headless PC and read until the end of the file is
 * reported, since a read past it is a failure. Faults arrive as pc::Failure and are checked by
 * kind and, for texts that are too long, by their words. The number splitting and the UTF-16 check
 * work on text in memory.
 */
#include "data/data_files.h"

#include <gtest/gtest.h>

#include "pc/errors.h"
#include "support/case_name.h"
#include "support/headless_pc.h"

namespace {

using drawstat::BallNumber;
using testing_support::HeadlessPc;
using testing_support::TempDir;

// Asks for the end before each read, so an empty file would give no items instead of a failure.
// The items are returned as strings and outlast the folder, the PC and the open file, which end
// with this call.
std::vector<std::string> AllItems(std::string_view content) {
  TempDir dir;
  dir.Write("F.TXT", content);
  HeadlessPc m(dir.path());
  pc::InputFile file = m.pc().files().OpenInput("F.TXT");
  std::vector<std::string> items;
  while (!drawstat::AtEndOfFile(file)) items.push_back(drawstat::ReadItem(file));
  return items;
}

struct ItemCase {
  const char* name;
  const char* content;
  std::vector<std::string> items;
};

// Makes GoogleTest report a failed case by its name instead of by its raw bytes.
void PrintTo(const ItemCase& c, std::ostream* os) { *os << c.name; }

class ReadItemTest : public ::testing::TestWithParam<ItemCase> {};

TEST_P(ReadItemTest, SplitsTheFileIntoItems) { EXPECT_EQ(AllItems(GetParam().content), GetParam().items); }

// A line end closes the last item of its line without adding an empty one, so "a,b", CR LF, "c",
// CR LF gives three items, while a line with nothing on it gives one empty item. Between quotes,
// commas, blanks and line ends belong to the item; blanks between the closing quote and the comma
// are dropped.
INSTANTIATE_TEST_SUITE_P(
    Rules, ReadItemTest,
    ::testing::Values(ItemCase{"CommasAndLineEnds", "a,b\r\nc\r\n", {"a", "b", "c"}},
                      ItemCase{
                          "LeadingBlanksSkippedTrailingRemoved", "   12/31/95 1 2   ,x\r\n", {"12/31/95 1 2", "x"}},
                      ItemCase{"EmptyLineIsOneEmptyItem", "a\r\n\r\nb\r\n", {"a", "", "b"}},
                      ItemCase{"BlankLineIsOneEmptyItem", "a\r\n    \r\nb", {"a", "", "b"}},
                      ItemCase{"QuotedKeepsCommasBlanksAndLineEnds", "\"x, y \r\nz \"  ,w\r\n", {"x, y \r\nz ", "w"}},
                      ItemCase{"QuotedRecordKeepsTrailingBlank", "\"01/04/95 5 12 \"\r\n", {"01/04/95 5 12 "}},
                      ItemCase{"LfAndCrAloneEndLines", "a\nb\rc", {"a", "b", "c"}},
                      ItemCase{"CtrlZEndsTheFile",
                               "a\r\nb\x1a"
                               "c\r\n",
                               {"a", "b"}},
                      ItemCase{"CommaAfterDateCutsTheItem", "01/04/95, 5-12\r\n", {"01/04/95", "5-12"}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(ReadItem, ItemsAndLineEndsSplitAcrossReadAheadBlocks) {
  // The file is read in blocks of 64 KB: after 65 lines of 1002 bytes,
  // move every part of a few items across the boundary.
  const std::string line(1000, 'x');
  std::string lines;
  for (int i = 0; i < 65; ++i) lines += line + "\r\n";
  // The 65 lines take 65 * 1002 = 65130 bytes, which leaves 406 of the 65536 in the first block.
  // At k = 406 the block ends right after the y's, at 405 it parts the CR from its LF, and at 396
  // the closing quote is the first byte of the second block. Changing the line length or count
  // means choosing this range anew.
  for (size_t k = 396; k <= 410; ++k) {
    const std::string first(k, 'y');
    std::vector<std::string> items(65, line);
    items.insert(items.end(), {first, "q, r ", "s", "", "y"});
    EXPECT_EQ(AllItems(lines + first +
                       "\r\n  \"q, r \" ,s  \r\n\r\ny\x1a"
                       "z"),
              items)
        << k;
  }
}

// Lines and items hold at most 32767 characters: a longer one is a fault of
// the file at its line, found before its text is kept.
struct LongCase {
  const char* name;
  std::string content;
  bool fails;
};

void PrintTo(const LongCase& c, std::ostream* os) { *os << c.name; }

class LongTextTest : public ::testing::TestWithParam<LongCase> {};

TEST_P(LongTextTest, IsRefusedPastTheLongestString) {
  TempDir dir;
  dir.Write("F.TXT", GetParam().content);
  HeadlessPc m(dir.path());
  // Both readers go over the same bytes, each on a newly opened file, because the limit holds for
  // lines as well as for items.
  for (bool lines : {false, true}) {
    pc::InputFile file = m.pc().files().OpenInput("F.TXT");
    std::string what;
    try {
      while (!drawstat::AtEndOfFile(file)) lines ? drawstat::ReadLine(file) : drawstat::ReadItem(file);
    } catch (const pc::Failure& f) {
      EXPECT_EQ(f.kind(), pc::kStringTooLong);
      what = f.what();
    }
    if (GetParam().fails) {
      // The first 15 characters are exactly the file name and the line. If nothing was thrown, the
      // text is still empty and this check fails too.
      EXPECT_EQ(what.substr(0, 15), "F.TXT, line 3: ") << (lines ? "line reader" : "item reader");
      EXPECT_NE(what.find("longer than 32767 characters"), std::string::npos) << what;
    } else {
      EXPECT_EQ(what, "") << (lines ? "line reader" : "item reader");
    }
  }
}

const std::string kHead = "a\r\nb\n";
INSTANTIATE_TEST_SUITE_P(Bounds, LongTextTest,
                         ::testing::Values(LongCase{"Longest", kHead + std::string(32767, 'x') + "\r\nz\r\n", false},
                                           LongCase{"OneLonger", kHead + std::string(32768, 'x') + "\r\nz\r\n", true},
                                           LongCase{"NoLineEndAtAll", kHead + std::string(5'000'000, 'x'), true},
                                           LongCase{"QuotedAcrossLines",
                                                    kHead + "\"" + std::string(40000, 'q') + "\r\n\"", true}),
                         [](const auto& p) { return std::string(p.param.name); });

// Callers must ask AtEndOfFile first: a read with nothing left throws kInputPastEnd and does not
// return an empty item, which would look like an empty line.
TEST(ReadItem, ReadingAnEmptyFileIsInputPastEnd) {
  TempDir dir;
  dir.Write("E.TXT", "");
  HeadlessPc m(dir.path());
  pc::InputFile file = m.pc().files().OpenInput("E.TXT");
  try {
    drawstat::ReadItem(file);
    FAIL() << "no failure";
  } catch (const pc::Failure& f) {
    EXPECT_EQ(f.kind(), pc::kInputPastEnd);
  }
}

// The quotes keep the record's trailing blank, which an unquoted item would lose on reading. The
// file is committed before its bytes are compared and read back, and the end must follow right
// after the one item.
TEST(WriteQuotedRecord, ReadsBackExactly) {
  TempDir dir;
  HeadlessPc m(dir.path());
  pc::OutputFile out = m.pc().files().Rewrite("R.DTA");
  drawstat::WriteQuotedRecord(out, "01/04/95 5 12 23 34 45 50 ");
  out.Commit();
  EXPECT_EQ(dir.Read("R.DTA"), "\"01/04/95 5 12 23 34 45 50 \"\r\n");
  pc::InputFile in = m.pc().files().OpenInput("R.DTA");
  EXPECT_EQ(drawstat::ReadItem(in), "01/04/95 5 12 23 34 45 50 ");
  EXPECT_TRUE(drawstat::AtEndOfFile(in));
}

struct SplitCase {
  const char* text;
  // Pairs of position and value, with positions counted from 1.
  std::vector<BallNumber> numbers;
};

void PrintTo(const SplitCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class SplitNumbersTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitNumbersTest, Groups) { EXPECT_EQ(drawstat::SplitNumbers(GetParam().text), GetParam().numbers); }

// A group holds at most two digits, so "123" becomes 12 at position 1 and 3 at position 2. A group
// outside 1-50 uses up no position: in "51 0 50" the 50 still gets position 1.
INSTANTIATE_TEST_SUITE_P(Rules, SplitNumbersTest,
                         ::testing::Values(SplitCase{"05 12 3", {{1, 5}, {2, 12}, {3, 3}}},
                                           SplitCase{"123", {{1, 12}, {2, 3}}},
                                           SplitCase{" 1 2 3 4 5 6 ", {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}}},
                                           SplitCase{"51 0 50", {{1, 50}}},  // out of range takes no position
                                           SplitCase{"AB 7 X9", {{1, 7}}},   // letters read as 0
                                           SplitCase{"", {}}, SplitCase{"5", {{1, 5}}}),
                         [](const auto& p) { return testing_support::CaseName(p.param.text); });

// What the start of a list shows of UTF-16.
TEST(LooksLikeUtf16, ByTheByteOrderMarkOrTheNulBytesBetween) {
  using namespace std::string_view_literals;
  // The sv literals carry their full length. A plain literal turned into a string_view would stop
  // at its first NUL, and "\0L\0O" would arrive empty.
  const struct {
    std::string_view start;
    bool utf16;
  } cases[] = {
      {"\xFF\xFEL\0O\0"sv, true},                     // little-endian with its mark
      {"\xFE\xFF\0L\0O"sv, true},                     // big-endian with its mark
      {"L\0O\0T\0T\0O\0 \0T\0E\0X\0A\0S\0"sv, true},  // without a mark
      {"\0L\0O\0T\0T\0O"sv, true},
      {"LOTTO TEXAS\r\n"sv, false},
      {"\xEF\xBB\xBFLOTTO"sv, false},  // UTF-8 with its mark: plain text to the readers
      {"\0\0\0\0\0\0"sv, false},       // NULs alone
      {"LO\0TTO TEXAS"sv, false},      // a stray NUL
      {"7\0"sv, false},                // too short to tell
      {""sv, false},
  };
  for (const auto& c : cases) EXPECT_EQ(drawstat::LooksLikeUtf16(c.start), c.utf16) << testing::PrintToString(c.start);
}

}  // namespace
