#pragma once
// Does a drawing depend on those before it? Two tests of the order of the
// winning drawings: the numbers that consecutive drawings share, and the
// waiting times between the drawings of each number.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "data/winning_records.h"
#include "report/figures/data_checks.h"
#include "report/figures/monte_carlo.h"
#include "report/figures/statistics.h"
#include "report/figures/test_family.h"

namespace drawstat::report {

// Observed against expected in one class of a test.
struct SerialClass {
  int from = 0, to = 0;  // the values of the class
  bool andMore = false;  // and every value above `to`
  int64_t observed = 0;
  double expected = 0;
};

struct SerialReport {
  int64_t drawings = 0;    // listed, newest first
  int64_t leftOut = 0;     // not six different numbers 1-50: in no pair and no wait
  std::string lastUpdate;  // the newest drawing's date

  // Consecutive drawings, each pair once: how many numbers they share
  // (k = 0..6), against the hypergeometric law. Under fair drawings the
  // pairs' tallies are independent, each drawing being new to the last.
  int64_t pairs = 0;
  std::array<int64_t, 7> shared{};
  std::array<double, 7> sharedExpected{};
  std::vector<SerialClass> sharedClasses;  // pooled until each expects at least 5
  std::optional<ChiSquare> sharedTest;
  double meanShared = 0, meanExpected = 0, meanPValue = 1;  // two-sided, normal

  // Waits: drawings from one drawing of a number to its next (1 for the
  // very next drawing). Only waits that end inside the history are seen:
  // of T drawings in a row, a wait of g has chance (T - g) 0.12^2 0.88^(g - 1)
  // of starting at a given number's drawing, and the expected counts share
  // the waits seen by that law. The current wait of each number, still
  // open, is its overdue age.
  std::vector<SerialClass> gaps;
  std::optional<ChiSquare> gapTest;
  int64_t waits = 0;
  int longestGap = 0, longestNumber = 0;
  std::string longestFrom, longestTo;  // the dates of its two drawings
  // The chance that fair histories of this shape have a wait at least so
  // long: simulated with the four p-values below, else from the expected
  // number of such waits (Poisson's law: they are rare and far apart).
  double longestChance = 1;
  std::vector<Note> notes;  // the drawings left out (ComputeSerial fills them in)

  // The four tests judged by fair histories of the same shape (as many
  // drawings, the same ones left out), where the history is short enough
  // for chi-square and the normal law to be rough and for the histories
  // to be quick: the waits of fifty numbers are not independent, nor is
  // their number fixed.
  struct Simulated {
    MonteCarlo shared, mean, gaps, longest;
  };
  std::optional<Simulated> simulated;
  // The p-values the report gives: the simulated ones where there are.
  double SharedPValue() const { return simulated ? simulated->shared.pValue : sharedTest ? sharedTest->pValue : 1; }
  double MeanPValue() const { return simulated ? simulated->mean.pValue : meanPValue; }
  double GapPValue() const { return simulated ? simulated->gaps.pValue : gapTest ? gapTest->pValue : 1; }
  std::optional<TestFamily> family;  // its four p-values, where there are four (ComputeSerial)
};

// Histories of at most so many drawings are judged by fair histories.
inline constexpr int64_t kSimulatedSerial = 2000;
inline constexpr uint64_t kSerialSeed = 17;
inline constexpr int64_t kSerialDrawings = 20000000;  // fair drawings at most, all histories together

SerialReport SerialTests(RecordList records, const Simulations& simulations = {});

}  // namespace drawstat::report
