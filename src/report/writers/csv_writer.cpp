#include "report/writers/csv_writer.h"

#include "report/writers/tables.h"

namespace drawstat::report {

std::string CsvOf(const SelectionList& list) { return CsvTable(SelectionsTable(list, Layout::kCsv)); }
std::string CsvOf(const CountsReport& r) { return CsvTable(CountsTable(r, Layout::kCsv)); }
std::string CsvOf(const OverdueReport& r) { return CsvTable(OverdueTable(r, Layout::kCsv)); }
std::string CsvOf(const MatchesReport& r) { return CsvTable(MatchesTable(r, Layout::kCsv)); }
std::string CsvOf(const CompareReport& r) { return CsvTable(CompareTable(r, Layout::kCsv)); }
std::string CsvOf(const FamilyScan& scan) { return CsvTable(ScanTable(scan, Layout::kCsv)); }

std::string CsvOf(const SerialReport& r) {
  Table t = SerialTable(r.sharedClasses, "shared", Layout::kCsv);
  const Table gaps = SerialTable(r.gaps, "wait", Layout::kCsv);
  t.rows.insert(t.rows.end(), gaps.rows.begin(), gaps.rows.end());
  return CsvTable(t);
}

}  // namespace drawstat::report
