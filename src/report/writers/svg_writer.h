#pragma once
// The report's figures as SVG pictures, 800 pixels wide: the counts with
// their band, the groups of a comparison one above the other, and the
// p-values of the family against the even spread of chance.
//
// Each bar and point carries its figures in data- attributes and a title,
// so that a program can read the picture back.

#include <string>
#include <string_view>

#include "report/figures/command_figures.h"

namespace drawstat::report {

std::string SvgOf(const CountsReport& report);
std::string SvgOf(const CompareReport& report);
std::string SvgOf(const FamilyScan& scan);

// Text for an SVG element or attribute: &, <, >, " and ' as entities;
// control characters, which XML 1.0 cannot hold, and bytes that are not
// UTF-8 as '?'.
std::string SvgText(std::string_view text);

}  // namespace drawstat::report
