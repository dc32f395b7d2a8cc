#pragma once
// The figures of each command as one JSON object, for programs: every
// figure the text gives, with no words but the notes'.

#include "report/figures/command_figures.h"
#include "report/writers/json_text.h"

namespace drawstat::report {

Json JsonOf(const SelectionList& list);
Json JsonOf(const CountsReport& r);
Json JsonOf(const OverdueReport& r);
Json JsonOf(const MatchesReport& r);
Json JsonOf(const CompareReport& r);
Json JsonOf(const FamilyScan& scan);
Json JsonOf(const SerialReport& r);

}  // namespace drawstat::report
