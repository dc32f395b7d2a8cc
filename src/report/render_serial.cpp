/*
 * Writes the two serial tests, numbers shared by consecutive drawings and waits between a number's
 * drawings, from a report that already holds every figure. JSON carries both tests in one object,
 * with null where a test is missing. CSV stacks their classes in one table with a column naming
 * the test. Text takes the shared numbers first and the waits second, and stops at the first test
 * that is missing.
 */
#include "report/render_serial.h"

#include "report/json_text.h"
#include "report/table.h"

namespace drawstat::report {

namespace {

// A class that is open at the top is checked first, and its upper end is not read: from 12 it
// gives "12+". Otherwise 3 to 3 gives "3" and 3 to 5 gives "3-5".
std::string ClassName(const SerialClass& c) {
  if (c.andMore) return std::to_string(c.from) + "+";
  return c.from == c.to ? std::to_string(c.from) : std::to_string(c.from) + "-" + std::to_string(c.to);
}

// The upper end of an open class is null, so that a program does not take whatever `to` holds for
// a real limit.
Json ClassesJson(const std::vector<SerialClass>& classes) {
  Json list = Json::array();
  for (const SerialClass& c : classes)
    list.push_back(Json{{"from", c.from},
                        {"to", c.andMore ? Json(nullptr) : Json(c.to)},
                        {"observed", c.observed},
                        {"expected", c.expected}});
  return list;
}

Json TestJson(const std::optional<ChiSquare>& c) {
  if (!c) return nullptr;
  return Json{{"statistic", c->statistic}, {"df", c->df}, {"p_value", c->pValue}};
}

// The test must be present, as it is read without a check. RenderSerial keeps to this by returning
// before each call if that test is empty. The p-value appears twice, as a chance and as a share of
// fair histories.
std::string TestText(const std::optional<ChiSquare>& c) {
  return "chi-square " + Fixed(c->statistic, 2) + ", " + std::to_string(c->df) +
         " degrees of freedom, p = " + Chance(c->pValue) + ": results at least this far from chance come up in " +
         Percent(c->pValue) + " of fair histories.";
}

}  // namespace

std::string RenderSerial(const SerialReport& r, Format format) {
  if (format == Format::kJson) {
    // Missing tests do not cut the JSON short as they do the text: the counts and classes are
    // written all the same. The longest wait becomes null when there were no waits, because its
    // number and dates would then describe nothing.
    return JsonText(Json{{"drawings", r.drawings},
                         {"last_update", r.lastUpdate},
                         {"left_out", r.leftOut},
                         {"shared", Json{{"pairs", r.pairs},
                                         {"observed", r.shared},
                                         {"expected", r.sharedExpected},
                                         {"classes", ClassesJson(r.sharedClasses)},
                                         {"chi_square", TestJson(r.sharedTest)},
                                         {"mean", r.meanShared},
                                         {"mean_expected", r.meanExpected},
                                         {"mean_p_value", r.meanPValue}}},
                         {"gaps", Json{{"waits", r.waits},
                                       {"classes", ClassesJson(r.gaps)},
                                       {"chi_square", TestJson(r.gapTest)},
                                       {"longest", r.waits == 0 ? Json(nullptr)
                                                                : Json{{"drawings", r.longestGap},
                                                                       {"number", r.longestNumber},
                                                                       {"from", r.longestFrom},
                                                                       {"to", r.longestTo},
                                                                       {"chance", r.longestChance}}}}}});
  }
  // Builds the class table for either test. The column naming the test is for CSV only, where both
  // tests share a table; in text each has its own heading, and the callers pass an empty name that
  // is not used.
  const auto table = [](const std::vector<SerialClass>& classes, const char* test, bool csv) {
    Table t{{}, {}};
    if (csv) t.columns.push_back({"test", false});
    t.columns.insert(t.columns.end(), {{"class", false}, {"observed"}, {"expected"}});
    for (const SerialClass& c : classes) {
      std::vector<std::string> cells{ClassName(c), std::to_string(c.observed), Significant(c.expected, 4)};
      // Goes in front, matching the "test" column that was added first above; both depend on the
      // same flag, so the cells and columns stay in step.
      if (csv) cells.insert(cells.begin(), test);
      t.rows.push_back(std::move(cells));
    }
    return t;
  };
  if (format == Format::kCsv) {
    Table t = table(r.sharedClasses, "shared", true);
    const Table gaps = table(r.gaps, "wait", true);
    // The rows can simply be appended because both tables were built with the same columns.
    t.rows.insert(t.rows.end(), gaps.rows.begin(), gaps.rows.end());
    return CsvTable(t);
  }

  std::string text =
      Wrapped("Serial tests: " + Grouped(r.drawings) + " winning drawings" +
              (r.lastUpdate.empty() ? "" : ", the newest of " + r.lastUpdate) + ", taken in the order drawn.");
  // Shown only when something was left out, so a reader knows why there may be fewer pairs and
  // waits than the number of drawings suggests.
  if (r.leftOut > 0)
    text += Wrapped(Grouped(r.leftOut) + (r.leftOut == 1 ? " drawing does" : " drawings do") +
                    " not hold six different numbers from 1 to 50: left out, with the pairs and waits that "
                    "pass through them.");
  text += "\nNumbers shared by consecutive drawings\n";
  // Ends the whole text, the section on waits included. It also guards the TestText call below,
  // which needs a test.
  if (!r.sharedTest) return text + "Fewer than two drawings follow one another: there is nothing to test.\n";
  text += "\n" + TextTable(table(r.sharedClasses, "", false)) + "\n";
  text += Wrapped("Of " + Grouped(r.pairs) +
                  " pairs of consecutive drawings; expected: as chance shares numbers "
                  "between any two drawings (six of fifty, hypergeometric).");
  // Two views of the same pairs: the chi-square compares the whole spread of shared numbers, the
  // mean only their average, each with its own p-value. For six of fifty, chance shares 6 x 6 / 50
  // = 0.72 numbers on average.
  text += "\nIs it chance?\n" +
          Wrapped("Shared numbers against chance: " + TestText(r.sharedTest) + " On average " + Fixed(r.meanShared, 3) +
                  " shared, where chance expects " + Fixed(r.meanExpected, 3) + " (p = " + Chance(r.meanPValue) + ").");

  text += "\nWaits between a number's drawings\n";
  // As above, the return protects the TestText call and the sentence on the longest wait, which
  // need a test and at least one wait.
  if (!r.gapTest) return text + "No number was drawn twice: there is nothing to test.\n";
  text += "\n" + TextTable(table(r.gaps, "", false)) + "\n";
  // By this formula a wait of 1 has chance 0.12, a wait of 2 has 0.12 x 0.88 = 0.1056 and a wait
  // of 3 about 0.0929. The waits still running are not among these, so the text points to the
  // overdue command for them.
  text += Wrapped("Of " + Grouped(r.waits) +
                  " waits, in drawings (1: drawn again in the very next drawing); expected: a wait of g "
                  "drawings has chance 0.12 x 0.88 to the power g - 1. The current wait of each number is its "
                  "overdue age (drawstat-report overdue).");
  // The longest wait is judged against all the waits together, not alone: among many waits a long
  // one is to be expected, so its chance is that of at least one such wait in a whole fair
  // history.
  text += "\nIs it chance?\n" +
          Wrapped("Waits against chance: " + TestText(r.gapTest) + " The longest wait was " +
                  std::to_string(r.longestGap) + " drawings (number " + std::to_string(r.longestNumber) + ", from " +
                  r.longestFrom + " to " + r.longestTo + "); among " + Grouped(r.waits) +
                  " waits one at least this long comes up in " + Percent(r.longestChance) + " of fair histories.");
  return text;
}

}  // namespace drawstat::report
