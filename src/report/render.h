#pragma once
// The report's figures as text for people, CSV for spreadsheets and JSON
// for programs (the figures in SVG: svg_plot.h).

#include <string>

#include "report/analyses.h"
#include "report/table.h"

namespace drawstat::report {

enum class Format { kText, kCsv, kJson, kSvg };

std::string RenderSelections(Format format);
std::string RenderCounts(const CountsReport& report, Format format);
std::string RenderOverdue(const OverdueReport& report, Format format);
std::string RenderMatches(const MatchesReport& report, Format format);
std::string RenderComparison(const CompareReport& report, Format format);

// The tests of a report as one table (--what=tests), a row for each
// p-value: what was tested, what was observed and expected, the statistic,
// its degrees of freedom, the p-value, how it was found, whether it is the
// one the report gives, and the kinds of the data notes about it.
Table TestsOf(const CountsReport& report);
Table TestsOf(const OverdueReport& report);
Table TestsOf(const MatchesReport& report);
Table TestsOf(const CompareReport& report);
// The data notes as one table (--what=notes): kind, count, examples, words.
Table NotesOf(const std::vector<Note>& notes);
// A table as text or CSV.
std::string RenderTable(const Table& table, Format format);

}  // namespace drawstat::report
