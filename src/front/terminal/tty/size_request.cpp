#include "front/terminal/tty/size_request.h"

namespace front {

std::string SizeRequest(int rows, int columns) {
  return "\x1b[8;" + std::to_string(rows) + ";" + std::to_string(columns) + "t";
}

std::string GrowRequest(int rows, int columns, bool multiplexer) {
  if (multiplexer || rows >= 25 || columns < 80) return {};
  return SizeRequest(25, columns);
}

bool ShowsRows(int pixelsBefore, int rowsAfter, int pixelsAfter, int cellHeight) {
  if (pixelsAfter <= 0) return true;
  if (cellHeight > 0) return pixelsAfter / cellHeight >= rowsAfter;
  return pixelsBefore <= 0 || pixelsAfter > pixelsBefore;
}

std::string_view Multiplexer(const char* tmux, const char* sty, std::string_view term) {
  if ((tmux && *tmux) || term.starts_with("tmux")) return "tmux";  // tmux's panes are TERM=screen by default
  if ((sty && *sty) || term.starts_with("screen")) return "screen";
  return {};
}

bool InsideMultiplexer(const char* tmux, const char* sty, std::string_view term) {
  return !Multiplexer(tmux, sty, term).empty();
}

}  // namespace front
