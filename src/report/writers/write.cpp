#include "report/writers/write.h"

namespace drawstat::report {

std::string WriteTable(const Table& table, Format format) {
  return Printable(format == Format::kCsv ? CsvTable(table) : TextTable(table));
}

}  // namespace drawstat::report
