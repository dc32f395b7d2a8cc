#include "front/terminal/pictures/picture_choice.h"

namespace front {

bool AsksTerminal(Pixels pixels, bool multiplexer, bool linuxConsole) {
  return pixels == Pixels::kAuto && !multiplexer && !linuxConsole;
}

PictureProtocol ChooseProtocol(Pixels pixels, const TerminalReplies& replies, bool sixelBuilt) {
  const bool sixel = sixelBuilt && (pixels == Pixels::kSixel || (pixels == Pixels::kAuto && replies.sixel));
  if (pixels == Pixels::kKitty || (pixels == Pixels::kAuto && replies.kitty)) return PictureProtocol::kKitty;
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
