/*
 * Generates the text files the benchmarks read, one drawing per calendar day, in the layout its
 * caller picks. One generator with a fixed seed supplies the numbers, so a run repeats them. Each
 * entry is formatted into one small buffer and written before the next is made.
 */
#include "history_files.h"

#include <array>
#include <chrono>
#include <cstdio>
#include <random>

namespace bench_support {

void Inputs::WriteList(const fs::path& path, int drawings, Kind kind) {
  static const char* const kMonths[] = {"JANUARY", "FEBRUARY", "MARCH",     "APRIL",   "MAY",      "JUNE",
                                        "JULY",    "AUGUST",   "SEPTEMBER", "OCTOBER", "NOVEMBER", "DECEMBER"};
  // Seeded afresh on each call: the list and the records each draw six numbers per drawing, so
  // equal counts give equal dates and numbers.
  std::mt19937 rng(20000715);
  std::FILE* out = std::fopen(path.c_str(), "wb");
  if (kind == Kind::kWinningList) std::fputs("LOTTO TEXAS\r\nDraw Date Winning Numbers\r\n", out);
  auto day = std::chrono::sys_days(std::chrono::year(2000) / 7 / 15);
  // Must hold the longest entry, the three-line pre-test heading of about 62 characters; snprintf
  // would cut a longer one.
  char line[96];
  for (int i = 0; i < drawings; ++i, day -= std::chrono::days(1)) {
    const std::chrono::year_month_day ymd(day);
    const int y = int(ymd.year()), m = int(unsigned(ymd.month())), d = int(unsigned(ymd.day()));
    // The remainder takes the year's sign: -1285 % 100 is -85, and adding 100 gives 15.
    const int yy = (y % 100 + 100) % 100;  // as the lists write it, also before the year 0
    auto six = [&rng] {
      int n[6];
      // Numbers run from 1 to 50 and may repeat within a set.
      for (int& x : n) x = int(rng() % 50) + 1;
      return std::array<int, 6>{n[0], n[1], n[2], n[3], n[4], n[5]};
    };
    auto w = six();
    switch (kind) {
      case Kind::kWinningList:
        std::snprintf(line, sizeof line, "%02d/%02d/%02d  %d-%d-%d-%d-%d-%d\r\n", m, d, yy, w[0], w[1], w[2], w[3],
                      w[4], w[5]);
        std::fputs(line, out);
        break;
      case Kind::kWinningRecords:
        std::snprintf(line, sizeof line, "\"%02d/%02d/%02d %d %d %d %d %d %d \"\r\n", m, d, yy, w[0], w[1], w[2], w[3],
                      w[4], w[5]);
        std::fputs(line, out);
        break;
      case Kind::kPreTests:
      case Kind::kPreTestsThreeCharacterYears: {
        // A year of four digits whatever the calendar's, so that the
        // drawing date (two digits of the year) is one the list holds; or
        // '99, whose one character of year makes a date the list holds too.
        char year[8];
        // For 2000, yy is 0, giving 1900 or '00.
        std::snprintf(year, sizeof year, kind == Kind::kPreTests ? "%d" : "'%02d",
                      kind == Kind::kPreTests ? 1900 + yy : yy);
        std::snprintf(line, sizeof line, "SATURDAY, %s %d, %s\r\nDRAWING MACHINE %d\r\nBALL SET: %c\r\n",
                      kMonths[m - 1], d, year, int(rng() % 3) + 1, char('A' + rng() % 9));
        std::fputs(line, out);
        static const char* const kOrdinals[] = {"FIRST", "SECOND", "THIRD", "FOURTH", "FIFTH", "SIXTH"};
        // One to six tests, so t stays within the six ordinals.
        const int tests = int(rng() % 6) + 1;
        for (int t = 0; t < tests; ++t) {
          auto p = six();
          std::snprintf(line, sizeof line, "%s PRE-TEST: %d-%d-%d-%d-%d-%d\r\n", kOrdinals[t], p[0], p[1], p[2], p[3],
                        p[4], p[5]);
          std::fputs(line, out);
        }
        break;
      }
    }
  }
  std::fclose(out);
}

}  // namespace bench_support
