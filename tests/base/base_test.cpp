// The helpers of every layer: the text helpers, text as a terminal may show
// it, and option tables (their parse and the usage they make).
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "base/option_table.h"
#include "base/printable.h"
#include "base/text.h"

namespace {

TEST(TextHelpersTest, CaseIsIgnoredForLettersOnly) {
  struct Case {
    std::string_view a, b;
    bool same;
  };
  const Case cases[] = {
      {"WINUMS.DTA", "winums.dta", true},
      {"", "", true},
      {"a", "", false},
      {"ab", "a", false},
      {"[", "{", false},  // 0x5B and 0x7B differ by the case bit, and are no letters
      {"@", "`", false},
      {"\xe9", "\xc9", false},  // no letters of ASCII either
  };
  for (const Case& c : cases) EXPECT_EQ(base::SameIgnoringCase(c.a, c.b), c.same) << c.a << " " << c.b;
}

TEST(TextHelpersTest, SplitKeepsEmptyPartsAndRightTrimmedOnlyBlanks) {
  using Parts = std::vector<std::string_view>;
  EXPECT_EQ(base::Split("1;2;;3", ';'), (Parts{"1", "2", "", "3"}));
  EXPECT_EQ(base::Split(";", ';'), (Parts{"", ""}));
  EXPECT_EQ(base::Split("", ';'), (Parts{""}));
  EXPECT_EQ(base::RightTrimmed(" a b  "), " a b");
  EXPECT_EQ(base::RightTrimmed("   "), "");
  EXPECT_EQ(base::RightTrimmed("a\t"), "a\t");
  EXPECT_TRUE(base::IsDigit('0') && base::IsDigit('9') && !base::IsDigit('/') && !base::IsDigit(':'));
}

enum class Shape { kRound, kSquare };
struct Picked {
  Shape shape = Shape::kRound;
  std::string name;
  bool quiet = false;
};
constexpr base::Choice<Shape> kShapes[] = {{"round", Shape::kRound}, {"square", Shape::kSquare}};
constexpr base::Choice<Shape> kShapesWithLines[] = {{"round", Shape::kRound, "a circle"},
                                                    {"square", Shape::kSquare, "four sides"}};

base::OptionTable<Picked> Table(std::span<const base::Choice<Shape>> shapes) {
  return base::OptionTable<Picked>({
      base::ChoiceOption<Picked, Shape>(
          "--shape", shapes, "the shape\nof it", [](Picked& p, Shape s) { p.shape = s; },
          [](std::string_view v) { return "no shape " + std::string(v); }),
      {"--name", "NAME", "what it is called",
       [](Picked& p, std::string_view v) -> base::Refusal {
         p.name = std::string(v);
         return std::nullopt;
       }},
      base::FlagOption<Picked>("--quiet-and-long-named", "says nothing", &Picked::quiet),
  });
}

TEST(PrintableTest, ControlsBecomeAQuestionMarkAndTheRestStays) {
  using base::LineEnds;
  using base::NotUtf8;
  struct Case {
    std::string_view text;
    NotUtf8 invalid;
    LineEnds lineEnds;
    std::string_view shown;
  };
  const Case cases[] = {
      {"plain \xc3\xa9t\xc3\xa9 \xe2\x82\xac", NotUtf8::kKept, LineEnds::kKept, "plain \xc3\xa9t\xc3\xa9 \xe2\x82\xac"},
      {"\x1b[2J\x07\x7f", NotUtf8::kKept, LineEnds::kKept, "?[2J??"},  // C0 and DEL
      {"a\x9b"
       "2Jb\xc2\x9b"
       "2J",
       NotUtf8::kKept, LineEnds::kKept, "a?2Jb?2J"},  // C1 raw and in UTF-8
      {"two\r\nlines\n", NotUtf8::kKept, LineEnds::kKept, "two\r\nlines\n"},
      {"one\r\nline", NotUtf8::kKept, LineEnds::kReplaced, "one??line"},
      {"caf\xe9 \xc2", NotUtf8::kKept, LineEnds::kKept, "caf\xe9 \xc2"},  // Latin-1 kept
      {"caf\xe9 \xc2", NotUtf8::kReplaced, LineEnds::kKept, "caf? ?"},
      {"\xc0\x9b \xed\xa0\x80", NotUtf8::kKept, LineEnds::kKept, "\xc0? \xed\xa0?"},  // overlong, surrogate: bytes
      {"", NotUtf8::kKept, LineEnds::kKept, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(base::Printable(c.text, c.invalid, c.lineEnds), c.shown) << c.text;
    std::string pieces;
    base::ForEachPrintable(
        c.text, [&](std::string_view piece) { pieces += piece; }, c.invalid, c.lineEnds);
    EXPECT_EQ(pieces, c.shown) << c.text;
  }
}

TEST(OptionTableTest, FindsAnOptionByItsWholeNameAndAFlagOnlyWithoutAValue) {
  const auto table = Table(kShapes);
  for (const char* known : {"--shape", "--shape=", "--shape=x=y", "--name", "--quiet-and-long-named"})
    EXPECT_NE(table.Find(known), nullptr) << known;
  for (const char* unknown : {"--shap", "--shapes", "shape", "-", "", "=", "--quiet-and-long-named=", "--Name"})
    EXPECT_EQ(table.Find(unknown), nullptr) << unknown;
}

TEST(OptionTableTest, TakesTheValueAfterTheEqualsSignOrTheNextArgument) {
  const auto table = Table(kShapes);
  const std::vector<std::string_view> args = {"--name=a=b", "--shape", "square", "--name",
                                              "",           "--shape", "oval",   "--name"};
  Picked p;
  size_t at = 0;
  EXPECT_EQ(table.Take(p, args, at), std::nullopt);
  EXPECT_EQ(at, 0u);
  EXPECT_EQ(p.name, "a=b");
  EXPECT_EQ(table.Take(p, args, ++at), std::nullopt);
  EXPECT_EQ(at, 2u);
  EXPECT_EQ(p.shape, Shape::kSquare);
  EXPECT_EQ(table.Take(p, args, ++at), std::nullopt);
  EXPECT_EQ(p.name, "");
  EXPECT_EQ(table.Take(p, args, ++at), "no shape oval");
  EXPECT_EQ(table.Take(p, args, ++at), "option --name needs a value");
  EXPECT_EQ(at, 7u);
}

TEST(OptionTableTest, UsageHasEachOptionAndItsTextInAColumn) {
  EXPECT_EQ(Table(kShapes).Usage(18),
            "  --shape=round|square  the shape\n"
            "                  of it\n"
            "  --name=NAME     what it is called\n"
            "  --quiet-and-long-named  says nothing\n");
  EXPECT_EQ(Table(kShapesWithLines).Usage(22),
            "  --shape=round       a circle\n"
            "  --shape=square      four sides\n"
            "  --name=NAME         what it is called\n"
            "  --quiet-and-long-named  says nothing\n");
  EXPECT_EQ(base::Listed<Shape>(kShapes), "round or square");
}

}  // namespace
