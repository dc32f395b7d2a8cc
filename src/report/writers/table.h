#pragma once
// Tables of text cells, written as an aligned text table or as CSV.

#include <string>
#include <string_view>
#include <vector>

#include "base/printable.h"

namespace drawstat::report {

struct Table {
  struct Column {
    std::string name;
    bool numeric = true;  // right-aligned in text
  };
  std::vector<Column> columns;
  std::vector<std::vector<std::string>> rows;  // one cell per column
};

// The header and the rows in columns two blanks apart, lines ended by LF.
std::string TextTable(const Table& table);
// RFC 4180: a header row, fields separated by commas, lines ended by CR LF;
// a field that holds a comma, a double quote or a line end is quoted, its
// double quotes doubled.
std::string CsvTable(const Table& table);
std::string CsvField(std::string_view text);

// Text that a terminal only shows (LF and CR kept): see base/printable.h.
using base::NotUtf8;
using base::Printable;

// A paragraph broken at blanks into lines of at most `width` columns, each
// ended by LF; never between a figure and the "%" after it.
std::string Wrapped(std::string_view paragraph, size_t width = 78);

// Numbers as the report writes them: `digits` places after the point; a
// chance with three significant digits ("0.421", "0.0031", "2.1e-07").
std::string Fixed(double value, int digits);
// The short decimal that `value` is the noise of arithmetic around, or
// `value`: a decimal of at most kShortDigits significant digits within
// kNoiseUlps units of the last place (72.5 for 72.49999999999999, 576 for
// 576.0000000000005 after a sum of hundreds of terms). A value that lies so
// near a short decimal by accident moves by no more than its own rounding
// error, which no figure of the report is more precise than.
inline constexpr int kShortDigits = 13;
inline constexpr double kNoiseUlps = 16;
double Denoised(double value);
// Full precision: the shortest text that reads back as the value, once denoised.
std::string Shortest(double value);
// A chance at full precision: Shortest, or "< 1e-300" at the bound of the
// p-values, which is no value (a spreadsheet reads it as text, never as 1e-300).
std::string ShortestChance(double value);
std::string Chance(double value);
// "p = 0.421"; "p < 1e-300" for a p-value too small for a double.
std::string PIs(double p);
std::string Significant(double value, int digits);  // "355.8", "0.01334", "0.00005041", never an exponent
std::string Percent(double chance);                 // "92 %", "99.7 %", "1.5 %", "< 0.1 %", "> 99.9 %"
// A simulated chance with its standard error, to the place of the error's
// first digit (at most three places), the error in points of percentage:
// "98.0 % (s.e. 0.14 points)", "24.9 % (s.e. 0.43 points)".
std::string Percent(double chance, double standardError);
// 15890700 as "15,890,700".
std::string Grouped(long long value);
// {54, 86} as "54 86".
std::string Spaced(const std::vector<int>& values);

}  // namespace drawstat::report
