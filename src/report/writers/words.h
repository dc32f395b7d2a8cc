#pragma once
// The words that more than one writer uses: what a selection counts, and
// what each data note says.

#include <string>
#include <string_view>
#include <vector>

#include "data/frequency_totals.h"
#include "report/figures/compare.h"
#include "report/figures/counts.h"
#include "report/figures/data_checks.h"

namespace drawstat::report {

// A code that no menu offers, in place of its caption.
inline constexpr std::string_view kNoMenu = "(offered by no menu)";

// The box of a row in words: "machines 1-3, ball sets A-I, winning and test drawings, balls 1-6".
std::string DescribeRow(const SelectionRow& row);
std::string MachinesOf(const SelectionRow& row);  // "1-3", "2"
std::string BallSetsOf(const SelectionRow& row);  // "A-I", "C"
std::string KindsOf(const SelectionRow& row);     // "winning", "test", "winning and test"
std::string BallsOf(const SelectionRow& row);     // "1-6", "1"

// The options of compare as the command line takes them: "machines",
// "ball-sets"; "winning", "test", "all".
std::string_view GroupsName(Groups groups);
std::string_view KindsName(Kinds kinds);

// The name of a kind of note, as JSON and the tables give it: "not_in_drawn_order".
std::string_view NoteKindName(NoteKind kind);
// A note's examples: "07/19/00", "11/14/92 to 10/20/93, 98 lists",
// "07/15/00 first pre-test: 1-1-3-4-5-6"; of simulated pre-tests, the heading's words.
std::vector<std::string> ExampleTexts(const Note& note);
// A note in words, with what the report did about it.
std::string NoteText(const Note& note);

// Why a selection has no p-value, in words; empty when it has one or nothing was counted.
std::string UntestedWords(const CountsReport& r);

// "1 drawing", "2 drawings", "2,810 pre-tests".
std::string Plural(int64_t n, std::string_view one, std::string_view many);

}  // namespace drawstat::report
