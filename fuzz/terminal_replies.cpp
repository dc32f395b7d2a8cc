// The terminal's replies to the start-up query, as they may come: in pieces
// of any size, mixed with keys, cut short, too long, or not replies at all.
// The first byte gives the size of the pieces. The palette as it is given
// back reads as the same palette again.
#include "front/terminal/input/terminal_replies.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "front/terminal/cells/terminal_palette.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const size_t piece = size_t(data[0]) + 1;
  const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  front::ReplyParser parser;
  for (size_t at = 0; at < bytes.size(); at += piece) parser.Feed(bytes.substr(at, piece));
  const front::TerminalReplies& r = parser.replies();
  if (r.cellWidth < 0 || r.cellWidth > 1000 || r.cellHeight < 0 || r.cellHeight > 1000) std::abort();
  if (parser.TakeInput().size() > front::ReplyParser::kMaxInput) std::abort();
  front::ReplyParser again;
  again.Feed(front::PaletteBackText(front::PaletteForm::kOsc4, r.palette));
  if (again.replies().palette != r.palette || !again.TakeInput().empty()) std::abort();
  return 0;
}
