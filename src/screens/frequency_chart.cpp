#include "screens/frequency_chart.h"

#include <string>

#include "data/frequency_totals.h"
#include "pc/pc.h"
#include "runtime/program_start.h"
#include "runtime/screen_choices.h"
#include "runtime/shared_state.h"
#include "screens/fields.h"

namespace drawstat {

NumberCounts rankedCounts;
NumberCounts rankedNumbers;

namespace {
const AtProgramStart reset([] {
  rankedCounts.fill(0);
  rankedNumbers.fill(0);
});

void ShowRankPosition(int row, int col, int position) {
  pc::Console& con = pc::Machine().console();
  const int16_t number = rankedNumbers[position];
  con.Locate(row, col);
  con.Print(number != 0 ? pc::Console::FormatNumber(number) : "0");
}
}  // namespace

void RankByFrequency() {
  const Ranking r = RankCounts(FrequencyTotals);
  rankedCounts = r.counts;
  rankedNumbers = r.numbers;
}

void ShowFrequencyChart() {
  pc::Console& con = pc::Machine().console();
  constexpr int kGroupColumn[] = {1, 16, 32, 48, 64};
  for (int n = 1; n <= 50; ++n) {
    con.Locate(4 + (n - 1) % 10, kGroupColumn[(n - 1) / 10]);
    con.Print(RightAligned(n, 2) + " = " + RightAligned(FrequencyTotals[n], 4));
  }
  RankByFrequency();
  con.Locate(16, 13);
  con.Print("THE SIX NUMBERS THAT CAME UP MOST OFTEN ARE:");
  for (int k = 1; k <= 6; ++k) ShowRankPosition(17, 10 * k, k);
  con.Locate(19, 13);
  con.Print("THE SIX NUMBERS THAT CAME UP LEAST OFTEN ARE:");
  for (int k = 1; k <= 6; ++k) ShowRankPosition(20, 10 * k, 51 - k);
  con.Locate(1, 1);
  con.Print(std::string(20, ' '));
  con.Locate(22, 20);
  con.Print("PRESS ANY KEY TO RETURN TO MAIN MENU");
  OfferAnyKey();
  PauseForKey();
}

}  // namespace drawstat
