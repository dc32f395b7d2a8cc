#include "data/winning_import.h"

#include "data/tally_cube.h"
#include "data_fixture.h"

namespace {

using data_testing::DataTest;
using data_testing::Dos;

struct NormaliseCase {
  const char* text;
  const char* result;
};

class NormaliseNumberListTest : public ::testing::TestWithParam<NormaliseCase> {};

TEST_P(NormaliseNumberListTest, MakesBlankSeparatedGroups) {
  EXPECT_EQ(drawstat::NormaliseNumberList(GetParam().text), GetParam().result);
}

INSTANTIATE_TEST_SUITE_P(Rules, NormaliseNumberListTest,
                         ::testing::Values(NormaliseCase{" 5-12-23-34-45-50", "5 12 23 34 45 50 "},
                                           NormaliseCase{"05 12 23", "05 12 23 "},  // leading zeros stay
                                           NormaliseCase{"12345", "12 34 5 "},      // runs split in twos
                                           NormaliseCase{",,5, ,6--", "5 6 "},
                                           NormaliseCase{"a1b-c", "a1 b c "},       // other characters form groups
                                           NormaliseCase{"", ""}));

class ImportTest : public DataTest {
 protected:
  void Import(std::string_view list) {
    Write("WINNGNOS.TXT", list);
    drawstat::ImportWinningNumbers();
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

TEST_F(ImportTest, EmptyListFailsAndKeepsThePreviousFile) {
  Write("WINUMS.DTA", Dos({"\"01/04/95 5 12 23 34 45 50 \""}));
  for (const char* list : {"", "\x1a"}) {
    EXPECT_EQ(FailureOf([&] { Import(list); }), pc::kInputPastEnd) << list;
    EXPECT_EQ(Read("WINUMS.DTA"), Dos({"\"01/04/95 5 12 23 34 45 50 \""}));
    EXPECT_FALSE(data_testing::TempFileLeft(dir_.path()));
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

}  // namespace
