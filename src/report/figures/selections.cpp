#include "report/figures/selections.h"

#include <algorithm>

#include "base/text.h"
#include "runtime/analysis_menu_tables.h"

namespace drawstat::report {

namespace {
std::string_view Trimmed(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::vector<Selection> MakeSelections() {
  std::vector<Selection> all(124);
  for (int code = 1; code <= 124; ++code) {
    Selection& s = all[size_t(code - 1)];
    s.code = code;
    s.row = SelectionTable[size_t(code)];
    s.perDrawing = s.row.positionTo - s.row.positionFrom + 1;
  }
  for (MenuTable menu : AnalysisMenuTables())
    for (const MenuRecord& item : menu)
      if (item.code >= 1 && item.code <= 124) all[size_t(item.code - 1)].captions.emplace_back(item.text);
  return all;
}
}  // namespace

const std::vector<Selection>& Selections() {
  static const std::vector<Selection> all = MakeSelections();
  return all;
}

SelectionList ListSelections() { return {Selections()}; }

std::optional<Chosen> FindSelection(std::string_view text) {
  const std::string_view wanted = Trimmed(text);
  if (!wanted.empty() && wanted.size() <= 3 && std::all_of(wanted.begin(), wanted.end(), base::IsDigit)) {
    const int code = std::stoi(std::string(wanted));
    if (code < 1 || code > 124) return std::nullopt;
    const Selection& s = Selections()[size_t(code - 1)];
    return Chosen{code, s.captions.empty() ? std::string() : s.captions.front()};
  }
  for (const Selection& s : Selections())
    for (const std::string& caption : s.captions)
      if (base::SameIgnoringCase(caption, wanted)) return Chosen{s.code, caption};
  return std::nullopt;
}

}  // namespace drawstat::report
