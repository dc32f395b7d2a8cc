#pragma once
// Graphics modes as pictures in a terminal that takes them: the same pixels
// as --png, placed by picture_layout.h, and of each frame only what changed.
// Pure: the bytes go to the painter, so that frames are tested without a
// terminal.
//
// kitty: one image per text row of the screen (a band), sent once and
// placed; a band that changes is sent as a new image over the old one, which
// is then deleted; leaving the picture deletes them all.
// sixel: the terminal rows that hold changed pixels, each run of them one
// image sent at the cursor; the terminal is cleared (which takes sixel
// pixels away) when the picture moves or gives way to text.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "front/common/screen_dump.h"
#include "front/terminal/cells/terminal_cell.h"
#include "front/terminal/pictures/picture_choice.h"
#include "front/terminal/pictures/picture_layout.h"
#include "pc/video.h"

namespace front {

class PictureView {
 public:
  void Start(PictureProtocol protocol, const TerminalReplies& replies);
  // The terminal's size in cells, and in pixels where the kernel knows it.
  void Resize(int rows, int columns, int widthPixels, int heightPixels);

  struct Plan {
    bool picture = false;  // the screen goes out as a picture; its cells stay blank
    bool clear = false;    // the terminal must be cleared first
  };
  // Before a frame's cells.
  Plan Prepare(const pc::Video& video, bool tooSmall);
  // After them: the picture's changed parts, or its removal; `damage` is
  // the video's since the last frame. True when anything was sent.
  bool Paint(const pc::Video& video, const std::vector<uint8_t>& damage, Painter& painter);
  // The terminal was cleared, or what it shows is unknown.
  void Forget();
  // Leaving the screen: the bytes that take the pictures away and put the
  // terminal's modes back.
  std::string Leave();
  // The same bytes, for a crash to send, with nothing forgotten.
  std::string LeaveText() const;

 private:
  // The screen's picture, and which of its pixel rows differ from the one
  // shown: where one is shown, only the damaged text rows are drawn again.
  Picture Rendered(const pc::Video& video, const std::vector<uint8_t>& damage, std::vector<bool>& changed) const;
  // Each sends the parts that changed; true when there were any.
  bool PaintKitty(const Picture& picture, const std::vector<bool>& changed, int band, Painter& painter);
  bool PaintSixel(const Picture& picture, const std::vector<bool>& changed, Painter& painter);
  // The terminal's pixels x0.. by y0.. as the picture covers them, black around it.
  Picture Region(const Picture& picture, int x0, int y0, int width, int height) const;
  std::string DeleteImages();

  PictureProtocol protocol_ = PictureProtocol::kNone;
  TerminalReplies replies_;
  int rows_ = 25, columns_ = 80;
  CellPixels cell_;

  std::optional<PictureLayout> layout_;  // of this frame
  std::optional<PictureLayout> shownLayout_;
  Picture shown_;
  uint64_t shownGeneration_ = 0;

  std::vector<uint32_t> bandImages_;  // kitty: the image shown for each band, 0 none
  std::vector<uint32_t> oldImages_;   // kitty: images to delete
  uint32_t serial_ = 0;
  bool sixelModes_ = false;  // sixel: the terminal's modes are ours
};

}  // namespace front
