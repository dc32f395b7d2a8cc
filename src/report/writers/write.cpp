#include "report/writers/write.h"

namespace drawstat::report {

std::string Printable(std::string text) {
  for (char& c : text)
    if ((static_cast<unsigned char>(c) < 32 && c != '\n' && c != '\r') || c == 127) c = '?';
  return text;
}

std::string WriteTable(const Table& table, Format format) {
  return Printable(format == Format::kCsv ? CsvTable(table) : TextTable(table));
}

}  // namespace drawstat::report
