#pragma once
// The family of the selections as text, CSV or JSON; and the sentence on
// the family that the counts of one selection end with.

#include <string>

#include "report/family_scan.h"
#include "report/render.h"

namespace drawstat::report {

std::string RenderScan(const FamilyScan& scan, Format format);

// The counts of `code` as RenderCounts gives them, with the selection's
// place in the family added: a paragraph of text, or a "family" object of JSON.
std::string WithFamilyNote(std::string counts, const FamilyScan& scan, int code, Format format);

}  // namespace drawstat::report
