#pragma once
// The 124 selections of the program: what each code counts, and the
// captions that the analysis menus give it.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/frequency_totals.h"

namespace drawstat::report {

struct Selection {
  int code = 0;
  std::vector<std::string> captions;  // the menu items that give the code; none when no menu does
  SelectionRow row{};
  int perDrawing = 6;  // ball positions counted of each drawing
};
// Codes 1-124 in order.
const std::vector<Selection>& Selections();

// A code 1-124, or a caption as the menus show it (case and surrounding
// blanks aside). The caption is the one asked for, or the code's first.
struct Chosen {
  int code;
  std::string caption;
};
std::optional<Chosen> FindSelection(std::string_view text);

// The figures of the selections command: all of them.
struct SelectionList {
  std::span<const Selection> selections;
};
SelectionList ListSelections();

}  // namespace drawstat::report
