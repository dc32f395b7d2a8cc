#include "data/data_files.h"

#include <gtest/gtest.h>

#include "pc/errors.h"
#include "support/headless_pc.h"

namespace {

using drawstat::BallNumber;
using testing_support::HeadlessPc;
using testing_support::TempDir;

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

class ReadItemTest : public ::testing::TestWithParam<ItemCase> {};

TEST_P(ReadItemTest, SplitsTheFileIntoItems) { EXPECT_EQ(AllItems(GetParam().content), GetParam().items); }

INSTANTIATE_TEST_SUITE_P(
    Rules, ReadItemTest,
    ::testing::Values(
        ItemCase{"CommasAndLineEnds", "a,b\r\nc\r\n", {"a", "b", "c"}},
        ItemCase{"LeadingBlanksSkippedTrailingRemoved", "   12/31/95 1 2   ,x\r\n", {"12/31/95 1 2", "x"}},
        ItemCase{"EmptyLineIsOneEmptyItem", "a\r\n\r\nb\r\n", {"a", "", "b"}},
        ItemCase{"BlankLineIsOneEmptyItem", "a\r\n    \r\nb", {"a", "", "b"}},
        ItemCase{"QuotedKeepsCommasBlanksAndLineEnds", "\"x, y \r\nz \"  ,w\r\n", {"x, y \r\nz ", "w"}},
        ItemCase{"QuotedRecordKeepsTrailingBlank", "\"01/04/95 5 12 \"\r\n", {"01/04/95 5 12 "}},
        ItemCase{"LfAndCrAloneEndLines", "a\nb\rc", {"a", "b", "c"}},
        ItemCase{"CtrlZEndsTheFile", "a\r\nb\x1a" "c\r\n", {"a", "b"}},
        ItemCase{"CommaAfterDateCutsTheItem", "01/04/95, 5-12\r\n", {"01/04/95", "5-12"}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(ReadItem, ItemsAndLineEndsSplitAcrossReadAheadBlocks) {
  // The file is read in blocks of 64 KB: move every part of a few items across the boundary.
  for (size_t k = 65526; k <= 65540; ++k) {
    const std::string first(k, 'x');
    EXPECT_EQ(AllItems(first + "\r\n  \"q, r \" ,s  \r\n\r\ny\x1a" "z"),
              (std::vector<std::string>{first, "q, r ", "s", "", "y"}))
        << k;
  }
}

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
  std::vector<BallNumber> numbers;
};

class SplitNumbersTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitNumbersTest, Groups) { EXPECT_EQ(drawstat::SplitNumbers(GetParam().text), GetParam().numbers); }

INSTANTIATE_TEST_SUITE_P(Rules, SplitNumbersTest,
                         ::testing::Values(SplitCase{"05 12 3", {{1, 5}, {2, 12}, {3, 3}}},
                                           SplitCase{"123", {{1, 12}, {2, 3}}},
                                           SplitCase{" 1 2 3 4 5 6 ", {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}}},
                                           SplitCase{"51 0 50", {{1, 50}}},           // out of range takes no position
                                           SplitCase{"AB 7 X9", {{1, 7}}},            // letters read as 0
                                           SplitCase{"", {}},
                                           SplitCase{"5", {{1, 5}}}));

}  // namespace
