// The built program on hostile data files: it refuses or reports them in
// order, at once, and the plain line on standard error says which file and
// line are at fault.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <functional>

#include "e2e/drawstat_process.h"
#include "support/temp_dir.h"

namespace {

using testing_support::TempDir;

// One broken file and what the program must say of it. `prepare` changes an installed folder,
// `keys` leads to the place where the file is read, and `says` is the text expected right after
// "drawstat: ". The name also serves as the test's name, so it has only letters and digits.
struct HostileCase {
  const char* name;
  std::function<void(const TempDir&)> prepare;
  const char* keys;
  const char* says;         // on standard error
  bool keepsWinums = true;  // false where the import runs before the fault
};

// Shows a case by its name; the struct holds a std::function, which has no readable form.
void PrintTo(const HostileCase& c, std::ostream* os) { *os << c.name; }

class HostileFiles : public ::testing::TestWithParam<HostileCase> {};

TEST_P(HostileFiles, AreReportedInOrder) {
  const HostileCase& c = GetParam();
  TempDir dir;
  dir.Install();
  // A known content to compare byte for byte after the run.
  const std::string kept = "\"01/01/90 1 2 3 4 5 6 \"\r\n";
  dir.Write("WINUMS.DTA", kept);
  // Comes after the installation and after WINUMS.DTA is written, so a case can replace any of
  // these files.
  c.prepare(dir);
  // The key after the script passes the trap's "Press any key to exit".
  const pid_t pid = e2e::StartDrawstat(
      dir.path(), {"--display=headless", std::string("--keys=") + c.keys + "z", "--dump=screen.txt"});
  // Opening a FIFO that has no writer can block, and /dev/zero never ends. The limit turns such a
  // hang into a failed test, as WaitFor kills the run and returns nothing.
  const std::optional<int> status = e2e::WaitFor(pid, std::chrono::seconds(20));
  ASSERT_TRUE(status) << "still running after 20 s";
  // A crash fails here too: a process that died of a signal has not exited.
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 1) << *status;  // ended by the error trap
  const std::string output = dir.Read("output.txt");
  EXPECT_NE(output.find(std::string("drawstat: ") + c.says), std::string::npos) << output;
  EXPECT_EQ(e2e::TemporaryFiles(dir.path()), std::vector<std::string>());
  if (c.keepsWinums) {
    EXPECT_EQ(dir.Read("WINUMS.DTA"), kept);
  }
}

// The old file has to go first, since a FIFO, a link or a folder cannot be created under a name in
// use.
void Replace(const TempDir& dir, const char* name, const std::function<void(const std::filesystem::path&)>& make) {
  std::filesystem::remove(dir.path() / name);
  make(dir.path() / name);
}

INSTANTIATE_TEST_SUITE_P(
    Files, HostileFiles,
    ::testing::Values(
        HostileCase{"ListIsAFifo",
                    [](const TempDir& d) { Replace(d, "WINNGNOS.TXT", [](auto p) { ::mkfifo(p.c_str(), 0600); }); }, "",
                    "WINNGNOS.TXT is not a regular file"},
        HostileCase{"ListLinksToDevZero",
                    [](const TempDir& d) {
                      Replace(d, "WINNGNOS.TXT", [](auto p) { std::filesystem::create_symlink("/dev/zero", p); });
                    },
                    "", "WINNGNOS.TXT is not a regular file"},
        HostileCase{
            "ListIsAFolder",
            [](const TempDir& d) { Replace(d, "WINNGNOS.TXT", [](auto p) { std::filesystem::create_directory(p); }); },
            "", "WINNGNOS.TXT is not a regular file"},
        HostileCase{"ListInUtf16",
                    [](const TempDir& d) {
                      std::string list = "\xFF\xFE";
                      for (char c : std::string_view("LOTTO\r\n07/15/00 16-35-30-03-46-44\r\n")) (list += c) += '\0';
                      d.Write("WINNGNOS.TXT", list);
                    },
                    "", "WINNGNOS.TXT is saved as UTF-16 text; save it as plain text (ASCII or ANSI) instead"},
        HostileCase{"ListWithoutDrawings", [](const TempDir& d) { d.Write("WINNGNOS.TXT", "LOTTO\r\n\r\n----\r\n"); },
                    "", "WINNGNOS.TXT lists no drawing"},
        HostileCase{
            "LongLine",
            [](const TempDir& d) { d.Write("WINNGNOS.TXT", "LOTTO\r\n07/15/00 " + std::string(200000, '1') + "\r\n"); },
            "", "WINNGNOS.TXT, line 2: a line longer than 32767 characters"},
        HostileCase{"DrawingOfSevenNumbers",
                    [](const TempDir& d) { d.Write("WINNGNOS.TXT", "LOTTO\r\n07/15/00  1-2-3-4-5-6-1\r\n"); },
                    "21-2-3-4-5-6{Enter}", "WINUMS.DTA, line 1: the drawing of 07/15/00 has more than six numbers",
                    false},
        HostileCase{
            "PreTestsCutAfterADate",
            [](const TempDir& d) { d.Write("PRETEST.TXT", "SATURDAY, JULY 15, 2000\r\nDRAWING MACHINE 1\r\nJULY 12"); },
            "51", "PRETEST.TXT, line 3: the file ends after a date, before its year", false},
        HostileCase{"PreTestsWithoutABlock", [](const TempDir& d) { d.Write("PRETEST.TXT", "garbage\r\n"); }, "51",
                    "PRETEST.TXT holds no block of pre-test drawings", false},
        HostileCase{"PreTestOfSevenNumbers",
                    [](const TempDir& d) {
                      d.Write("PRETEST.TXT", "JULY 15, 2000\r\nBALL SET: A\r\n\r\nFIRST PRE-TEST: 1-2-3-4-5-6-7\r\n");
                    },
                    "51", "PRETEST.TXT, line 4: a pre-test of more than six numbers", false}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
