#pragma once
// The figures of each command as tables of cells: the body of its text and
// its CSV, and the tables of --what=tests and --what=notes.

#include <string>
#include <vector>

#include "report/figures/command_figures.h"
#include "report/writers/table.h"

namespace drawstat::report {

// Where a table goes: text shows words where CSV leaves a cell empty, and
// rounds what CSV gives at full precision.
enum class Layout { kText, kCsv };

Table SelectionsTable(const SelectionList& list, Layout layout);
Table CountsTable(const CountsReport& r, Layout layout);
Table OverdueTable(const OverdueReport& r, Layout layout);
Table MatchesTable(const MatchesReport& r, Layout layout);
// CSV adds the fifty counts of each group.
Table CompareTable(const CompareReport& r, Layout layout);
Table ScanTable(const FamilyScan& scan, Layout layout);
// The classes of one serial test; CSV names the test on each row.
Table SerialTable(const std::vector<SerialClass>& classes, const char* test, Layout layout);

// The tests of a report as one table (--what=tests), a row for each
// p-value: what was tested, what was observed and expected, the statistic,
// its degrees of freedom, the p-value, how it was found, whether it is the
// one the report gives, and the kinds of the data notes about it.
Table TestsOf(const CountsReport& r);
Table TestsOf(const OverdueReport& r);
Table TestsOf(const MatchesReport& r);
Table TestsOf(const CompareReport& r);
// Each selection's test, and how often fair histories do as much as the family.
Table TestsOf(const FamilyScan& scan);
Table TestsOf(const SerialReport& r);
// The data notes as one table (--what=notes): kind, count, examples, words.
Table NotesOf(const std::vector<Note>& notes);

}  // namespace drawstat::report
