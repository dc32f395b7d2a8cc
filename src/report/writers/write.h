#pragma once
// The figures of a command in the format asked for: text for people, CSV
// for spreadsheets, JSON for programs, SVG pictures (counts, compare, scan).
// A writer only walks the figures it is given; nothing here computes them.

#include <string>

#include "report/writers/csv_writer.h"
#include "report/writers/json_writer.h"
#include "report/writers/svg_writer.h"
#include "report/writers/table.h"
#include "report/writers/tables.h"
#include "report/writers/text_writer.h"

namespace drawstat::report {

enum class Format { kText, kCsv, kJson, kSvg };

template <class Figures>
std::string Write(const Figures& figures, Format format) {
  switch (format) {
    case Format::kCsv: return Printable(CsvOf(figures));
    case Format::kJson: return JsonText(JsonOf(figures));
    case Format::kSvg:
      if constexpr (requires { SvgOf(figures); }) return SvgOf(figures);
      break;  // no picture: the command line offers none
    case Format::kText: break;
  }
  return Printable(TextOf(figures));
}

// A table of tests or of notes, as text or CSV.
std::string WriteTable(const Table& table, Format format);

}  // namespace drawstat::report
