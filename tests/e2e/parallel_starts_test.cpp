// Starts of the program in one folder at the same time: each makes
// WINUMS.DTA and BALL_SET.DTA anew, and none may take the other's half-made
// file for the leftover of a killed run. Every one ends as a lone start does.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <vector>

#include "e2e/drawstat_process.h"
#include "support/temp_dir.h"

namespace {

using testing_support::TempDir;

TEST(ParallelStarts, EveryFirstStartInOneFolderEndsWell) {
  constexpr int kRounds = 30, kStarts = 8;
  for (int round = 0; round < kRounds; ++round) {
    TempDir dir;
    dir.Install();
    std::vector<pid_t> runs;
    for (int i = 0; i < kStarts; ++i) {
      e2e::ProcessOptions options;
      options.output = "output" + std::to_string(i) + ".txt";
      runs.push_back(e2e::StartDrawstat(dir.path(), {"--display=headless", "--keys=8{Esc}x"}, options));
    }
    for (int i = 0; i < kStarts; ++i) {
      const std::optional<int> status = e2e::WaitFor(runs[size_t(i)], std::chrono::seconds(60));
      ASSERT_TRUE(status) << "round " << round << ": still running after 60 s";
      EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0)
          << "round " << round << ", start " << i << ": " << *status << "\n"
          << dir.Read("output" + std::to_string(i) + ".txt");
    }
    EXPECT_TRUE(e2e::TemporaryFiles(dir.path()).empty()) << "round " << round;
    if (HasFailure()) return;
  }
}

}  // namespace
