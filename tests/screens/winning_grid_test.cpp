#include "screens/winning_grid.h"

#include <gtest/gtest.h>

#include <string>

#include "support/headless_pc.h"
#include "support/history_fixture.h"

using history_fixture::DateOf;
using history_fixture::Drawings;
using history_fixture::Line;
using testing_support::HeadlessPc;
using testing_support::RunWithKeys;
using testing_support::TempDir;

namespace {

constexpr int kBlue = 1, kRed = 4, kPaper = 11;
constexpr char kBlock = char(219);

int RunGrid(HeadlessPc& m, std::string_view keys) { return RunWithKeys(m, keys, drawstat::ShowWinningNumberGrid); }

TEST(WinningGridTest, PlacesHeadingsFooterAndColouredColumnHeadings) {
  TempDir dir;
  dir.Write("WINUMS.DTA", Line("01/04/95", {1, 2, 23, 34, 45, 50}));
  HeadlessPc m(dir.path());
  EXPECT_EQ(RunGrid(m, ""), 3);
  EXPECT_EQ(m.Text(1, 20, 32), "Past Texas Lotto Winning Numbers");
  EXPECT_EQ(m.Text(2, 1, 8), " Date of");
  EXPECT_EQ(m.Text(3, 1, 8), " Drawing");
  EXPECT_EQ(m.Text(3, 67, 7), "6 of 50");
  EXPECT_EQ(m.Text(25, 6, 68), "<Dn> <Up> <Arrows> = Scroll" + std::string(29, ' ') + "<Esc> = Exit");
  EXPECT_EQ(m.Text(2, 12, 50), std::string(9, '0') + std::string(10, '1') + std::string(10, '2') +
                                   std::string(10, '3') + std::string(10, '4') + "5");
  std::string units;
  for (int n = 1; n <= 50; ++n) units += char('0' + n % 10);
  EXPECT_EQ(m.Text(3, 12, 50), units);
  for (int n : {1, 2, 49, 50}) {
    for (int row : {2, 3}) {
      const pc::TextRecord rec = m.video().RecordAt(row, n + 11);
      EXPECT_EQ(rec.fg, n % 2 ? kRed : kBlue) << n;
      EXPECT_EQ(rec.bg, kPaper) << n;
    }
  }
}

TEST(WinningGridTest, WritesDateAndABlockInTheColumnOfEachNumber) {
  TempDir dir;
  dir.Write("WINUMS.DTA", Line("01/04/95", {1, 2, 23, 34, 45, 50}) + Line("12/31/94", {7, 8, 9, 10, 11, 12}));
  HeadlessPc m(dir.path());
  EXPECT_EQ(RunGrid(m, ""), 3);
  EXPECT_EQ(m.Text(4, 1, 8), "01/04/95");
  EXPECT_EQ(m.Text(5, 1, 8), "12/31/94");
  EXPECT_EQ(m.video().RecordAt(4, 1).fg, kBlue);
  for (int n = 1; n <= 50; ++n) {
    const pc::TextRecord rec = m.video().RecordAt(4, n + 11);
    const bool drawn = n == 1 || n == 2 || n == 23 || n == 34 || n == 45 || n == 50;
    EXPECT_EQ(rec.written, drawn) << n;
    if (!drawn) continue;
    EXPECT_EQ(rec.ch, uint8_t(kBlock)) << n;
    EXPECT_EQ(rec.fg, n % 2 ? kRed : kBlue) << n;
    EXPECT_EQ(rec.bg, kPaper) << n;
  }
}

TEST(WinningGridTest, ADrawingWithoutNumbersLeavesTheNextDateOnItsRow) {
  TempDir dir;
  dir.Write("WINUMS.DTA", Line("01/04/95", {}) + Line("12/31/94", {0, 51, 7}));
  HeadlessPc m(dir.path());
  EXPECT_EQ(RunGrid(m, ""), 3);
  EXPECT_EQ(m.Text(4, 1, 16), "01/04/9512/31/94");
  EXPECT_EQ(m.video().RecordAt(4, 7 + 11).ch, uint8_t(kBlock));
  EXPECT_FALSE(m.video().RecordAt(5, 1).written);
}

// The lines of the ruling at every x (vertical) or y (horizontal) they are drawn at.
TEST(WinningGridTest, DrawsTheRulingAtItsPixelCoordinates) {
  TempDir dir;
  dir.Write("WINUMS.DTA", Drawings(3));
  HeadlessPc m(dir.path());
  EXPECT_EQ(RunGrid(m, ""), 3);  // waits at the end of the table, ruling just drawn
  const pc::Video& v = m.video();
  for (int k = 0; k <= 50; ++k) {
    const int x = 87 + 8 * k;
    for (int y : {7, 8, 100, 183}) EXPECT_EQ(v.PixelAt(x, y), kBlue) << x << "," << y;
    EXPECT_EQ(v.PixelAt(x, 6), kPaper) << x;
    EXPECT_EQ(v.PixelAt(x, 184), kPaper) << x;
  }
  for (int k = 0; k <= 20; ++k) {
    const int y = 23 + 8 * k;
    for (int x : {1, 2, 300, 488}) EXPECT_EQ(v.PixelAt(x, y), kBlue) << x << "," << y;
    EXPECT_EQ(v.PixelAt(0, y), kPaper) << y;
    EXPECT_EQ(v.PixelAt(489, y), kPaper) << y;
  }
  EXPECT_EQ(v.PixelAt(86, 100), kPaper);  // between two lines, in an empty cell
  EXPECT_EQ(v.PixelAt(300, 150), kPaper);
}

// Each row's text wipes the lines in its cells; the ruling drawn before the
// next row restores them, but nothing redraws it after the last row of a page.
TEST(WinningGridTest, RedrawsTheRulingOverRowsAlreadyWritten) {
  TempDir dir;
  // Drawing i holds number i+1; the twentieth holds 21 alone.
  dir.Write("WINUMS.DTA", Drawings(19) + Line("12/31/94", {21}));
  HeadlessPc m(dir.path());
  EXPECT_EQ(RunGrid(m, ""), 3);
  const pc::Video& v = m.video();
  // Row 4: a red block in column 12 (x 88-95, y 24-31), its lines restored.
  ASSERT_EQ(v.RecordAt(4, 12).ch, uint8_t(kBlock));
  EXPECT_EQ(v.PixelAt(91, 27), kRed);
  EXPECT_EQ(v.PixelAt(95, 27), kBlue);
  EXPECT_EQ(v.PixelAt(91, 31), kBlue);
  // Row 22: number 19 in column 30 (x 232-239, y 168-175), restored by the last row's ruling.
  ASSERT_EQ(v.RecordAt(22, 30).ch, uint8_t(kBlock));
  EXPECT_EQ(v.PixelAt(239, 171), kBlue);
  EXPECT_EQ(v.PixelAt(235, 175), kBlue);
  // Row 23, the page's last: number 21 in column 32 (x 248-255, y 176-183) still covers its lines.
  ASSERT_EQ(v.RecordAt(23, 32).ch, uint8_t(kBlock));
  EXPECT_EQ(v.PixelAt(255, 180), kRed);
  EXPECT_EQ(v.PixelAt(251, 183), kRed);
}

struct PagingCase {
  const char* name;
  int drawings;
  const char* keys;
  int firstShown;  // index of the drawing on row 4, -1 when the rows are blank
  int rowsShown;
};

void PrintTo(const PagingCase& c, std::ostream* os) {
  *os << c.name << ": " << c.drawings << " drawings, keys " << c.keys;
}

class GridPagingTest : public ::testing::TestWithParam<PagingCase> {};

TEST_P(GridPagingTest, ShowsThePageTheKeysLeadTo) {
  const PagingCase& c = GetParam();
  TempDir dir;
  dir.Write("WINUMS.DTA", Drawings(c.drawings));
  HeadlessPc m(dir.path());
  EXPECT_EQ(RunGrid(m, c.keys), 3);
  EXPECT_FALSE(m.pc().keyboard().scriptLeft());
  for (int r = 0; r < 21; ++r) {
    const int row = 4 + r;
    if (r < c.rowsShown) {
      EXPECT_EQ(m.Text(row, 1, 8), DateOf(c.firstShown + r)) << "row " << row;
    } else {
      EXPECT_FALSE(m.video().RecordAt(row, 1).written) << "row " << row;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Pages, GridPagingTest,
                         ::testing::Values(PagingCase{"TwentyFillTheFirstPage", 20, "", 0, 20},
                                           PagingCase{"TwentyDownFindsTheEnd", 20, "{Down}", -1, 0},
                                           PagingCase{"TwentyDownThenAKeyRestarts", 20, "{Down}x", 0, 20},
                                           PagingCase{"FortyFiveSecondPage", 45, "{Down}", 20, 20},
                                           PagingCase{"FortyFivePartialLastPage", 45, "{Down}{Down}", 40, 5},
                                           PagingCase{"AKeyAfterTheLastRowRestarts", 45, "{Down}{Down}x", 0, 20},
                                           PagingCase{"AKeyAfterAShortTableRestarts", 5, "x", 0, 5},
                                           PagingCase{"UpFromTheSecondPage", 45, "{Down}{Up}", 0, 20},
                                           PagingCase{"UpOnTheFirstPage", 45, "{Up}", 0, 20},
                                           PagingCase{"OtherKeysIgnored", 45,
                                                      "x{PgDn}{PgUp}{Enter} {Left}{Right}{Home}{End}", 0, 20},
                                           PagingCase{"DownAfterIgnoredKeys", 45, "{PgDn}{Down}", 20, 20}),
                         [](const auto& param) { return std::string(param.param.name); });

// Esc leaves at a page end and at the wait after the end of the table, so
// that a table of fewer than twenty drawings, which has no page end, can be
// left too.
struct EscCase {
  const char* name;
  int drawings;
  const char* keys;
  int lastShown;  // the drawing on the last row written, -1 when the rows are blank
};

void PrintTo(const EscCase& c, std::ostream* os) {
  *os << c.name << ": " << c.drawings << " drawings, keys " << c.keys;
}

class GridEscTest : public ::testing::TestWithParam<EscCase> {};

TEST_P(GridEscTest, ReturnsWithTheRowLimitLifted) {
  const EscCase& c = GetParam();
  TempDir dir;
  dir.Write("WINUMS.DTA", Drawings(c.drawings));
  HeadlessPc m(dir.path());
  EXPECT_EQ(RunGrid(m, c.keys), -1);
  if (c.lastShown < 0) {
    EXPECT_FALSE(m.video().RecordAt(4, 1).written);
  } else {
    EXPECT_EQ(m.Text(4 + c.lastShown % 20, 1, 8), DateOf(c.lastShown));
  }
  EXPECT_EQ(m.pc().console().regionTop(), 1);
  EXPECT_EQ(m.pc().console().regionBottom(), 25);
}

INSTANTIATE_TEST_SUITE_P(Keys, GridEscTest,
                         ::testing::Values(EscCase{"AtAPageEnd", 45, "{Down}{Esc}", 39},
                                           EscCase{"FiveDrawings", 5, "{Esc}", 4},
                                           EscCase{"NineteenDrawings", 19, "{Esc}", 18},
                                           EscCase{"OneDrawing", 1, "{Esc}", 0},
                                           EscCase{"FiveAfterARestart", 5, "x{Esc}", 4},
                                           EscCase{"TwentyAtTheEndAfterDown", 20, "{Down}{Esc}", -1},
                                           EscCase{"FortyFiveOnThePartialLastPage", 45, "{Down}{Down}{Esc}", 44}),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
