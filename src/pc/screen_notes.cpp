#include "pc/screen_notes.h"

#include <algorithm>

namespace pc {

namespace {
bool Valid(const CellBox& b) { return b.top >= 1 && b.left >= 1 && b.bottom >= b.top && b.right >= b.left; }

// Adds `note`, or puts it in place of the one on its box; true when that changed anything.
template <typename Note>
bool Put(std::vector<Note>& notes, const Note& note) {
  if (!Valid(note.box)) return false;
  const auto same = std::find_if(notes.begin(), notes.end(), [&](const Note& n) { return n.box == note.box; });
  if (same == notes.end()) {
    notes.push_back(note);
    return true;
  }
  if (*same == note) return false;
  *same = note;
  return true;
}

template <typename Note>
bool DropWithin(std::vector<Note>& notes, int top, int bottom) {
  return std::erase_if(notes, [&](const Note& n) { return n.box.top >= top && n.box.bottom <= bottom; }) > 0;
}
}  // namespace

void ScreenNotes::Offer(const Choice& choice) {
  if (Put(choices_, choice)) ++serial_;
}

void ScreenNotes::Describe(const Words& words) {
  if (Put(words_, words)) ++serial_;
}

void ScreenNotes::Clear() {
  if (choices_.empty() && words_.empty()) return;
  choices_.clear();
  words_.clear();
  ++serial_;
}

void ScreenNotes::DropRows(int top, int bottom) {
  const bool choices = DropWithin(choices_, top, bottom);
  if (DropWithin(words_, top, bottom) || choices) ++serial_;
}

std::optional<Key> ScreenNotes::KeyAt(int row, int col) const {
  if (typing_) return std::nullopt;
  const Choice* best = nullptr;
  for (const Choice& c : choices_)
    if (c.box.Holds(row, col) && (!best || c.box.area() < best->box.area())) best = &c;
  if (!best) return std::nullopt;
  return best->key;
}

void ScreenNotes::SetTyping(bool typing) {
  if (typing == typing_) return;
  typing_ = typing;
  ++serial_;
}

}  // namespace pc
