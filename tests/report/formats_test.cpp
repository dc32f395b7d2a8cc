// What the report prints: CSV that a spreadsheet's reader takes back
// field for field, JSON that Python's json.tool accepts, aligned text.
#include <gtest/gtest.h>

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "report/report_run.h"
#include "report/writers/json_text.h"
#include "report/writers/table.h"
#include "support/case_name.h"

namespace {

using drawstat::report::Table;
using nlohmann::json;
using report_testing::HavePython;
using report_testing::Report;
using report_testing::RunIn;
using testing_support::TempDir;

// The rows of a CSV file as Python's csv module reads them, as JSON.
json PythonCsvRows(const TempDir& dir, const std::string& name) {
  // All fields come back as strings, numbers too. The empty newline argument keeps Python from
  // turning CR LF inside a quoted field into LF, which would fail the "two\r\nlines" row. The name
  // goes to the shell unquoted, so it must be a plain file name.
  const auto run = RunIn(dir,
                         "python3 -c 'import csv, json, sys; print(json.dumps(list(csv.reader(open(sys.argv[1], "
                         "newline=\"\")))))' " +
                             name);
  EXPECT_EQ(run.status, 0) << run.err;
  return json::parse(run.out);
}

TEST(CsvTest, QuotedFieldsComeBackWhole) {
  if (!HavePython()) GTEST_SKIP() << "python3 is not installed";
  // Each row tries something that a careless writer would lose: a comma, quotes, a line break
  // within a field, outer blanks, an empty field, and fields that are nothing but a comma or a
  // quote.
  const std::vector<std::vector<std::string>> rows{
      {"1", "ALL WINNING NUMBERS, MACHINE ONE", "plain"},
      {"2", "a \"quoted\" word", ""},
      {"3", "two\r\nlines", " blanks kept "},
      {"4", ",", "\""},
  };
  Table t{{{"code"}, {"caption", false}, {"note", false}}, rows};
  const std::string csv = drawstat::report::CsvTable(t);
  // The header has 17 characters, so the 18th is the CR of its line end.
  EXPECT_EQ(csv.substr(0, 18), "code,caption,note\r");
  // Only the field with a comma is quoted; "1" and "plain" stay bare.
  EXPECT_NE(csv.find("1,\"ALL WINNING NUMBERS, MACHINE ONE\",plain\r\n"), std::string::npos);
  TempDir dir;
  dir.Write("t.csv", csv);
  const json back = PythonCsvRows(dir, "t.csv");
  // One more than the rows, for the header. The loop below indexes by rows and relies on this.
  ASSERT_EQ(back.size(), rows.size() + 1);
  EXPECT_EQ(back[0], json({"code", "caption", "note"}));
  for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(back[i + 1], json(rows[i])) << i;
}

TEST(TextTest, ColumnsAlignedAndParagraphsWrapped) {
  // A column marked false is text and aligned left; the other is aligned right under its heading,
  // with two blanks between the columns.
  Table t{{{"number"}, {"caption", false}}, {{"1", "ONE"}, {"124", "A LONGER ONE"}}};
  EXPECT_EQ(drawstat::report::TextTable(t), "number  caption\n     1  ONE\n   124  A LONGER ONE\n");
  // Two words take 30 + 1 + 30 = 61 characters and share a line; a third would make 92 and moves
  // to the next.
  const std::string wrapped =
      drawstat::report::Wrapped(std::string(30, 'a') + " " + std::string(30, 'b') + " " + std::string(30, 'c'));
  EXPECT_EQ(wrapped, std::string(30, 'a') + " " + std::string(30, 'b') + "\n" + std::string(30, 'c') + "\n");
  EXPECT_EQ(drawstat::report::Grouped(15890700), "15,890,700");
  EXPECT_EQ(drawstat::report::Grouped(-1234), "-1,234");
  EXPECT_EQ(drawstat::report::Grouped(999), "999");
  EXPECT_EQ(drawstat::report::Chance(0.4213), "0.421");
  // Small chances change to an exponent with two significant digits, as three decimals would show
  // 0.000.
  EXPECT_EQ(drawstat::report::Chance(6.29e-8), "6.3e-08");
}

TEST(QuotedTextTest, ControlCharactersBecomeQuestionMarks) {
  const struct {
    const char* text;
    const char* shown;
  } cases[] = {
      {"SIMULATED \x1b]0;title\x07 \x1b[31mred", "SIMULATED ?]0;title? ?[31mred"},
      {"tab\there, DEL\x7f", "tab?here, DEL?"},
      {"C1 in UTF-8: \xc2\x9b"
       "31m, raw: \x9b"
       "31m",
       "C1 in UTF-8: ?31m, raw: ?31m"},
      {"caf\xc3\xa9 \xe2\x80\x94 kept", "caf\xc3\xa9 \xe2\x80\x94 kept"},  // letters and dashes of UTF-8
      {"line\r\nends\n", "line\r\nends\n"},                                // the writers' own
      {"code page 437: \x82t\xe9", "code page 437: ?t\xe9"},               // 0x82 is C1 as a raw byte
  };
  for (const auto& c : cases) EXPECT_EQ(drawstat::report::Printable(c.text), c.shown) << c.text;
  EXPECT_EQ(drawstat::report::Printable("\xe9t\xc2", drawstat::report::NotUtf8::kReplaced), "?t?");
}

TEST(TextTest, PercentagesNeverRoundToNoneOrAllAndKeepOneRule) {
  const struct {
    double chance;
    const char* text;
  } cases[] = {{0.92, "92 %"},
               {0.015, "1.5 %"},
               {0.001, "0.1 %"},
               {0.00099, "< 0.1 %"},
               {0.0, "< 0.1 %"},
               {0.997, "99.7 %"},
               {0.9994, "> 99.9 %"},
               {1.0, "> 99.9 %"},
               {0.0031, "0.31 %"},
               // The same rule at either end, in every command: 0.991 is not "99 %".
               {0.991, "99.1 %"},
               {0.994, "99.4 %"},
               {0.985, "98.5 %"},
               {0.9969, "99.69 %"},
               {0.5, "50 %"},
               {0.905, "90.5 %"},
               {0.095, "9.5 %"}};
  for (const auto& c : cases) EXPECT_EQ(drawstat::report::Percent(c.chance), c.text) << c.chance;
}

// Each command's CSV as a spreadsheet reads it, and its JSON.
struct Output {
  // Passed on to a shell, so an argument with blanks carries its own quotes.
  const char* args;
  const char* header;  // the CSV's first row
  size_t rows;         // below it
};

// GoogleTest finds this by the type of its argument and uses it to show a parameter; otherwise it
// would print the bytes of the struct.
void PrintTo(const Output& o, std::ostream* os) { *os << o.args; }

// The tests share one installed directory, set up once rather than for each command. They only run
// the report in it and write their own files to a TempDir of their own, so their order does not
// matter.
class OutputTest : public ::testing::TestWithParam<Output> {
 protected:
  static void SetUpTestSuite() {
    // Made here and not as a static object, so that the directory exists only while the suite
    // runs. TearDownTestSuite deletes it after the last test.
    dir_ = new TempDir;
    dir_->Install();
  }
  static void TearDownTestSuite() { delete dir_; }
  static TempDir* dir_;
};
TempDir* OutputTest::dir_ = nullptr;

TEST_P(OutputTest, CsvReadsBackAsATable) {
  if (!HavePython()) GTEST_SKIP() << "python3 is not installed";
  const auto run = Report(*dir_, std::string("--format=csv ") + GetParam().args);
  ASSERT_EQ(run.status, 0) << run.err;
  TempDir out;
  out.Write("out.csv", run.out);
  const json rows = PythonCsvRows(out, "out.csv");
  ASSERT_EQ(rows.size(), GetParam().rows + 1);
  std::string header;
  // Joins the header's fields again, to compare them with the expected text.
  for (const auto& field : rows[0]) header += (header.empty() ? "" : ",") + std::string(field);
  // Only the beginning is compared, so a case may give just the first columns, as "compare
  // ball-sets" does.
  EXPECT_EQ(header.substr(0, std::string(GetParam().header).size()), GetParam().header);
  // A comma left unquoted would give its row a field more than the header.
  for (const auto& row : rows) EXPECT_EQ(row.size(), rows[0].size());
}

TEST_P(OutputTest, JsonPassesPythonsJsonTool) {
  if (!HavePython()) GTEST_SKIP() << "python3 is not installed";
  const auto run = Report(*dir_, std::string("--format=json ") + GetParam().args);
  ASSERT_EQ(run.status, 0) << run.err;
  TempDir out;
  out.Write("out.json", run.out);
  const auto tool = RunIn(out, "python3 -m json.tool out.json");
  EXPECT_EQ(tool.status, 0) << tool.err;
  // A second parser, independent of Python's.
  EXPECT_TRUE(json::accept(run.out));
}

// The significant digits of a number's text: "0.0150" and "1.5e-02" both "15".
std::string Digits(std::string_view text) {
  std::string digits;
  // Cuts off the exponent; without one, find_first_of gives npos and the whole text is kept.
  for (char c : text.substr(0, text.find_first_of("eE"))) {
    // Leaves out the sign, the point and the zeros before the first other digit.
    if (c >= '0' && c <= '9' && (c != '0' || !digits.empty())) digits += c;
  }
  // Removes trailing zeros, so "100" and "1e+02" both give "1". For a zero the string is already
  // empty: npos + 1 is 0, and erasing from there does nothing.
  digits.erase(digits.find_last_not_of('0') + 1);
  return digits;
}

// The numbers of a JSON text as written, read by the JSON library's own parser.
std::vector<std::string> NumberTexts(const std::string& text) {
  // A parsed json value holds a double and no longer knows its text, so the parser's events are
  // used instead: number_float is handed the characters as written. Each handler returns true to
  // go on; parse_error returns false to stop.
  struct Numbers : nlohmann::json_sax<json> {
    std::vector<std::string> texts;
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    // An integer has one plain spelling, so its text can be made again from the value.
    bool number_integer(number_integer_t value) override { return Add(std::to_string(value)); }
    bool number_unsigned(number_unsigned_t value) override { return Add(std::to_string(value)); }
    bool number_float(number_float_t, const string_t& written) override { return Add(written); }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }
    bool Add(std::string written) {
      texts.push_back(std::move(written));
      return true;
    }
  } numbers;
  EXPECT_TRUE(json::sax_parse(text, &numbers)) << text;
  return numbers.texts;
}

// No p-value reads 0, in words or in a table: one too small for a double
// reads "p < 1e-300".
TEST_P(OutputTest, TextNeverSaysAPValueIsZero) {
  for (const char* format : {"--format=text ", "--format=csv "}) {
    const auto run = Report(*dir_, format + std::string(GetParam().args));
    ASSERT_EQ(run.status, 0) << run.err;
    // "p = 0" not followed by a point or a digit (a regular expression
    // here makes g++ 12 warn under the sanitizers).
    for (size_t at = run.out.find("p = 0"); at != std::string::npos; at = run.out.find("p = 0", at + 1)) {
      const char next = at + 5 < run.out.size() ? run.out[at + 5] : ' ';
      EXPECT_TRUE(next == '.' || std::isdigit(static_cast<unsigned char>(next))) << format << run.out.substr(at, 20);
    }
  }
}

// What a program reads back is what was written: parsed and written again
// (in order, ASCII), the JSON is the same text to the byte.
TEST_P(OutputTest, JsonRoundTripsToTheSameText) {
  const auto run = Report(*dir_, std::string("--format=json ") + GetParam().args);
  ASSERT_EQ(run.status, 0) << run.err;
  const auto parsed = nlohmann::ordered_json::parse(run.out);
  EXPECT_EQ(drawstat::report::JsonText(parsed), run.out);
  // The same layout as the JSON library's own, but for the last digit of a
  // number that is a tie, and the digits the library has too many of.
  EXPECT_EQ(parsed.dump(2, ' ', true).size() + 1, run.out.size());
}

// The JSON library writes some doubles with a digit more than they need;
// the report writes the shortest digits, laid out as the library lays them.
TEST(JsonNumberTest, EveryFloatInItsShortestDigits) {
  const std::pair<double, const char*> cases[] = {
      {50.856060606060574, "50.85606060606057"},  // 17 digits from the library
      {72.5, "72.5"},
      {576.0, "576.0"},
      {0.0, "0.0"},
      {-0.25, "-0.25"},
      {1e-200, "1e-200"},
      {5.040684173762012e-05, "5.040684173762012e-05"},
      {0.0001, "0.0001"},
      {15890700.0, "15890700.0"},
      {1e15, "1e+15"},
      {123456789012345.6, "123456789012345.6"},
  };
  for (const auto& [value, text] : cases) {
    const nlohmann::ordered_json one{{"x", value}};
    const std::string written = drawstat::report::JsonText(one);
    EXPECT_EQ(written, std::string("{\n  \"x\": ") + text + "\n}\n") << text;
    // Where the library's digits are the shortest, its very text.
    if (value != cases[0].first) {
      EXPECT_EQ(written, one.dump(2, ' ', true) + "\n") << text;
    }
  }
}

TEST_P(OutputTest, JsonNumbersAreTheShortestTextsThatReadBackTheSame) {
  const auto run = Report(*dir_, std::string("--format=json ") + GetParam().args);
  ASSERT_EQ(run.status, 0) << run.err;
  int checked = 0;
  for (const std::string& text : NumberTexts(run.out)) {
    double value = 0;
    ASSERT_EQ(std::from_chars(text.data(), text.data() + text.size(), value).ec, std::errc()) << text;
    char shortest[64];
    const auto end = std::to_chars(shortest, shortest + sizeof shortest, value).ptr;
    // As short as the shortest; where two texts of that length read back
    // the same, either will do (the last digit of a tie).
    EXPECT_EQ(Digits(text).size(), Digits(std::string_view(shortest, size_t(end - shortest))).size()) << text;
    // No noise of arithmetic around a short decimal: 72.5, never
    // 72.49999999999999 (2 units of the last place off) or 576.0000000000005
    // (4 units, after a sum of 800 terms).
    for (int digits = 1; digits <= 13; ++digits) {
      char decimal[32];
      std::snprintf(decimal, sizeof decimal, "%.*g", digits, value);
      const double near = std::strtod(decimal, nullptr);
      if (near != value) {
        EXPECT_GT(std::abs(near - value), 8 * std::abs(std::nextafter(value, 0.0) - value)) << text;
      }
    }
    ++checked;
  }
  EXPECT_GT(checked, std::string_view(GetParam().args) == "selections" ? -1 : 0);  // selections: codes are keys
}

// Figures that are short decimals by their nature are written as such: the
// sample's expected waits, 4,756 waits shared in proportion to
// (801 - g) 0.88^(g - 1), are these values worked in exact fractions, to
// the last digit (the first four are short decimals: never 576.0000000000005).
TEST(JsonNoiseTest, TheSerialExpectationsAreTheLawsToTheLastDigit) {
  TempDir dir;
  dir.Install();
  const auto run = Report(dir, "--format=json serial");
  ASSERT_EQ(run.status, 0) << run.err;
  const json classes = json::parse(run.out)["gaps"]["classes"];
  const double exact[] = {576,
                          506.2464,
                          444.939264,
                          734.7532972032,
                          800.9016960123666,
                          682.9556489156795,
                          544.6666783337523,
                          465.5370155350015};
  ASSERT_EQ(classes.size(), std::size(exact));
  for (size_t c = 0; c < std::size(exact); ++c) EXPECT_EQ(classes[c]["expected"].get<double>(), exact[c]) << c;
}

INSTANTIATE_TEST_SUITE_P(
    Commands, OutputTest,
    ::testing::Values(Output{"selections", "code,caption,machines,ball_sets,kinds,balls", 151},
                      Output{"counts 77", "number,count,expected,low,high,outside", 50},
                      Output{"counts 'JUST USING FIRST BALL FROM EACH WINNING NUMBER.'",
                             "number,count,expected,low,high,outside", 50},
                      Output{"overdue", "number,age,chance", 50},
                      Output{"matches 16-35-30-3-46-44", "shared,observed,expected,p_at_least", 7},
                      Output{"compare machines", "machine,numbers,chi_square_part,1,2,3", 3},
                      Output{"compare ball-sets --kind=winning", "ball_set,numbers,chi_square_part,1,2", 9},
                      Output{"scan", "rank,codes,drawings,balls,chi_square,p_value,p_from,holm,bh", 99},
                      Output{"serial", "test,class,observed,expected", 12}),
    [](const auto& p) { return testing_support::CaseName(p.param.args); });

// --what=tests: a row for each p-value, one of them the report's own, the
// same as the JSON's.
TEST(TestsTableTest, EveryPValueWithTheOneUsed) {
  if (!HavePython()) GTEST_SKIP() << "python3 is not installed";
  TempDir dir;
  dir.Install();
  const struct {
    const char* args;
    size_t rows, used;
  } cases[] = {{"counts 122", 2, 1},
               {"counts 77", 1, 1},
               {"compare machines", 1 + 1, 1 + 1},  // its test and the family's chance
               {"matches 1-2-3-4-5-6", 7, 7},
               {"overdue", 50, 50},
               // Each selection's chi-square, a simulation beside it for 18 of them, the family's two chances.
               {"scan", 99 + 18 + 2, 99 + 2},
               {"serial", 4, 4}};
  for (const auto& c : cases) {
    const auto run = Report(dir, std::string("--format=csv --what=tests ") + c.args);
    ASSERT_EQ(run.status, 0) << run.err;
    TempDir out;
    out.Write("out.csv", run.out);
    const json rows = PythonCsvRows(out, "out.csv");
    ASSERT_EQ(rows.size(), c.rows + 1) << c.args;
    EXPECT_EQ(rows[0],
              json::parse(R"(["test","observed","expected","statistic","df","p_value","method","used","data_notes"])"));
    size_t used = 0;
    for (size_t i = 1; i < rows.size(); ++i) used += rows[i][7] == "yes";
    EXPECT_EQ(used, c.used) << c.args;
  }
  // The simulated p-value of a small selection is the one it gives.
  const json counts = json::parse(Report(dir, "--format=json counts 122").out);
  TempDir out;
  out.Write("out.csv", Report(dir, "--format=csv --what=tests counts 122").out);
  const json rows = PythonCsvRows(out, "out.csv");
  EXPECT_EQ(counts["p_value_from"], "monte_carlo");
  EXPECT_EQ(rows[2][7], "yes");
  EXPECT_EQ(std::stod(std::string(rows[2][5])), double(counts["p_value"]));
  EXPECT_EQ(std::stod(std::string(rows[1][5])), double(counts["chi_square"]["p_value"]));
  EXPECT_EQ(rows[2][8], "not_in_drawn_order ascending_by_chance simulated_pretests");

  // --what=notes: the JSON's notes as a table.
  out.Write("notes.csv", Report(dir, "--format=csv --what=notes counts 122").out);
  const json notes = PythonCsvRows(out, "notes.csv");
  ASSERT_EQ(notes.size(), counts["notes"].size() + 1);
  EXPECT_EQ(notes[0], json::parse(R"(["kind","count","examples","text"])"));
  for (size_t i = 1; i < notes.size(); ++i) {
    EXPECT_EQ(notes[i][0], counts["notes"][i - 1]["kind"]);
    EXPECT_EQ(notes[i][3], counts["notes"][i - 1]["text"]);
  }
}

// The fields that scripts rely on.
TEST(JsonTest, CountsOverdueAndMatchesHoldTheirFields) {
  TempDir dir;
  dir.Install();
  const json counts = json::parse(Report(dir, "--format=json counts 77").out);
  EXPECT_EQ(counts["selection"], 77);
  EXPECT_EQ(counts["caption"], "BALL SET C - MACHINE TWO");
  EXPECT_EQ(counts["counts"].size(), 50u);
  EXPECT_EQ(counts["most"].size(), 6u);
  EXPECT_EQ(counts["least"].size(), 6u);
  for (const char* key : {"statistic", "corrected", "df", "p_value"}) EXPECT_TRUE(counts["chi_square"].contains(key));
  EXPECT_EQ(counts["chi_square"]["df"], 49);
  EXPECT_EQ(counts["expected"], 14.88);  // 124 drawings * 6 / 50, not 14.879999999999999
  EXPECT_NEAR(double(counts["chi_square"]["corrected"]), double(counts["chi_square"]["statistic"]) * 49 / 44, 1e-9);
  const json unoffered = json::parse(Report(dir, "--format=json counts 10").out);
  EXPECT_TRUE(unoffered["caption"].is_null());

  const json overdue = json::parse(Report(dir, "--format=json overdue").out);
  EXPECT_EQ(overdue["numbers"].size(), 50u);
  EXPECT_EQ(overdue["numbers"]["1"].size(), 2u);  // age, chance
  EXPECT_EQ(overdue["most_overdue"]["number"], 10);
  const json matches = json::parse(Report(dir, "--format=json matches 16-35-30-3-46-44").out);
  EXPECT_EQ(matches["shared"].size(), 7u);
  // The newest drawing, left out as the test number's own.
  EXPECT_EQ(matches["own_drawing"], "07/15/00");
  EXPECT_TRUE(matches["won_on"].is_null());
  EXPECT_EQ(matches["drawings"], 800);
  EXPECT_NEAR(double(matches["shared"]["6"]["expected"]), 800 / 15890700.0, 1e-15);
}

}  // namespace
