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
#include "e2e/tmux_session.h"
#include "support/temp_dir.h"

namespace {

using e2e::StartDrawstat;
using e2e::TemporaryFiles;
using e2e::WaitFor;
using testing_support::TempDir;

constexpr int kDrawings = 1'000'000;
const std::string kOldFile = "\"01/01/90 1 2 3 4 5 6 \"\r\n";

// A folder with the installation files and a published list of a million
// drawings, made once for all the tests here.
class ImportFolder {
 public:
  static ImportFolder& Get() {
    static ImportFolder folder;
    return folder;
  }
  const TempDir& dir() const { return dir_; }
  // WINUMS.DTA as a complete import of the list writes it.
  const std::string& newFile() const { return new_; }

 private:
  ImportFolder() {
    dir_.Install();
    std::FILE* out = std::fopen((dir_.path() / "WINNGNOS.TXT").c_str(), "wb");
    std::fputs("LOTTO TEXAS\r\nDraw Date Winning Numbers\r\n", out);
    for (int i = 0; i < kDrawings; ++i) {
      std::fprintf(out, "%02d/%02d/%02d  %d-%d-%d-%d-%d-%d\r\n", i % 12 + 1, i % 28 + 1, i % 100, i % 50 + 1,
                   (i / 7) % 50 + 1, 3, 14, 25, 36);
    }
    std::fclose(out);
    const pid_t pid = StartDrawstat(dir_.path(), {"--display=headless", "--keys=x"});
    WaitFor(pid);
    new_ = dir_.Read("WINUMS.DTA");
  }
  TempDir dir_;
  std::string new_;
};

// Whether the process has ended, leaving it to be waited for.
bool Ended(pid_t pid) {
  siginfo_t info{};
  return ::waitid(P_PID, id_t(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == pid;
}

// WINUMS.DTA is one of two files (compared as a truth value: the new one
// is 30 MB).
bool Holds(const TempDir& dir, const std::string& content) { return dir.Read("WINUMS.DTA") == content; }

off_t SizeOf(const std::filesystem::path& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? st.st_size : -1;
}

// Waits (polling, the run lasts a fraction of a second) until the rewrite's
// temporary file holds at least `bytes`, or it is gone again, or the run ends.
void AwaitTemporaryFile(const std::filesystem::path& dir, pid_t pid, off_t bytes) {
  bool seen = false;
  for (;;) {
    const std::vector<std::string> temps = TemporaryFiles(dir);
    if (!temps.empty()) {
      seen = true;
      if (SizeOf(dir / temps[0]) >= bytes) return;
    } else if (seen) {
      return;
    }
    if (Ended(pid)) return;
    std::this_thread::sleep_for(std::chrono::microseconds(50));
  }
}

TEST(InterruptedImport, KilledAtAnyPointLeavesTheOldOrTheNewFileAndTheNextStartNoLitter) {
  const ImportFolder& folder = ImportFolder::Get();
  const std::filesystem::path& dir = folder.dir().path();
  ASSERT_GT(folder.newFile().size(), size_t(kDrawings) * 20);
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
    EXPECT_TRUE(Holds(folder.dir(), left)) << "after the kill at " << point;
  }
  std::printf("kills: %d left the old file, %d the new one, %d left a temporary file\n", old, replaced, littered);
  // The kills did fall before, in and after the rewrite.
  EXPECT_GT(old, 0);
  EXPECT_GT(replaced, 0);
  EXPECT_GT(littered, 0);
}

// SIGINT, SIGTERM and SIGHUP end a headless run in order: the rewrite is
// dropped with its temporary file, and the process dies of the signal.
class SignalledImport : public ::testing::TestWithParam<int> {};

TEST_P(SignalledImport, EndsInOrderWithoutLitter) {
  const ImportFolder& folder = ImportFolder::Get();
  const std::filesystem::path& dir = folder.dir().path();
  folder.dir().Write("WINUMS.DTA", kOldFile);
  const pid_t pid = StartDrawstat(dir, {"--display=headless", "--keys=x"});
  AwaitTemporaryFile(dir, pid, 4 << 20);
  ASSERT_FALSE(TemporaryFiles(dir).empty()) << "the import ended before the signal";
  ::kill(pid, GetParam());
  const std::optional<int> status = WaitFor(pid);
  ASSERT_TRUE(status);
  EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == GetParam()) << *status;
  EXPECT_TRUE(Holds(folder.dir(), kOldFile));
  EXPECT_EQ(TemporaryFiles(dir), std::vector<std::string>());
}

INSTANTIATE_TEST_SUITE_P(Signals, SignalledImport, ::testing::Values(SIGINT, SIGTERM, SIGHUP),
                         [](const auto& p) { return std::string(sigabbrev_np(p.param)); });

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
    ASSERT_TRUE(
        e2e::TmuxSession::WaitFor([&] { return !TemporaryFiles(dir).empty() || !session.Read("status").empty(); }));
    ASSERT_GT(session.Pid(), 0);
    ASSERT_FALSE(TemporaryFiles(dir).empty()) << "the import ended before the signal";
    ::kill(session.Pid(), sig);
    ASSERT_TRUE(session.WaitForExit()) << session.Capture();
    EXPECT_EQ(session.Read("status"), status);
    EXPECT_TRUE(Holds(folder.dir(), kOldFile));
    EXPECT_EQ(TemporaryFiles(dir), std::vector<std::string>());
  }
}

// Past the file-size limit a write fails (SIGXFSZ does not kill the run):
// the error trap's message, the old file, no temporary file.
TEST(InterruptedImport, TheFileSizeLimitFailsTheRewrite) {
  const ImportFolder& folder = ImportFolder::Get();
  const std::filesystem::path& dir = folder.dir().path();
  folder.dir().Write("WINUMS.DTA", kOldFile);
  const pid_t pid = StartDrawstat(dir, {"--display=headless", "--keys=xz"}, uint64_t(8) << 20);
  const std::optional<int> status = WaitFor(pid);
  ASSERT_TRUE(status);
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 1) << *status;  // ended by the error trap
  const std::string output = folder.dir().Read("output.txt");
  EXPECT_NE(output.find("WINUMS.DTA"), std::string::npos) << output;
  EXPECT_NE(output.find("File too large"), std::string::npos) << output;
  EXPECT_TRUE(Holds(folder.dir(), kOldFile));
  EXPECT_EQ(TemporaryFiles(dir), std::vector<std::string>());
}

}  // namespace
