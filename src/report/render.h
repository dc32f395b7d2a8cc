#pragma once
// The report's figures as text for people, CSV for spreadsheets and JSON
// for programs (the figures in SVG: svg_plot.h).

#include <string>

#include "report/analyses.h"

namespace drawstat::report {

enum class Format { kText, kCsv, kJson, kSvg };

std::string RenderSelections(Format format);
std::string RenderCounts(const CountsReport& report, Format format);
std::string RenderOverdue(const OverdueReport& report, Format format);
std::string RenderMatches(const MatchesReport& report, Format format);
std::string RenderComparison(const CompareReport& report, Format format);

}  // namespace drawstat::report
