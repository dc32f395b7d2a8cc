#include "runtime/screen_choices.h"

#include "pc/pc.h"

namespace drawstat {

void OfferKey(int row, int col, int width, pc::Key key) {
  pc::Machine().video().notes().Offer({{row, col, row, col + width - 1}, key});
}

void OfferLabels(int row, int col, std::string_view line, std::initializer_list<KeyLabel> labels) {
  for (const KeyLabel& l : labels)
    if (const size_t at = line.find(l.label); at != std::string_view::npos)
      OfferKey(row, col + int(at), int(l.label.size()), l.key);
}

void OfferAnyKey() {
  const pc::Video& video = pc::Machine().video();
  pc::Machine().video().notes().Offer({{1, 1, video.rows(), video.columns()}, pc::keys::kEnter});
}

void DescribeCells(int top, int left, int bottom, int right, const std::string& words) {
  pc::Machine().video().notes().Describe({{top, left, bottom, right}, words});
}

}  // namespace drawstat
