// Output that goes nowhere for a while does not hold the run: a printer (a
// FIFO whose reader reads nothing) and a terminal stopped by XOFF. The
// program waits for them as long as they may take it up again, and a
// SIGTERM ends it at once all the same.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "e2e/drawstat_process.h"
#include "e2e/pty_session.h"
#include "support/temp_dir.h"

namespace {

using namespace std::chrono_literals;
using testing_support::TempDir;

TEST(BlockedOutput, PrintingToAFifoNobodyReadsEndsAtTheFirstSigterm) {
  TempDir dir;
  dir.Install();
  std::string document;  // far more than the pipe holds
  for (int i = 0; i < 3000; ++i) document += "A line of the help document, printed and never read.\r\n";
  dir.Write("Drawstat.hlp", document);
  const std::filesystem::path fifo = dir.path() / "lpt1";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(reader, 0);
  ::fcntl(reader, F_SETPIPE_SZ, 4096);
  const pid_t pid =
      e2e::StartDrawstat(dir.path(), {"--display=headless", "--printer=lpt1", "--keys={Enter}34p{Enter}"});
  // The run waits once the pipe is full: what it holds stays as it is.
  int queued = 0, last = -1, same = 0;
  for (const auto until = std::chrono::steady_clock::now() + 20s;
       std::chrono::steady_clock::now() < until && same < 4;) {
    std::this_thread::sleep_for(50ms);
    ::ioctl(reader, FIONREAD, &queued);
    same = queued > 0 && queued == last ? same + 1 : 0;
    last = queued;
  }
  ASSERT_EQ(same, 4) << "the printout never filled the pipe\n" << dir.Read("output.txt");
  ::kill(pid, SIGTERM);
  const std::optional<int> status = e2e::WaitFor(pid, 1s);
  ::close(reader);
  ASSERT_TRUE(status) << "still running a second after SIGTERM";
  EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == SIGTERM) << *status;
  EXPECT_TRUE(e2e::TemporaryFiles(dir.path()).empty());
}

TEST(BlockedOutput, ATerminalStoppedByXoffEndsAtTheFirstSigterm) {
  TempDir dir;
  dir.Install();
  e2e::PtySession s(dir.path(), {});
  ASSERT_TRUE(s.WaitFor([](const std::string& o) { return o.find("ENTER YOUR CHOICE") != o.npos; })) << s.output();
  s.ReadFor(300ms);
  s.Send("\x13");  // XOFF: the terminal takes nothing more
  s.Send("8");     // a screen to draw
  s.ReadFor(300ms);
  ::kill(s.program(), SIGTERM);
  const std::optional<int> status = s.WaitForExit(2500ms);
  ASSERT_TRUE(status) << "still running after SIGTERM";
  EXPECT_EQ(*status, 128 + SIGTERM);
}

}  // namespace
