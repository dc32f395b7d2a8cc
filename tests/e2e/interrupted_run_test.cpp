// Runs cut short while they rewrite WINUMS.DTA: killed, interrupted,
// stopped by the file-size limit. WINUMS.DTA is always the old file or the
// new one whole, and no temporary file outlives the next start.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <csignal>
#include <cstdio>
#include <thread>

#include "e2e/drawstat_process.h"
#include "e2e/long_import.h"
#include "e2e/tmux_session.h"

namespace {

using e2e::AwaitTemporaryFile;
using e2e::ImportFolder;
using e2e::StartDrawstat;
using e2e::TemporaryFiles;
using e2e::WaitFor;
const std::string& kOldFile = e2e::kOldWinums;

off_t SizeOf(const std::filesystem::path& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? st.st_size : -1;
}

TEST(InterruptedImport, KilledAtAnyPointLeavesTheOldOrTheNewFileAndTheNextStartNoLitter) {
  const ImportFolder& folder = ImportFolder::Get();
  const std::filesystem::path& dir = folder.dir().path();
  ASSERT_GT(folder.newFile().size(), size_t(ImportFolder::kDrawings) * 20);
  const auto size = off_t(folder.newFile().size());
  int old = 0, replaced = 0, littered = 0;
  // Before the rewrite begins, at tenths of the new file, and after it.
  std::vector<off_t> points = {-1};
  for (int tenth = 0; tenth <= 10; ++tenth) points.push_back(size * tenth / 10);
  points.push_back(size + 1);
  for (off_t point : points) {
    folder.dir().Write("WINUMS.DTA", kOldFile);
    const pid_t pid = StartDrawstat(dir, {"--display=headless", "--keys=x"});
    if (point > size) {
      // Until WINUMS.DTA has been replaced.
      while (SizeOf(dir / "WINUMS.DTA") != size && ::waitpid(pid, nullptr, WNOHANG | WNOWAIT) != pid)
        std::this_thread::sleep_for(std::chrono::microseconds(50));
    } else if (point >= 0) {
      AwaitTemporaryFile(dir, pid, point);
    }
    ::kill(pid, SIGKILL);
    ASSERT_TRUE(WaitFor(pid));
    const std::string left = folder.dir().Read("WINUMS.DTA");
    const bool isOld = left == kOldFile, isNew = left == folder.newFile();
    EXPECT_TRUE(isOld || isNew) << "killed at " << point << ": WINUMS.DTA of " << left.size() << " bytes";
    old += isOld;
    replaced += isNew;
    littered += !TemporaryFiles(dir).empty();
    // The next start sweeps the litter. Without the list it ends at once,
    // and leaves WINUMS.DTA as it is.
    std::filesystem::rename(dir / "WINNGNOS.TXT", dir / "WINNGNOS.OUT");
    const pid_t next = StartDrawstat(dir, {"--display=headless"});
    ASSERT_TRUE(WaitFor(next));
    std::filesystem::rename(dir / "WINNGNOS.OUT", dir / "WINNGNOS.TXT");
    EXPECT_EQ(TemporaryFiles(dir), std::vector<std::string>()) << "after the kill at " << point;
    EXPECT_TRUE(folder.Holds(left)) << "after the kill at " << point;
  }
  std::printf("kills: %d left the old file, %d the new one, %d left a temporary file\n", old, replaced, littered);
  // The kills did fall before, in and after the rewrite.
  EXPECT_GT(old, 0);
  EXPECT_GT(replaced, 0);
  EXPECT_GT(littered, 0);
}

// In the terminal too: the terminal's own handling of an end signal
// unwinds the import, and a crash in the middle removes the file from its
// handler.
TEST(InterruptedImport, InTheTerminalEndsWithoutLitter) {
  if (!e2e::TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  const ImportFolder& folder = ImportFolder::Get();
  const std::filesystem::path& dir = folder.dir().path();
  for (auto [sig, status] : {std::pair{SIGTERM, "143\n"}, std::pair{SIGSEGV, "139\n"}}) {
    SCOPED_TRACE(sigabbrev_np(sig));
    folder.dir().Write("WINUMS.DTA", kOldFile);
    std::filesystem::remove(dir / "status");
    e2e::TmuxSession session(dir);
    // Looked for every millisecond: the import lasts a few tens of them.
    int pid = 0;
    for (const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
         std::chrono::steady_clock::now() < until && session.Read("status").empty();
         std::this_thread::sleep_for(std::chrono::milliseconds(1))) {
      pid = session.Pid();
      if (pid > 0 && !TemporaryFiles(dir).empty()) break;
    }
    ASSERT_GT(pid, 0);
    ASSERT_FALSE(TemporaryFiles(dir).empty()) << "the import ended before the signal";
    ::kill(pid, sig);
    ASSERT_TRUE(session.WaitForExit()) << session.Capture();
    EXPECT_EQ(session.Read("status"), status);
    EXPECT_TRUE(folder.Holds(kOldFile));
    EXPECT_EQ(TemporaryFiles(dir), std::vector<std::string>());
  }
}

// Past the file-size limit a write fails (SIGXFSZ does not kill the run):
// the error trap's message, the old file, no temporary file.
TEST(InterruptedImport, TheFileSizeLimitFailsTheRewrite) {
  const ImportFolder& folder = ImportFolder::Get();
  const std::filesystem::path& dir = folder.dir().path();
  folder.dir().Write("WINUMS.DTA", kOldFile);
  e2e::ProcessOptions limited;
  limited.fileSizeLimit = uint64_t(8) << 20;
  const pid_t pid = StartDrawstat(dir, {"--display=headless", "--keys=xz"}, limited);
  const std::optional<int> status = WaitFor(pid);
  ASSERT_TRUE(status);
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 1) << *status;  // ended by the error trap
  const std::string output = folder.dir().Read("output.txt");
  EXPECT_NE(output.find("WINUMS.DTA"), std::string::npos) << output;
  EXPECT_NE(output.find("File too large"), std::string::npos) << output;
  EXPECT_TRUE(folder.Holds(kOldFile));
  EXPECT_EQ(TemporaryFiles(dir), std::vector<std::string>());
}

}  // namespace
