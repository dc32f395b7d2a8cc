#pragma once
// What a screen tells the PC beside its cells: where its choices are and
// which key each stands for, and the figures of a part it draws as a
// picture (see pc::ScreenNotes).

#include <initializer_list>
#include <string>
#include <string_view>

#include "pc/key.h"

namespace drawstat {

// `width` cells of `row` from `col` stand for `key`.
void OfferKey(int row, int col, int width, pc::Key key);
// A line of key names printed at `row`, `col`: each label found in it
// stands for its key.
struct KeyLabel {
  std::string_view label;
  pc::Key key;
};
void OfferLabels(int row, int col, std::string_view line, std::initializer_list<KeyLabel> labels);
// A prompt that takes any key: the whole screen stands for Enter, where no
// other choice is.
void OfferAnyKey();
// The cells top..bottom, left..right show `words` as a picture.
void DescribeCells(int top, int left, int bottom, int right, const std::string& words);

}  // namespace drawstat
