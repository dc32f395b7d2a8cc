#include "front/terminal/pictures/picture_choice.h"

namespace front {

bool AsksTerminal(std::string_view pixels, bool multiplexer, bool linuxConsole) {
  return pixels == "auto" && !multiplexer && !linuxConsole;
}

PictureProtocol ChooseProtocol(std::string_view pixels, const TerminalReplies& replies, bool sixelBuilt) {
  const bool sixel = sixelBuilt && (pixels == "sixel" || (pixels == "auto" && replies.sixel));
  if (pixels == "kitty" || (pixels == "auto" && replies.kitty)) return PictureProtocol::kKitty;
  return sixel ? PictureProtocol::kSixel : PictureProtocol::kNone;
}

CellPixels CellSize(int rows, int columns, int widthPixels, int heightPixels, const TerminalReplies& replies) {
  if (rows > 0 && columns > 0 && widthPixels > 0 && heightPixels > 0)
    return {widthPixels / columns, heightPixels / rows};
  if (replies.cellWidth > 0 && replies.cellHeight > 0) return {replies.cellWidth, replies.cellHeight};
  if (rows > 0 && columns > 0 && replies.textWidth > 0 && replies.textHeight > 0)
    return {replies.textWidth / columns, replies.textHeight / rows};
  return {};
}

}  // namespace front
