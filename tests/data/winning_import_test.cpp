#include "data/winning_import.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <random>
#include <string>
#include <utility>

#include "data/tally_cube.h"
#include "support/case_name.h"
#include "support/data_fixture.h"

namespace {

using data_testing::DataTest;
using data_testing::Dos;

struct NormaliseCase {
  const char* text;
  const char* result;
};

void PrintTo(const NormaliseCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class NormaliseNumberListTest : public ::testing::TestWithParam<NormaliseCase> {};

TEST_P(NormaliseNumberListTest, MakesBlankSeparatedGroups) {
  EXPECT_EQ(drawstat::NormaliseNumberList(GetParam().text), GetParam().result);
}

INSTANTIATE_TEST_SUITE_P(Rules, NormaliseNumberListTest,
                         ::testing::Values(NormaliseCase{" 5-12-23-34-45-50", "5 12 23 34 45 50 "},
                                           NormaliseCase{"05 12 23", "05 12 23 "},  // leading zeros stay
                                           NormaliseCase{"12345", "12 34 5 "},      // runs split in twos
                                           NormaliseCase{",,5, ,6--", "5 6 "},
                                           NormaliseCase{"a1b-c", "a1 b c "},  // other characters form groups
                                           NormaliseCase{"", ""}),
                         [](const auto& p) { return testing_support::CaseName(p.param.text); });

class ImportTest : public DataTest {
 protected:
  // The import into WINUMS.DTA, and the same import kept in memory, which
  // must give the file's bytes and write nothing.
  void Import(std::string_view list) {
    Write("WINNGNOS.TXT", list);
    drawstat::ImportWinningNumbers();
    const std::string written = Read("WINUMS.DTA");
    std::filesystem::remove(dir_.path() / "WINUMS.DTA");
    EXPECT_EQ(drawstat::ImportWinningNumbersInMemory(), written);
    EXPECT_FALSE(dir_.Exists("WINUMS.DTA"));
    EXPECT_FALSE(data_testing::TempFileLeft(dir_.path()));
    Write("WINUMS.DTA", written);
  }
};

TEST_F(ImportTest, WritesOneRecordPerDrawingItemUpToTheStopItem) {
  Import(Dos({
      "LOTTO TEXAS",
      "Draw Date Winning Numbers",
      "",
      "07/15/00  16-35-30-03-46-44",
      "07/12/00 49 50 33 20 19 41",
      "   07/08/00 29-46-15-3-35-22   ",  // leading blanks: still "/" in column 3
      "07/05/00, 26-48",                  // a comma ends the drawing item
      "7/1/00 07-43-40-49-28-08",         // "/" not in column 3
      "06/28/00",                         // a date with no numbers
      "06/2/00",                          // shorter than a date: passed over
      "06/24/00x1-2-123",                 // column 9 is kept as it stands
      "\"06/21/00  5 6  \"",              // a quoted item loses its trailing blanks
      "Winners/Prize Amounts",
      "06/17/00  01-02-03-04-05-06",
  }));
  EXPECT_EQ(Read("WINUMS.DTA"), Dos({
                                    "\"07/15/00 16 35 30 03 46 44 \"",
                                    "\"07/12/00 49 50 33 20 19 41 \"",
                                    "\"07/08/00 29 46 15 3 35 22 \"",
                                    "\"07/05/00\"",
                                    "\"06/28/00\"",
                                    "\"06/24/00xx1 2 12 3 \"",
                                    "\"06/21/00 5 6 \"",
                                }));
}

TEST_F(ImportTest, WithoutStopItemImportsToTheLastItem) {
  Import("01/04/95 5-12-23-34-45-50\r\n\r\n01/01/95 1 2 3 4 5 6");  // no line end at the end
  EXPECT_EQ(Read("WINUMS.DTA"), Dos({"\"01/04/95 5 12 23 34 45 50 \"", "\"01/01/95 1 2 3 4 5 6 \""}));
}

TEST_F(ImportTest, StopTestComesBeforeTheDrawingTest) {
  Import(Dos({"01/04/95 1-2-3-4-5-6", "01/01/95 Winners/Prize", "12/28/94 1-2-3-4-5-6"}));
  EXPECT_EQ(Read("WINUMS.DTA"), Dos({"\"01/04/95 1 2 3 4 5 6 \""}));
}

// A list that yields no drawing fails as an empty one does, under the
// error trap's general message, and the last good WINUMS.DTA stays.
struct NoDrawingCase {
  const char* name;
  std::string list;
};

void PrintTo(const NoDrawingCase& c, std::ostream* os) { *os << c.name; }

class NoDrawingTest : public ImportTest, public ::testing::WithParamInterface<NoDrawingCase> {};

TEST_P(NoDrawingTest, KeepsThePreviousFileWithTheEmptyListsMessage) {
  const std::string kept = Dos({"\"01/04/95 5 12 23 34 45 50 \""});
  Write("WINUMS.DTA", kept);
  Write("WINNGNOS.TXT", GetParam().list);
  std::string detail;
  try {
    drawstat::ImportWinningNumbers();
  } catch (const pc::Failure& failure) {
    EXPECT_EQ(failure.kind(), pc::kInputPastEnd);
    detail = failure.what();
  }
  EXPECT_NE(detail.find("WINNGNOS.TXT"), std::string::npos) << detail;
  EXPECT_EQ(Read("WINUMS.DTA"), kept);
  EXPECT_FALSE(data_testing::TempFileLeft(dir_.path()));
  // The screen is the empty list's: message G.
  EXPECT_EQ(RunTrapped([] { drawstat::ImportWinningNumbers(); }), 3);
  EXPECT_EQ(m_.Text(4, 1, 38), "An error has occurred that shows that ");
}

std::string RandomBytes() {
  std::string bytes;
  unsigned x = 12345;
  for (int i = 0; i < 5000; ++i) bytes.push_back(char((x = x * 1103515245 + 12345) >> 16));
  return bytes;
}

INSTANTIATE_TEST_SUITE_P(
    Lists, NoDrawingTest,
    ::testing::Values(NoDrawingCase{"Empty", ""}, NoDrawingCase{"CtrlZAlone", "\x1a"},
                      NoDrawingCase{"HeadingsOnly", Dos({"LOTTO TEXAS", "Draw Date Winning Numbers", ""})},
                      NoDrawingCase{"StopItemFirst", Dos({"Winners/Prize", "07/15/00 1-2-3-4-5-6"})},
                      NoDrawingCase{"RandomBytes", RandomBytes()}, NoDrawingCase{"Nuls", std::string(3000, '\0')},
                      NoDrawingCase{"Dashes", std::string(3000, '-')}, NoDrawingCase{"BlankLines", Dos({"", "  ", ""})},
                      NoDrawingCase{"ShortDatesOnly", Dos({"07/15", "1/4/95 1-2-3-4-5-6"})}),
    [](const auto& p) { return std::string(p.param.name); });

// Lines in or near the list's own layout. Each is imported as it stands and
// with a blank before it, which the item reader drops but which keeps the
// line off the one-step path for lines of the list layout: both must give the
// records, here for the line and the list line that follows it.
struct LineCase {
  const char* name;
  std::string line;  // with its line end
  std::string records;
};

void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

constexpr const char* kNextLine = "01/01/95  01-02-03-04-05-06\r\n";
constexpr const char* kNextRecord = "\"01/01/95 01 02 03 04 05 06 \"";

class ListLineTest : public ImportTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(ListLineTest, GivesTheRecordsOfTheItemReader) {
  for (const char* lead : {"", " "}) {
    const std::string list = lead + GetParam().line + kNextLine;
    if (GetParam().records.empty()) {
      EXPECT_EQ(FailureOf([&] { Import(list); }), pc::kInputPastEnd) << "lead \"" << lead << '"';
    } else {
      Import(list);
      EXPECT_EQ(Read("WINUMS.DTA"), GetParam().records) << "lead \"" << lead << '"';
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ListLineTest,
    ::testing::Values(
        LineCase{"ListLayout", "07/15/00  16-35-30-03-46-44\r\n",
                 Dos({"\"07/15/00 16 35 30 03 46 44 \"", kNextRecord})},
        LineCase{"MixedSeparatorsColumn9Kept", "07/15/00- 16 35-30 03-46 44\r\n",
                 Dos({"\"07/15/00-16 35 30 03 46 44 \"", kNextRecord})},
        LineCase{"NoLeadingZeros", "07/15/00  16-35-30-3-46-44\r\n",
                 Dos({"\"07/15/00 16 35 30 3 46 44 \"", kNextRecord})},
        LineCase{"BlankSeparated", "07/15/00 16 35 30 3 46 44\r\n",
                 Dos({"\"07/15/00 16 35 30 3 46 44 \"", kNextRecord})},
        LineCase{"OneDigitNumber", "07/15/00  6-35-30-03-46-44\r\n",
                 Dos({"\"07/15/00 6 35 30 03 46 44 \"", kNextRecord})},
        LineCase{"ThreeDigits", "07/15/00  16-35-30-03-46-441\r\n",
                 Dos({"\"07/15/00 16 35 30 03 46 44 1 \"", kNextRecord})},
        LineCase{"TrailingBlanks", "07/15/00  16-35-30-03-46-44  \r\n",
                 Dos({"\"07/15/00 16 35 30 03 46 44 \"", kNextRecord})},
        LineCase{"EightCharacterItem", "07/15/00\r\n", Dos({"\"07/15/00\"", kNextRecord})},
        LineCase{"DateAndBlanksOnly", "07/15/00                   \r\n", Dos({"\"07/15/00\"", kNextRecord})},
        LineCase{"DoubleQuotesInTheLine", "07/15/00\"16\"35-30 \"\r\n", Dos({"\"07/15/00 16 35 30 \"", kNextRecord})},
        LineCase{"CommaInTheLine", "07/15/00  16-35,30-03-46-44\r\n", Dos({"\"07/15/00 16 35 \"", kNextRecord})},
        LineCase{"QuotedLine", "\"07/15/00  16-35-30-03-46-44\"\r\n",
                 Dos({"\"07/15/00 16 35 30 03 46 44 \"", kNextRecord})},
        LineCase{"StopTextInALineOfTheSameLength", "07/15/00  Winners/Prize-46-44\r\n", ""},
        LineCase{"CrAlone", "07/15/00  16-35-30-03-46-44\r", Dos({"\"07/15/00 16 35 30 03 46 44 \"", kNextRecord})},
        LineCase{"LfAlone", "07/15/00  16-35-30-03-46-44\n", Dos({"\"07/15/00 16 35 30 03 46 44 \"", kNextRecord})},
        LineCase{"CtrlZEndsTheLine", "07/15/00  16-35-30-03-46-44\x1a", Dos({"\"07/15/00 16 35 30 03 46 44 \""})},
        LineCase{"CtrlZAfterTheLine", "07/15/00  16-35-30-03-46-44\r\n\x1a", Dos({"\"07/15/00 16 35 30 03 46 44 \""})},
        LineCase{"LetterInTheDate", "07/1x/00  16-35-30-03-46-44\r\n",
                 Dos({"\"07/1x/00 16 35 30 03 46 44 \"", kNextRecord})},
        LineCase{"NoSlashInColumn3", "7/15/00  16-35-30-03-46-44\r\n", Dos({kNextRecord})}),
    [](const auto& p) { return std::string(p.param.name); });

// Lines made at random from the characters the shapes of a drawing line
// are told apart by: the one-step paths must give what the item reader gives
// (each line after a blank takes the item reader).
TEST_F(ImportTest, RandomLinesGiveTheRecordsOfTheItemReader) {
  std::mt19937 rng(1993);
  const std::string pieces[] = {"1", "23", "5", "50", "-", " ", "  ", "--", "456", ",", "x", "\"", "\r", "\t"};
  const std::string ends[] = {"\r\n", "\r\n", "\n", "\r", " \r\n"};
  std::string lines, blanked;
  for (int i = 0; i < 3000; ++i) {
    std::string line = std::string("07/15/0") + char('0' + i % 10) + (i % 3 ? " " : i % 2 ? "-" : "  ");
    for (int n = int(rng() % 24); n > 0; --n) line += pieces[rng() % std::size(pieces)];
    line += ends[rng() % std::size(ends)];
    lines += line;
    (blanked += ' ') += line;
  }
  Import(blanked);
  const std::string expected = Read("WINUMS.DTA");
  Import(lines);
  EXPECT_EQ(Read("WINUMS.DTA"), expected);
}

TEST_F(ImportTest, ListLinesAcrossTheReadAheadBoundary) {
  // The list is read in blocks of 64 KB: shift every byte of a line (and of
  // the bytes looked at after it) across the boundary. The same lines, each
  // after a blank, all take the item reader.
  std::string lines, blanked;
  for (int i = 0; i < 2300; ++i) {
    char line[40];
    std::snprintf(line, sizeof line, "12/%02d/99  %d-%02d-35-%d-46-44\r\n", i % 28 + 1, i % 50 + 1, i % 7 + 1, i % 41);
    lines += line;
    (blanked += ' ') += line;
  }
  for (size_t shift = 0; shift < 32; ++shift) {
    const std::string head = std::string(shift, 'x') + "\r\n";
    Import(head + blanked);
    const std::string expected = Read("WINUMS.DTA");
    ASSERT_EQ(std::count(expected.begin(), expected.end(), '\n'), 2300);
    Import(head + lines);
    EXPECT_EQ(Read("WINUMS.DTA"), expected) << shift;
  }
}

TEST_F(ImportTest, ProgressStepsDrawNoBarOutsideTheDataLoadScreen) {
  std::string list;
  for (int i = 0; i < 1200; ++i) list += "01/04/95 1-2-3-4-5-6\r\n";  // two progress steps
  m_.video().SetMode(pc::VideoMode::kVga640x480);
  Import(list);
  EXPECT_EQ(m_.video().PixelAt(390, 380), 0);
  EXPECT_EQ(m_.video().PixelAt(392, 380), 0);
}

// A list that another program writes while the import reads it is refused,
// whatever the change, and the last WINUMS.DTA stays whole.
struct ChangeCase {
  const char* name;
  std::function<void(const std::filesystem::path&)> change;
};

void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.name; }

class ListChangedWhileReadTest : public ImportTest, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(ListChangedWhileReadTest, IsRefusedAndKeepsTheLastRecords) {
  // 5000 drawings: far more than one read-ahead, so that the reading goes on
  // after the change (at the first progress step, item 590).
  std::string list = "LOTTO TEXAS\r\n";
  for (int i = 0; i < 5000; ++i) list += "07/15/00  16-35-30-03-46-44\r\n";
  const std::string kept = Dos({"\"01/01/90 1 2 3 4 5 6 \""});
  const std::filesystem::path path = dir_.path() / "WINNGNOS.TXT";
  for (bool inMemory : {false, true}) {
    SCOPED_TRACE(inMemory ? "in memory" : "to WINUMS.DTA");
    Write("WINNGNOS.TXT", list);
    Write("WINUMS.DTA", kept);
    bool changed = false;
    const drawstat::LoadProgress progress = [&] {
      if (!std::exchange(changed, true)) GetParam().change(path);
    };
    try {
      if (inMemory) {
        drawstat::ImportWinningNumbersInMemory(progress);
      } else {
        drawstat::ImportWinningNumbers(progress);
      }
      ADD_FAILURE() << "imported";
    } catch (const pc::Failure& failure) {
      EXPECT_STREQ(failure.what(), "WINNGNOS.TXT changed while it was read; try again once it is saved whole");
    }
    EXPECT_TRUE(changed);
    EXPECT_EQ(Read("WINUMS.DTA"), kept);
    EXPECT_FALSE(data_testing::TempFileLeft(dir_.path()));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Changes, ListChangedWhileReadTest,
    ::testing::Values(ChangeCase{"Appended",
                                 [](const std::filesystem::path& p) {
                                   std::ofstream(p, std::ios::binary | std::ios::app) << "07/12/00 1-2-3-4-5-6\r\n";
                                 }},
                      ChangeCase{"CutShort",
                                 [](const std::filesystem::path& p) { std::filesystem::resize_file(p, 30000); }},
                      ChangeCase{"CutInTheMiddleOfAnItem",
                                 [](const std::filesystem::path& p) { std::filesystem::resize_file(p, 70010); }},
                      ChangeCase{"RewrittenToTheSameSize",
                                 [](const std::filesystem::path& p) {
                                   const auto time = std::filesystem::last_write_time(p);
                                   std::fstream(p, std::ios::binary | std::ios::in | std::ios::out) << "07/14/00";
                                   std::filesystem::last_write_time(p, time + std::chrono::seconds(1));
                                 }}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
