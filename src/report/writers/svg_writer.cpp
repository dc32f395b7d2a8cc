#include "report/writers/svg_writer.h"

#include <algorithm>
#include <cmath>

#include "report/writers/table.h"
#include "report/writers/words.h"

namespace drawstat::report {

namespace {

constexpr double kWidth = 800;
constexpr double kLeft = 64, kRight = 780;  // the plot area across
constexpr double kFootnoteLine = 15;

std::string Num(double value) { return Fixed(value, 1); }

// A picture built up element by element.
class Svg {
 public:
  explicit Svg(double height) : height_(height) {}
  void Add(const std::string& element) { body_ += "  " + element + "\n"; }
  void Text(double x, double y, std::string_view text, const std::string& attributes = "") {
    Add("<text x=\"" + Num(x) + "\" y=\"" + Num(y) + "\"" + (attributes.empty() ? "" : " " + attributes) + ">" +
        SvgText(text) + "</text>");
  }
  void Line(double x1, double y1, double x2, double y2, const std::string& attributes) {
    Add("<line x1=\"" + Num(x1) + "\" y1=\"" + Num(y1) + "\" x2=\"" + Num(x2) + "\" y2=\"" + Num(y2) + "\" " +
        attributes + "/>");
  }
  void Rect(double x, double y, double w, double h, const std::string& attributes, std::string_view title = {}) {
    const std::string head = "<rect x=\"" + Num(x) + "\" y=\"" + Num(y) + "\" width=\"" + Num(w) + "\" height=\"" +
                             Num(h) + "\" " + attributes;
    Add(title.empty() ? head + "/>" : head + "><title>" + SvgText(title) + "</title></rect>");
  }
  // Lines of small print below the picture, which grows to hold them.
  void Footnotes(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
      height_ += kFootnoteLine;
      Text(kLeft, height_ - 6, line, "class=\"note\" font-size=\"11\"");
    }
  }
  std::string Finish(std::string_view title) const {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
           Num(kWidth) + "\" height=\"" + Num(height_) + "\" viewBox=\"0 0 " + Num(kWidth) + " " + Num(height_) +
           "\" font-family=\"sans-serif\" font-size=\"13\">\n  <title>" + SvgText(title) +
           "</title>\n  <rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n" + body_ + "</svg>\n";
  }

 private:
  double height_;
  std::string body_;
};

// A round step for about `ticks` marks from 0 to `top`.
double TickStep(double top, int ticks) {
  const double raw = std::max(top, 1e-9) / ticks;
  const double power = std::pow(10.0, std::floor(std::log10(raw)));
  for (double m : {1.0, 2.0, 5.0})
    if (raw <= m * power) return m * power;
  return 10 * power;
}

// The vertical axis of a plot from `bottom` (for 0) to `top` (for `most`),
// with its grid; returns the pixels of one unit.
double ValueAxis(Svg& svg, double bottom, double top, double most, const std::string& label, int digits = 0) {
  const double step = TickStep(most, 5);
  const double scale = (bottom - top) / (std::ceil(most / step - 1e-9) * step);
  for (double v = 0; v <= most + step * 0.5 && bottom - v * scale >= top - 0.5; v += step) {
    const double y = bottom - v * scale;
    svg.Line(kLeft, y, kRight, y, "stroke=\"#dddddd\"");
    svg.Text(kLeft - 6, y + 4, Fixed(v, digits), "text-anchor=\"end\" class=\"tick\"");
  }
  svg.Text(16, (top + bottom) / 2, label,
           "text-anchor=\"middle\" transform=\"rotate(-90 16 " + Num((top + bottom) / 2) + ")\"");
  return scale;
}

// The numbers 1-50 across, labelled at 1 and every fifth.
double NumberX(int number) { return kLeft + (kRight - kLeft) * (double(number) - 0.5) / kNumbers; }
constexpr double kBarWidth = (kRight - kLeft) / kNumbers * 0.72;
void NumberAxis(Svg& svg, double bottom, bool labels) {
  svg.Line(kLeft, bottom, kRight, bottom, "stroke=\"black\"");
  if (!labels) return;
  for (int n = 1; n <= kNumbers; ++n)
    if (n == 1 || n % 5 == 0) svg.Text(NumberX(n), bottom + 16, std::to_string(n), "text-anchor=\"middle\"");
}

// What the picture counts, and the note on simulated pre-tests where it
// counts them, as footnotes.
std::vector<std::string> AboutTheData(const std::string& counted, const std::vector<Note>& notes) {
  std::string text = Wrapped("Counted: " + counted + ".", 120);
  for (const Note& n : notes)
    if (n.kind == NoteKind::kSimulatedPretests)
      text += Wrapped("Simulated data: PRETEST.TXT says of its " + Plural(n.count, "pre-test", "pre-tests") + ": \"" +
                          n.quoted +
                          "\" What this shows of pre-tests, machines and ball sets describes that generator, "
                          "not the lottery.",
                      120);
  std::vector<std::string> lines;
  for (size_t at = 0; at < text.size();) {
    const size_t end = text.find('\n', at);
    lines.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  return lines;
}

}  // namespace

std::string SvgText(std::string_view text) {
  std::string out;
  for (const char c : Printable(text, NotUtf8::kReplaced)) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&apos;"; break;
      case '\n':
      case '\r': out += '?'; break;
      default: out += c;
    }
  }
  return out;
}

// ------------------------------------------------------------ counts

std::string SvgOf(const CountsReport& r) {
  constexpr double kTop = 70, kBottom = 440;
  Svg svg(500);
  const std::string title =
      "Selection " + std::to_string(r.code) + (r.caption.empty() ? " " + std::string(kNoMenu) : ": " + r.caption);
  svg.Text(kLeft, 24, title, "font-size=\"16\" font-weight=\"bold\"");
  std::string summary = Grouped(r.drawings) + " drawings, " + std::to_string(r.perDrawing) + " of 50 each";
  if (r.PValue()) summary += (r.monteCarlo ? "; simulated " : "; chi-square ") + PIs(*r.PValue());
  svg.Text(kLeft, 46, summary);

  const int64_t most = std::max<int64_t>({*std::max_element(r.counts.begin(), r.counts.end()), r.band.high, 1});
  const double scale = ValueAxis(svg, kBottom, kTop, double(most) * 1.05, "count");
  if (r.drawings > 0) {
    // The band that holds 95 % of each number's fair counts, and its middle.
    svg.Rect(kLeft, kBottom - double(r.band.high) * scale, kRight - kLeft, double(r.band.high - r.band.low) * scale,
             "class=\"band\" fill=\"#cfe8cf\" data-low=\"" + std::to_string(r.band.low) + "\" data-high=\"" +
                 std::to_string(r.band.high) + "\"");
    svg.Line(kLeft, kBottom - r.band.expected * scale, kRight, kBottom - r.band.expected * scale,
             "class=\"expected\" stroke=\"#2e7d32\" stroke-dasharray=\"6 4\" data-value=\"" +
                 Fixed(r.band.expected, 2) + "\"");
  }
  for (int n = 1; n <= kNumbers; ++n) {
    const int64_t c = r.counts[size_t(n - 1)];
    const bool below = std::find(r.below.begin(), r.below.end(), n) != r.below.end();
    const bool above = std::find(r.above.begin(), r.above.end(), n) != r.above.end();
    const char* fill = below ? "#e67e22" : above ? "#c0392b" : "#4a78b5";
    const double x = NumberX(n) - kBarWidth / 2, h = double(c) * scale;
    svg.Rect(x, kBottom - h, kBarWidth, h,
             "class=\"bar\" fill=\"" + std::string(fill) + "\" data-number=\"" + std::to_string(n) +
                 "\" data-count=\"" + std::to_string(c) + "\" data-outside=\"" +
                 (below   ? "below"
                  : above ? "above"
                          : "") +
                 "\"",
             "number " + std::to_string(n) + ": " + std::to_string(c) + (below ? " (below the band)" : "") +
                 (above ? " (above the band)" : ""));
    if (below || above)
      svg.Text(NumberX(n), kBottom - h - 5, std::to_string(n), "text-anchor=\"middle\" font-weight=\"bold\"");
  }
  NumberAxis(svg, kBottom, true);
  std::string legend = "green: " + std::to_string(r.band.low) + " to " + std::to_string(r.band.high) +
                       ", the counts of 95 % of fair histories (dashed: " + Fixed(r.band.expected, 2) + " expected)";
  svg.Text(kLeft, 476, legend);
  svg.Text(kLeft, 494,
           "outside the band: " + (r.outside.empty() ? std::string("none") : Spaced(r.outside)) +
               " (chance alone puts about " + Fixed(r.outsideExpected, 1) + " there)");
  svg.Footnotes(AboutTheData(DescribeRow(Selections()[size_t(r.code - 1)].row), r.notes));
  return svg.Finish(title);
}

// ------------------------------------------------------------ comparisons

std::string SvgOf(const CompareReport& r) {
  const bool machines = r.groups == Groups::kMachines;
  constexpr double kHeader = 64, kPanel = 72, kGap = 8, kEqual = 100.0 / kNumbers;
  const size_t groups = r.labels.size();
  Svg svg(kHeader + double(groups) * (kPanel + kGap) + 44);
  const std::string title = std::string(machines ? "Drawing machines" : "Ball sets") + " against each other";
  svg.Text(kLeft, 24, title, "font-size=\"16\" font-weight=\"bold\"");
  svg.Text(kLeft, 46,
           "each number's share of the group's numbers, above or below 2 % (equal chance)" +
               (r.PValue() ? (r.monteCarlo ? "; simulated homogeneity " : "; homogeneity ") + PIs(*r.PValue())
                           : std::string()));

  // One scale for every panel, so that their bars compare.
  const auto share = [&r](size_t g, int n) {
    return r.totals[g] > 0 ? 100.0 * double(r.counts[g][size_t(n - 1)]) / double(r.totals[g]) : kEqual;
  };
  double widest = 0.1;
  for (size_t g = 0; g < groups; ++g)
    for (int n = 1; n <= kNumbers; ++n) widest = std::max(widest, std::abs(share(g, n) - kEqual));
  const double step = TickStep(widest, 2), reach = std::ceil(widest / step - 1e-9) * step;
  const double scale = (kPanel / 2) / reach;
  for (size_t g = 0; g < groups; ++g) {
    const double bottom = kHeader + double(g + 1) * (kPanel + kGap) - kGap, middle = bottom - kPanel / 2;
    svg.Text(4, middle + 4, (machines ? "machine " : "set ") + r.labels[g], "font-weight=\"bold\"");
    svg.Text(kRight, bottom - kPanel + 10,
             Grouped(r.totals[g]) + " numbers, chi-square part " + Fixed(r.contributions[g], 1),
             "text-anchor=\"end\" font-size=\"11\"");
    for (int n = 1; n <= kNumbers; ++n) {
      const int64_t c = r.counts[g][size_t(n - 1)];
      const double d = (share(g, n) - kEqual) * scale;
      svg.Rect(NumberX(n) - kBarWidth / 2, d > 0 ? middle - d : middle, kBarWidth, std::abs(d),
               "class=\"bar\" fill=\"" + std::string(d > 0 ? "#4a78b5" : "#e67e22") + "\" data-group=\"" +
                   SvgText(r.labels[g]) + "\" data-number=\"" + std::to_string(n) + "\" data-count=\"" +
                   std::to_string(c) + "\"",
               std::string(machines ? "machine " : "ball set ") + r.labels[g] + ", number " + std::to_string(n) + ": " +
                   std::to_string(c) + " (" + Fixed(share(g, n), 2) + " %)");
    }
    svg.Line(kLeft, middle, kRight, middle, "class=\"equal\" stroke=\"#2e7d32\"");
    if (g + 1 == groups) NumberAxis(svg, bottom, true);
  }
  svg.Text(kLeft, kHeader + double(groups) * (kPanel + kGap) + 36,
           "a panel spans 2 % " + std::string("\u00b1 ") + Fixed(reach, step < 0.1 ? 2 : 1) +
               " points; chi-square part: the group's part of the statistic");
  const char* kinds = r.kinds == Kinds::kWinning ? "winning" : r.kinds == Kinds::kTest ? "test" : "winning and test";
  svg.Footnotes(AboutTheData(
      std::string(kinds) + " drawings, balls 1-6, of each " + (machines ? "drawing machine" : "ball set"), r.notes));
  return svg.Finish(title);
}

// ------------------------------------------------------------ the family

std::string SvgOf(const FamilyScan& scan) {
  constexpr double kTop = 70, kBottom = 550, kSide = kBottom - kTop;
  constexpr double kPlotLeft = 110;
  Svg svg(610);
  const size_t m = scan.members.size();
  const std::string title = "The " + std::to_string(m) + " different selections against chance";
  svg.Text(kLeft, 24, title, "font-size=\"16\" font-weight=\"bold\"");
  svg.Text(kLeft, 46,
           "p-values from the smallest up; fair tests keep near the diagonal. " + std::to_string(scan.below) +
               " below 0.05, " + Fixed(scan.belowExpected, 1) + " expected");
  const auto x = [&](double v) { return kPlotLeft + v * kSide; };
  const auto y = [&](double v) { return kBottom - v * kSide; };
  for (int i = 0; i <= 5; ++i) {
    const double v = i / 5.0;
    svg.Line(x(0), y(v), x(1), y(v), "stroke=\"#dddddd\"");
    svg.Line(x(v), y(0), x(v), y(1), "stroke=\"#dddddd\"");
    svg.Text(x(0) - 6, y(v) + 4, Fixed(v, 1), "text-anchor=\"end\"");
    svg.Text(x(v), y(0) + 18, Fixed(v, 1), "text-anchor=\"middle\"");
  }
  svg.Text(x(0.5), y(0) + 40, "where an even spread puts it: (rank - 1/2) / " + std::to_string(m),
           "text-anchor=\"middle\"");
  svg.Text(x(0) - 44, y(0.5), "p-value",
           "text-anchor=\"middle\" transform=\"rotate(-90 " + Num(x(0) - 44) + " " + Num(y(0.5)) + ")\"");
  svg.Line(x(0), y(0), x(1), y(1), "class=\"even\" stroke=\"#2e7d32\" stroke-dasharray=\"6 4\"");
  svg.Line(x(0), y(kLevel), x(1), y(kLevel), "class=\"level\" stroke=\"#c0392b\" stroke-dasharray=\"2 3\"");
  svg.Text(x(1) + 6, y(kLevel) + 4, "0.05", "fill=\"#c0392b\"");
  for (size_t i = 0; i < m; ++i) {
    const FamilyMember& member = scan.members[i];
    const double even = (double(i) + 0.5) / double(m);
    const bool below = member.pValue < kLevel;
    svg.Add("<circle class=\"point\" cx=\"" + Num(x(even)) + "\" cy=\"" + Num(y(member.pValue)) + "\" r=\"4\" fill=\"" +
            (below ? "#c0392b" : "#4a78b5") + "\" data-codes=\"" + Spaced(member.codes) + "\" data-p=\"" +
            Chance(member.pValue) + "\" data-p-from=\"" + (member.counts.monteCarlo ? "monte_carlo" : "chi_square") +
            "\" data-even=\"" + Fixed(even, 4) + "\"><title>" +
            SvgText("selection " + Spaced(member.codes) + ": " + PIs(member.pValue) +
                    (member.counts.monteCarlo ? " (simulated)" : "") + ", Holm " + Chance(member.holm) + ", BH " +
                    Chance(member.bh)) +
            "</title></circle>");
  }
  // The codes of the findings, beside the plot where they would crowd it.
  double row = kTop + 14;
  svg.Text(x(1) + 40, row, "below 0.05:", "font-weight=\"bold\"");
  for (const FamilyMember& member : scan.members) {
    if (member.pValue >= kLevel || row > kBottom - 20) break;
    row += 18;
    svg.Text(x(1) + 40, row, Spaced(member.codes) + ": " + Chance(member.pValue));
  }
  svg.Footnotes(AboutTheData("each selection as the counts command counts it", scan.notes));
  return svg.Finish(title);
}

}  // namespace drawstat::report
