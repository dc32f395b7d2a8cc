#include "front/terminal/tty/size_request.h"

#include <gtest/gtest.h>

namespace {

TEST(SizeRequestTest, OnlyATerminalOfFewerThan25RowsAndAtLeast80ColumnsIsAskedFor25AtItsWidth) {
  const struct {
    int rows, columns;
    bool multiplexer;
    // The sequence names rows before columns; an empty string means that nothing is sent.
    const char* request;
  } cases[] = {
      {24, 80, false, "\x1b[8;25;80t"},
      {24, 132, false, "\x1b[8;25;132t"},
      {20, 80, false, "\x1b[8;25;80t"},
      {25, 80, false, ""},
      {50, 200, false, ""},
      {24, 79, false, ""},
      {24, 80, true, ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(front::GrowRequest(c.rows, c.columns, c.multiplexer), c.request) << c.columns << "x" << c.rows;
}

TEST(SizeRequestTest, RowsAreBelievedWhereThePixelsShowThem) {
  const struct {
    const char* what;
    int pixelsBefore, rowsAfter, pixelsAfter, cellHeight;
    bool believed;
  } cases[] = {
      {"Konsole: 25 rows, its 24 rows' pixels, cells of 18", 436, 25, 436, 18, false},
      {"Konsole, no cell size answered: the pixels did not grow", 436, 25, 436, 0, false},
      {"xterm: 25 rows of 20 and its border", 484, 25, 504, 20, true},
      {"grown pixels, no cell size", 436, 25, 454, 0, true},
      {"the kernel knows no pixels", 0, 25, 0, 18, true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(front::ShowsRows(c.pixelsBefore, c.rowsAfter, c.pixelsAfter, c.cellHeight), c.believed) << c.what;
}

TEST(SizeRequestTest, TmuxAndScreenAreToldApartByTheirVariablesOrTheirTerminalType) {
  const struct {
    const char *tmux, *sty, *term, *which;
  } cases[] = {
      {"/tmp/tmux-0/default,123,0", nullptr, "xterm-256color", "tmux"},
      {"/tmp/tmux-0/default,123,0", nullptr, "screen", "tmux"},  // tmux's own default type
      {nullptr, "123.pts-0.host", "xterm", "screen"},
      {nullptr, nullptr, "screen.xterm-256color", "screen"},
      {nullptr, nullptr, "tmux-256color", "tmux"},
      {"", nullptr, "xterm-256color", ""},
      {nullptr, nullptr, "xterm-256color", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(front::Multiplexer(c.tmux, c.sty, c.term), c.which) << c.term;
    // InsideMultiplexer must agree with Multiplexer: true exactly where a name is expected.
    EXPECT_EQ(front::InsideMultiplexer(c.tmux, c.sty, c.term), *c.which != 0) << c.term;
  }
}

}  // namespace
