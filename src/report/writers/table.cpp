#include "report/writers/table.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "report/figures/statistics.h"

namespace drawstat::report {

std::string TextTable(const Table& table) {
  std::vector<size_t> widths;
  for (const Table::Column& c : table.columns) widths.push_back(c.name.size());
  for (const auto& row : table.rows)
    for (size_t i = 0; i < row.size() && i < widths.size(); ++i) widths[i] = std::max(widths[i], row[i].size());
  std::string out;
  const auto line = [&](const std::vector<std::string>& cells) {
    std::string text;
    for (size_t i = 0; i < widths.size(); ++i) {
      const std::string& cell = i < cells.size() ? cells[i] : std::string();
      const std::string pad(widths[i] - std::min(widths[i], cell.size()), ' ');
      if (i > 0) text += "  ";
      text += table.columns[i].numeric ? pad + cell : cell + pad;
    }
    text.erase(text.find_last_not_of(' ') + 1);
    out += text + "\n";
  };
  std::vector<std::string> header;
  for (const Table::Column& c : table.columns) header.push_back(c.name);
  line(header);
  for (const auto& row : table.rows) line(row);
  return out;
}

std::string CsvField(std::string_view text) {
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

std::string CsvTable(const Table& table) {
  std::string out;
  const auto line = [&](const std::vector<std::string>& cells) {
    for (size_t i = 0; i < cells.size(); ++i) {
      if (i > 0) out += ',';
      out += CsvField(cells[i]);
    }
    out += "\r\n";
  };
  std::vector<std::string> header;
  for (const Table::Column& c : table.columns) header.push_back(c.name);
  line(header);
  for (const auto& row : table.rows) line(row);
  return out;
}

namespace {
// The length of the UTF-8 sequence at the start of `text` and its code
// point, or 0 when it is not one (overlong forms and surrogates included).
}  // namespace

std::string Wrapped(std::string_view paragraph, size_t width) {
  std::string out, line;
  size_t start = 0;
  while (start < paragraph.size()) {
    size_t end = paragraph.find(' ', start);
    if (end == std::string_view::npos) end = paragraph.size();
    // A figure stays on the line of its unit: "99.09 %", never "99.09" and "%".
    while (end + 1 < paragraph.size() && paragraph[end + 1] == '%') {
      end = paragraph.find(' ', end + 1);
      if (end == std::string_view::npos) end = paragraph.size();
    }
    const std::string_view word = paragraph.substr(start, end - start);
    if (!line.empty() && line.size() + 1 + word.size() > width) {
      out += line + "\n";
      line.clear();
    }
    if (!word.empty()) line += (line.empty() ? "" : " ") + std::string(word);
    start = end + 1;
  }
  if (!line.empty()) out += line + "\n";
  return out;
}

double Denoised(double x) {
  if (!std::isfinite(x) || x == 0) return x;
  const double ulp = std::abs(std::nextafter(x, 0.0) - x);
  for (int digits = 1; digits <= kShortDigits; ++digits) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*g", digits, x);
    const double decimal = std::strtod(text, nullptr);
    if (std::abs(decimal - x) <= kNoiseUlps * ulp) return decimal;
  }
  return x;
}

std::string Shortest(double value) {
  char text[64];
  const auto end = std::to_chars(text, text + sizeof text, Denoised(value)).ptr;
  return std::string(text, end);
}

std::string ShortestChance(double value) { return IsBound(value) ? Chance(value) : Shortest(value); }

std::string Fixed(double value, int digits) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", digits, value);
  return text;
}

std::string Chance(double value) {
  if (IsBound(value)) return "< 1e-300";  // the figures' bound for what a double cannot hold: never "0"
  char text[64];
  std::snprintf(text, sizeof text, value >= 1e-4 || value == 0 ? "%.3g" : "%.2g", value);
  return text;
}

std::string PIs(double p) { return IsBound(p) ? "p < 1e-300" : "p = " + Chance(p); }

std::string Significant(double value, int digits) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*g", digits, value);
  if (std::string_view(text).find('e') == std::string_view::npos) return text;
  // Written out, as a reader without exponents reads it: 0.00005041, 528500.
  const double exponent = std::floor(std::log10(std::abs(std::strtod(text, nullptr))));
  return Fixed(std::strtod(text, nullptr), std::max(0, digits - 1 - int(exponent)));
}

std::string Percent(double chance) {
  // Never 0 % or 100 %: a chance so near either is still not certain.
  if (chance < 0.001) return "< 0.1 %";
  if (chance > 0.999) return "> 99.9 %";
  // Two significant digits of the distance from the nearer end: 1.5 % and
  // 98.5 %, 0.31 % and 99.69 %; whole points in between.
  const double percent = 100 * chance;
  if (percent < 10) return Significant(percent, 2) + " %";
  if (percent <= 90) return Fixed(percent, 0) + " %";
  const std::string rest = Significant(100 - percent, 2);
  const size_t point = rest.find('.');
  const int places = point == std::string::npos ? 0 : int(rest.size() - point - 1);
  return Fixed(100 - std::strtod(rest.c_str(), nullptr), places) + " %";
}

std::string Percent(double chance, double standardError) {
  const double points = 100 * standardError;
  if (!(points > 0)) return Percent(chance);
  const int places = std::clamp(int(-std::floor(std::log10(points))), 0, 3);
  const double unit = std::pow(10.0, -places), percent = 100 * chance;
  // Never 0 % or 100 % at the places shown.
  const std::string shown = percent < unit / 2         ? "< " + Fixed(unit, places)
                            : percent > 100 - unit / 2 ? "> " + Fixed(100 - unit, places)
                                                       : Fixed(percent, places);
  return shown + " % (s.e. " + Significant(points, 2) + " points)";
}

std::string Grouped(long long value) {
  const std::string digits = std::to_string(value);
  std::string grouped;
  for (size_t i = 0; i < digits.size(); ++i) {
    const size_t left = digits.size() - i;  // digits from here to the end
    if (i > 0 && digits[i - 1] != '-' && left % 3 == 0) grouped += ',';
    grouped += digits[i];
  }
  return grouped;
}

std::string Spaced(const std::vector<int>& values) {
  std::string text;
  for (int v : values) text += (text.empty() ? "" : " ") + std::to_string(v);
  return text;
}

}  // namespace drawstat::report
