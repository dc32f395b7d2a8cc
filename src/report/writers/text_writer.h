#pragma once
// The figures of each command as text for people: the table of its figures,
// then what they say in words.

#include <string>

#include "report/figures/command_figures.h"

namespace drawstat::report {

std::string TextOf(const SelectionList& list);
std::string TextOf(const CountsReport& r);
std::string TextOf(const OverdueReport& r);
std::string TextOf(const MatchesReport& r);
std::string TextOf(const CompareReport& r);
std::string TextOf(const FamilyScan& scan);
std::string TextOf(const SerialReport& r);

}  // namespace drawstat::report
