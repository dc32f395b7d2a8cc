#include "front/terminal/picture_choice.h"

#include <unistd.h>

#include "front/terminal/sixel_image.h"

namespace front {

bool ShowsNoPictures(const char* tmux, const char* sty, std::string_view term) {
  return (tmux && *tmux) || (sty && *sty) || term.substr(0, 6) == "screen" || term.substr(0, 4) == "tmux" ||
         term.substr(0, 5) == "linux";
}

bool AsksTerminal(std::string_view pixels, bool noPictures) { return pixels == "auto" && !noPictures; }

// An explicit kitty is taken without any reply from the terminal, while an explicit sixel still
// needs the encoder and otherwise gives kNone.
PictureProtocol ChooseProtocol(std::string_view pixels, const TerminalReplies& replies, bool sixelBuilt) {
  const bool sixel = sixelBuilt && (pixels == "sixel" || (pixels == "auto" && replies.sixel));
  if (pixels == "kitty" || (pixels == "auto" && replies.kitty)) return PictureProtocol::kKitty;
  return sixel ? PictureProtocol::kSixel : PictureProtocol::kNone;
}

// Whole-number division drops the remainder: 805 pixels over 80 columns give a width of 10. A
// source with any value at zero is passed over as a whole, so width and height come from the same
// one.
CellPixels CellSize(int rows, int columns, int widthPixels, int heightPixels, const TerminalReplies& replies) {
  if (rows > 0 && columns > 0 && widthPixels > 0 && heightPixels > 0)
    return {widthPixels / columns, heightPixels / rows};
  if (replies.cellWidth > 0 && replies.cellHeight > 0) return {replies.cellWidth, replies.cellHeight};
  if (rows > 0 && columns > 0 && replies.textWidth > 0 && replies.textHeight > 0)
    return {replies.textWidth / columns, replies.textHeight / rows};
  return {};
}

PictureStart StartPictures(std::string_view pixels, bool noPictures, int in, int out, int timeoutMilliseconds) {
  PictureStart start;
  if (AsksTerminal(pixels, noPictures) && isatty(in) && isatty(out))
    start.replies = QueryTerminal(in, out, std::chrono::milliseconds(timeoutMilliseconds), start.input);
  start.protocol = ChooseProtocol(pixels, start.replies, SixelBuilt());
  return start;
}

}  // namespace front
