#pragma once
// The figures of each command as CSV (RFC 4180), for spreadsheets: the
// table of its figures.

#include <string>

#include "report/figures/command_figures.h"

namespace drawstat::report {

std::string CsvOf(const SelectionList& list);
std::string CsvOf(const CountsReport& r);
std::string CsvOf(const OverdueReport& r);
std::string CsvOf(const MatchesReport& r);
std::string CsvOf(const CompareReport& r);
std::string CsvOf(const FamilyScan& scan);
// Both tests in one table, each row naming its test.
std::string CsvOf(const SerialReport& r);

}  // namespace drawstat::report
