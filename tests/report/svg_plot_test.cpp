// The pictures: SVG that an XML parser reads, whose bars and points hold
// the report's own figures at the heights and places they say.
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>

#include "report/report_run.h"
#include "report/writers/svg_writer.h"

namespace {

using drawstat::report::SvgText;
using nlohmann::json;
using report_testing::HavePython;
using report_testing::Report;
using testing_support::RunIn;
using testing_support::TempDir;

TEST(SvgTextTest, MarkupAndControlCharactersCannotBreakThePicture) {
  EXPECT_EQ(SvgText("BALL SET C - MACHINE TWO"), "BALL SET C - MACHINE TWO");
  // XML 1.0 cannot hold either control character, even as a character reference, so each becomes
  // one question mark.
  EXPECT_EQ(SvgText("A&B <c> \"d\" 'e'\x01\x1b"), "A&amp;B &lt;c&gt; &quot;d&quot; &apos;e&apos;??");
}

// The tests of this fixture share one installed directory. Each asks for the same arguments
// through Picture and through Figures, so the counts expected of a picture come from the report's
// own JSON.
class SvgTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = new TempDir;
    dir_->Install();
  }
  static void TearDownTestSuite() { delete dir_; }
  void SetUp() override {
    if (!HavePython()) GTEST_SKIP() << "python3 is not installed";
  }

  // The picture as the XML parser reads it, and the same report as JSON.
  static json Picture(const std::string& args) {
    // Each call writes over the figure.svg of the call before; the json returned no longer needs
    // the file. The checks are EXPECT because ASSERT cannot stand in a function that returns a
    // value.
    const auto run = Report(*dir_, "--format=svg " + args);
    EXPECT_EQ(run.status, 0) << run.err;
    dir_->Write("figure.svg", run.out);
    const auto parsed = RunIn(*dir_, "python3 '" DRAWSTAT_SOURCE_DIR "/tests/report/svg_figures.py' figure.svg");
    EXPECT_EQ(parsed.status, 0) << parsed.err;
    const json figures = json::parse(parsed.out);
    EXPECT_EQ(figures["width"], "800.0");
    return figures;
  }
  static json Figures(const std::string& args) { return json::parse(Report(*dir_, "--format=json " + args).out); }

  // Keeps the order of the elements, on which the tests rely when they take bars[n] for number n +
  // 1. Each element must have a class: looking up an absent key in a const json is undefined.
  static std::vector<json> OfClass(const json& figures, const std::string& name) {
    std::vector<json> found;
    for (const json& e : figures["elements"])
      if (e["class"] == name) found.push_back(e);
    return found;
  }
  // Attributes arrive as text. std::stod throws on text that does not begin with a number, which
  // fails the test.
  static double Number(const json& element, const char* key) { return std::stod(std::string(element[key])); }

  static TempDir* dir_;
};
TempDir* SvgTest::dir_ = nullptr;

TEST_F(SvgTest, CountsBarsStandAsHighAsTheCountsTheBandAndTheOutsideNumbers) {
  for (const char* selection : {"4", "77"}) {
    const json svg = Picture(std::string("counts ") + selection), counts = Figures(std::string("counts ") + selection);
    const auto bars = OfClass(svg, "bar");
    ASSERT_EQ(bars.size(), 50u);
    const double unit = Number(bars[0], "height") / double(counts["counts"]["1"]);
    for (size_t n = 0; n < 50; ++n) {
      EXPECT_EQ(Number(bars[n], "data-number"), double(n + 1));
      EXPECT_EQ(Number(bars[n], "data-count"), double(counts["counts"][std::to_string(n + 1)])) << n;
      EXPECT_NEAR(Number(bars[n], "height"), unit * double(counts["counts"][std::to_string(n + 1)]), 0.06)
          << n;  // to a tenth of a pixel
      const bool outside =
          std::find(counts["outside"].begin(), counts["outside"].end(), n + 1) != counts["outside"].end();
      EXPECT_EQ(std::string(bars[n]["data-outside"]).empty(), !outside) << n;
      if (n > 0) {
        EXPECT_GT(Number(bars[n], "x"), Number(bars[n - 1], "x"));
      }
    }
    const auto band = OfClass(svg, "band");
    ASSERT_EQ(band.size(), 1u);
    EXPECT_EQ(Number(band[0], "data-low"), double(counts["band"]["low"]));
    EXPECT_EQ(Number(band[0], "data-high"), double(counts["band"]["high"]));
    EXPECT_NEAR(Number(band[0], "height"), unit * (double(counts["band"]["high"]) - double(counts["band"]["low"])),
                0.06);
    EXPECT_GE(Number(bars[49], "x") + Number(bars[49], "width"), 700.0);  // the plot fills the width
    EXPECT_LE(Number(bars[49], "x") + Number(bars[49], "width"), 800.0);
  }
  // Selection 4's two numbers above the band (in the lists in drawn order) are named on the picture.
  const json svg = Picture("counts 4");
  std::string texts;
  for (const json& t : svg["texts"]) texts += std::string(t) + "|";
  EXPECT_NE(texts.find("outside the band: 26 43 "), std::string::npos) << texts;
}

TEST_F(SvgTest, CompareShowsEveryGroupsCounts) {
  for (const char* groups : {"machines", "ball-sets --kind=winning"}) {
    const json svg = Picture(std::string("compare ") + groups), compare = Figures(std::string("compare ") + groups);
    const auto bars = OfClass(svg, "bar");
    std::vector<std::string> labels;
    for (const auto& [label, group] : compare["by_group"].items()) labels.push_back(label);
    const size_t rows = labels.size();
    ASSERT_EQ(bars.size(), rows * 50);
    EXPECT_EQ(OfClass(svg, "equal").size(), rows);
    for (size_t g = 0; g < rows; ++g)
      for (size_t n = 0; n < 50; ++n) {
        const json& bar = bars[g * 50 + n];
        const json& group = compare["by_group"][labels[g]];
        EXPECT_EQ(bar["data-group"], labels[g]);
        EXPECT_EQ(Number(bar, "data-count"), double(group["counts"][std::to_string(n + 1)]));
        // Above the line when the number has more than 2 % of the group's numbers.
        const double middle = Number(OfClass(svg, "equal")[g], "y1");
        const double share = double(group["counts"][std::to_string(n + 1)]) / double(group["numbers"]);
        if (std::abs(share - 0.02) > 0.0005) {
          EXPECT_EQ(Number(bar, "y") < middle - 0.01, share > 0.02) << g << " " << n;
        }
      }
  }
}

TEST_F(SvgTest, ScanPointsAreTheFamilysPValuesAgainstAnEvenSpread) {
  const json svg = Picture("scan"), scan = Figures("scan");
  const auto points = OfClass(svg, "point");
  const auto& members = scan["members"];
  ASSERT_EQ(points.size(), members.size());
  const auto even = OfClass(svg, "even");
  ASSERT_EQ(even.size(), 1u);
  // The diagonal: p = 0 at its lower end, p = 1 at its upper one.
  const double y0 = Number(even[0], "y1"), y1 = Number(even[0], "y2"), x0 = Number(even[0], "x1"),
               x1 = Number(even[0], "x2");
  for (size_t i = 0; i < points.size(); ++i) {
    const double p = members[i]["p_value"];
    // The tolerance is relative, so that a tiny p-value is held to its own size; a p written to
    // three significant digits passes. The added 1e-12 serves p = 0.
    EXPECT_NEAR(Number(points[i], "data-p"), p, p * 0.005 + 1e-12) << i;
    EXPECT_NEAR(Number(points[i], "cy"), y0 + (y1 - y0) * p, 0.06) << i;
    // Point i stands in the middle of its own slot of the width: of 99 points the first is at 0.5
    // / 99, the fiftieth at 49.5 / 99, exactly half way.
    EXPECT_NEAR(Number(points[i], "cx"), x0 + (x1 - x0) * (double(i) + 0.5) / double(points.size()), 0.06) << i;
    std::string codes;
    for (const json& c : members[i]["codes"]) codes += (codes.empty() ? "" : " ") + std::to_string(int(c));
    EXPECT_EQ(points[i]["data-codes"], codes);
  }
}

// Where a Chromium is installed, it reads each picture as SVG: no parser
// error, and the document it keeps holds every bar and point.
TEST(SvgInBrowserTest, ChromiumReadsEachPicture) {
  TempDir dir;
  dir.Install();
  std::string browser;
  for (const char* name : {"chromium", "chromium-browser", "google-chrome"})
    if (browser.empty() && RunIn(dir, std::string("command -v ") + name).status == 0) browser = name;
  if (browser.empty()) GTEST_SKIP() << "no Chromium is installed";
  const struct {
    const char* args;
    const char* element;
    size_t count;
  } pictures[] = {
      {"counts 4", "class=\"bar\"", 50}, {"compare machines", "class=\"bar\"", 150}, {"scan", "class=\"point\"", 99}};
  for (const auto& picture : pictures) {
    const auto run = Report(dir, std::string("--format=svg ") + picture.args);
    ASSERT_EQ(run.status, 0) << run.err;
    dir.Write("figure.svg", run.out);
    // The shell expands $PWD, giving the browser an absolute file URL and a profile of its own
    // inside the test's directory. Chromium refuses to start as root without --no-sandbox.
    const auto dom = RunIn(dir, browser +
                                    " --headless --no-sandbox --disable-gpu --user-data-dir=\"$PWD/profile\" "
                                    "--dump-dom \"file://$PWD/figure.svg\"");
    ASSERT_EQ(dom.status, 0) << dom.err;
    EXPECT_TRUE(dom.out.starts_with("<svg")) << dom.out.substr(0, 400);
    EXPECT_EQ(dom.out.find("parsererror"), std::string::npos) << picture.args;
    size_t found = 0;
    for (size_t at = dom.out.find(picture.element); at != std::string::npos; at = dom.out.find(picture.element, at + 1))
      ++found;
    EXPECT_EQ(found, picture.count) << picture.args;
  }
}

}  // namespace
