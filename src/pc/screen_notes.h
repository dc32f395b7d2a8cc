#pragma once
// What the program says about its current screen beyond the cells: where
// its choices are (a menu item, a key a prompt names) and the key each
// stands for, so that a front end with a pointer turns a press there into
// that key; and, for a part shown as a picture (bars, a grid of blocks),
// the figures it shows in words, for a front end that shows the screen as
// text. The program itself still only reads keys.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "pc/key.h"

namespace pc {

// A box of text cells, 1-based and inclusive, in the grid of the mode shown.
struct CellBox {
  int top = 1, left = 1, bottom = 1, right = 1;
  bool Holds(int row, int col) const { return row >= top && row <= bottom && col >= left && col <= right; }
  int area() const { return (bottom - top + 1) * (right - left + 1); }
  bool operator==(const CellBox&) const = default;
};

struct Choice {
  CellBox box;
  Key key;
  bool operator==(const Choice&) const = default;
};

struct Words {
  CellBox box;       // the cells whose picture the words tell
  std::string text;  // code page 437
  bool operator==(const Words&) const = default;
};

class ScreenNotes {
 public:
  // A note on the same box as an earlier one of its kind replaces it.
  void Offer(const Choice& choice);
  void Describe(const Words& words);
  void Clear();
  // The text of rows top..bottom is gone: so are the notes that lay wholly there.
  void DropRows(int top, int bottom);
  // The key of the smallest choice that holds the cell, if any does.
  std::optional<Key> KeyAt(int row, int col) const;
  const std::vector<Choice>& choices() const { return choices_; }
  const std::vector<Words>& words() const { return words_; }

  // The program reads a typed line (digits and all): a front end may offer
  // a keyboard of its own. Nothing else on the screen is a choice meanwhile.
  void SetTyping(bool typing);
  bool typing() const { return typing_; }

  // Changes whenever anything above does.
  uint64_t serial() const { return serial_; }

 private:
  std::vector<Choice> choices_;
  std::vector<Words> words_;
  bool typing_ = false;
  uint64_t serial_ = 0;
};

}  // namespace pc
