// The outputs a run leaves (--dump, --png, --sound) on what is not a plain
// file: refused before the run when they could never take the output, and
// never waited on.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <thread>

#include "e2e/drawstat_process.h"
#include "support/temp_dir.h"

namespace {

using testing_support::TempDir;

struct OutputCase {
  const char* name;
  std::function<std::string(const TempDir&)> place;  // makes the output's place; its path
  int status;                                        // 2: refused; 3: the run went on until its keys ran out
  const char* says;                                  // on standard error, for every option
};

void PrintTo(const OutputCase& c, std::ostream* os) { *os << c.name; }

class OutputFiles : public ::testing::TestWithParam<OutputCase> {};

TEST_P(OutputFiles, AreRefusedAtOnceOrWrittenWithoutWaiting) {
  const OutputCase& c = GetParam();
  for (const char* option : {"--dump", "--png", "--sound"}) {
    SCOPED_TRACE(option);
    TempDir dir;
    dir.Install();
    const std::string path = c.place(dir);
    const pid_t pid =
        e2e::StartDrawstat(dir.path(), {"--display=headless", "--keys=x", std::string(option) + "=" + path});
    const std::optional<int> status = e2e::WaitFor(pid, std::chrono::seconds(20));
    ASSERT_TRUE(status) << "still running after 20 s";
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == c.status) << *status;
    const std::string output = dir.Read("output.txt");
    EXPECT_NE(output.find(c.says), std::string::npos) << output;
    // Refused before the run: nothing of it happened.
    if (c.status == 2) {
      EXPECT_FALSE(dir.Exists("WINUMS.DTA"));
    }
  }
}

std::string Fifo(const TempDir& dir) {
  ::mkfifo((dir.path() / "out.fifo").c_str(), 0600);
  return "out.fifo";
}

INSTANTIATE_TEST_SUITE_P(
    Places, OutputFiles,
    ::testing::Values(OutputCase{"FifoNobodyReads", Fifo, 2,
                                 "out.fifo: a FIFO that nobody reads; start its reader first"},
                      OutputCase{"Folder",
                                 [](const TempDir& d) {
                                   std::filesystem::create_directory(d.path() / "out");
                                   return std::string("out");
                                 },
                                 2, "out: a folder; name a file in it"},
                      OutputCase{"MissingFolder", [](const TempDir&) { return std::string("no-such-folder/out"); }, 2,
                                 "no-such-folder/out: No such file or directory"},
                      OutputCase{"DevNull", [](const TempDir&) { return std::string("/dev/null"); }, 3, ""}),
    [](const auto& p) { return std::string(p.param.name); });

// A FIFO that is read takes the output like a file, and its reader sees the
// end only once all of it has come.
TEST(OutputFiles, AFifoThatIsReadTakesTheDump) {
  TempDir dir;
  dir.Install();
  Fifo(dir);
  const int reader = ::open((dir.path() / "out.fifo").c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(reader, 0);
  const pid_t pid = e2e::StartDrawstat(dir.path(), {"--display=headless", "--keys=x", "--dump=out.fifo"});
  std::string got;
  char buffer[4096];
  for (const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
       std::chrono::steady_clock::now() < until;) {
    const ssize_t n = ::read(reader, buffer, sizeof buffer);
    if (n > 0) got.append(buffer, size_t(n));
    if (n == 0 && !got.empty()) break;  // the writer has closed it
    if (n <= 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ::close(reader);
  const std::optional<int> status = e2e::WaitFor(pid, std::chrono::seconds(20));
  ASSERT_TRUE(status);
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 3) << *status << dir.Read("output.txt");
  EXPECT_EQ(got.rfind("mode text 80x25\ncursor ", 0), 0u) << got;
}

// Standard output sent to a file takes the dump as a stream: what the run
// says after it (here that the picture cannot be written) follows it there.
TEST(OutputFiles, StandardOutputSentToAFileTakesTheDumpAsAStream) {
  TempDir dir;
  dir.Install();
  const pid_t pid =
      e2e::StartDrawstat(dir.path(), {"--display=headless", "--keys=x", "--dump=/dev/stdout", "--png=/dev/full"});
  const std::optional<int> status = e2e::WaitFor(pid, std::chrono::seconds(20));
  ASSERT_TRUE(status);
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 2) << *status;
  const std::string output = dir.Read("output.txt");
  EXPECT_EQ(output.rfind("mode text 80x25\ncursor ", 0), 0u) << output;
  EXPECT_NE(output.find("drawstat: cannot write the picture: /dev/full"), std::string::npos) << output;
}

// A pipe that takes nothing more (its reader is there but reads nothing)
// would hold the run up at its end: it is refused at once.
TEST(OutputFiles, APipeThatTakesNothingIsRefused) {
  TempDir dir;
  dir.Install();
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);  // inherited by the program, which opens it again by its name
  ::fcntl(fds[1], F_SETFL, O_NONBLOCK);
  const std::string block(4096, 'x');
  while (::write(fds[1], block.data(), block.size()) > 0) {
  }
  const pid_t pid =
      e2e::StartDrawstat(dir.path(), {"--display=headless", "--keys=x", "--dump=/dev/fd/" + std::to_string(fds[1])});
  const std::optional<int> status = e2e::WaitFor(pid, std::chrono::seconds(20));
  ::close(fds[0]);
  ::close(fds[1]);
  ASSERT_TRUE(status) << "still running after 20 s";
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 2) << *status;
  EXPECT_NE(dir.Read("output.txt").find("takes no writes now"), std::string::npos) << dir.Read("output.txt");
}

}  // namespace
