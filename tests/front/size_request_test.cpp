#include "front/terminal/size_request.h"

#include <gtest/gtest.h>

namespace {

TEST(SizeRequestTest, OnlyATerminalOfFewerThan25RowsAndAtLeast80ColumnsIsAskedFor25AtItsWidth) {
  const struct {
    int rows, columns;
    bool multiplexer;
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

TEST(SizeRequestTest, TmuxAndScreenAreToldByTheirVariablesOrTheirTerminalType) {
  const struct {
    const char *tmux, *sty, *term;
    bool inside;
  } cases[] = {
      {"/tmp/tmux-0/default,123,0", nullptr, "xterm-256color", true},
      {nullptr, "123.pts-0.host", "xterm", true},
      {nullptr, nullptr, "screen.xterm-256color", true},
      {nullptr, nullptr, "tmux-256color", true},
      {"", nullptr, "xterm-256color", false},
      {nullptr, nullptr, "xterm-256color", false},
  };
  for (const auto& c : cases) EXPECT_EQ(front::InsideMultiplexer(c.tmux, c.sty, c.term), c.inside) << c.term;
}

}  // namespace
