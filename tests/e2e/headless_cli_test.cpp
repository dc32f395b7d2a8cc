// The built program, run headless with a key script, as scripts use it.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/case_name.h"
#include "support/headless_pc.h"
#include "support/history_fixture.h"
#include "support/memory_limit.h"
#include "support/wav_analysis.h"

namespace {

using testing_support::TempDir;

// The status is the exit code, or -1 when the shell could not be started or did not exit normally,
// so that it matches no status a test expects.
struct Result {
  int status;
  std::string output;  // standard output and error
};

// Runs a shell command line; its standard error goes with its output.
Result RunCommand(const std::string& command) {
  Result r{-1, {}};
  FILE* p = ::popen(command.c_str(), "r");
  if (!p) return r;
  char buffer[4096];
  // Reads to the end of the output before pclose, so that a command with much to say is not
  // stopped by a full pipe. Appending by count keeps zero bytes.
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, p)) > 0;) r.output.append(buffer, n);
  int status = ::pclose(p);
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

// Runs drawstat in `dir`, with the environment's `settings` (NAME=VALUE ...).
Result RunDrawstat(const TempDir& dir, const std::string& args, const std::string& settings = {}) {
  // No run here may open a window, also where a display is at hand: one
  // that asks for it must fail to open it.
  return RunCommand("cd '" + dir.path().string() + "' && " + settings + " SDL_VIDEODRIVER=none '" DRAWSTAT_BINARY "' " +
                    args + " </dev/null 2>&1");
}

// The installed copy of a program of the build tree.
const std::filesystem::path kBuildCopy = std::filesystem::path(DRAWSTAT_BINARY).parent_path() / "run";

// The dump has two heading lines, then two blocks of 25 rows, each after a line of its own: 2 + 1
// + 25 + 1 + 25 = 54. Text rows therefore start at index 3 and attribute rows at index 29.
TEST(HeadlessRun, EndsWithStatus3WhenTheKeysRunOutAndLeavesTheDump) {
  TempDir dir;
  dir.Install();
  Result r = RunDrawstat(dir, "--display=headless --keys='x{Esc}' --dump=screen.txt");
  EXPECT_EQ(r.status, 3) << r.output;
  std::istringstream dump(dir.Read("screen.txt"));
  std::vector<std::string> lines;
  for (std::string line; std::getline(dump, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 54u);
  EXPECT_EQ(lines[0], "mode text 80x25");
  EXPECT_EQ(lines[1], "cursor 23 60 on 0-7");
  EXPECT_EQ(lines[3 + 6].substr(34, 9), "MAIN MENU");
  std::string brown;
  // An attribute takes two hex digits, so a row of 80 cells is a line of 160 characters.
  for (int i = 0; i < 80; ++i) brown += "6E";
  EXPECT_EQ(lines[29], brown);  // the attributes of row 1
}

// Here the program ends by its own menu before the script is used up, which gives 0 where a script
// that runs out gives 3.
TEST(HeadlessRun, QuitEndsWithStatus0) {
  TempDir dir;
  dir.Install();
  EXPECT_EQ(RunDrawstat(dir, "--display=headless --keys='8{Esc}x'").status, 0);
}

TEST(HeadlessRun, WritesAPicture) {
  TempDir dir;
  dir.Install();
  RunDrawstat(dir, "--display=headless --png=screen.png");
  // A PNG file starts with a byte that is not text; the letters follow it at offset 1.
  EXPECT_EQ(dir.Read("screen.png").substr(1, 3), "PNG");
}

// The arguments go into the shell's command line as they are, so a value with braces carries its
// own quotes. `says` is a part of the expected message and need not be the whole of it.
struct Refusal {
  const char* args;
  const char* says;
};

// Without this, googletest would show a failing case as raw bytes.
void PrintTo(const Refusal& r, std::ostream* os) { *os << r.args; }

class RefusedOptions : public ::testing::TestWithParam<Refusal> {};

// Nothing is installed in the folder, so each of these refusals has to come without the data
// files.
TEST_P(RefusedOptions, ExitWithStatus2AndSayWhy) {
  TempDir dir;
  Result r = RunDrawstat(dir, GetParam().args);
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.output.find(GetParam().says), std::string::npos) << r.output;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedOptions,
    ::testing::Values(Refusal{"--display=headless --keys='{Bogus}'", "unknown key name {Bogus}"},
                      Refusal{"--display=headless --keys='{F99999999999}'", "unknown key name {F99999999999}"},
                      Refusal{"--clock=1e3", "--clock"}, Refusal{"--frobnicate", "unknown option"},
                      Refusal{"--display=window", "window"},
                      Refusal{"--display=headless --sound=/nonexistent-folder/s.wav",
                              "cannot write /nonexistent-folder/s.wav"},
                      Refusal{"--clock=never", "--clock"}, Refusal{"--colours=bright", "unknown colours"},
                      Refusal{"--folder=", "--folder needs the name of a folder"}),
    [](const auto& p) { return testing_support::CaseName(p.param.args); });

#ifdef DRAWSTAT_WINDOW_BUILT
// A display named but not there is not a display never named: the line names
// the one that does not answer. No Wayland socket in the folder that stands
// for the runtime folder, and no X server on that display number. (SDL's
// D-Bus connection, made on the way, is never freed: no leak check here.)
TEST(HeadlessRun, AWindowOnADisplayThatDoesNotAnswerNamesIt) {
  TempDir dir;
  for (const auto& [settings, says] : {
           std::pair<std::string, std::string>{"DISPLAY=:4711", "no display answers (DISPLAY=:4711)"},
           {"-u DISPLAY", "no display found (DISPLAY and WAYLAND_DISPLAY are not set)"},
       }) {
    SCOPED_TRACE(settings);
    Result r = RunCommand("cd '" + dir.path().string() + "' && env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " + settings +
                          " XDG_RUNTIME_DIR='" + dir.path().string() +
                          "' SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 '" DRAWSTAT_BINARY
                          "' --display=window </dev/null 2>&1");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.output.find("drawstat: cannot open a window: " + says + "\n"), std::string::npos) << r.output;
  }
}
#endif

// A folder that cannot be used is no fault of the options' syntax: what is
// said is what to do about the folder, not where the options are listed.
TEST(HeadlessRun, AFolderThatCannotBeUsedIsSaidWithWhatToDoAboutIt) {
  TempDir dir;
  Result r = RunDrawstat(dir, "--display=headless --folder=no-such-folder");
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.output, "drawstat: --folder=no-such-folder: no such folder; make it, or name a folder that exists\n");
}

// What a message quotes reaches the terminal without its controls: a name
// with an escape in it cannot retitle or recolour the terminal.
TEST(HeadlessRun, AMessageQuotesANameWithoutItsControls) {
  TempDir dir;
  Result r = RunDrawstat(dir, "--display=headless \"--folder=$(printf 'no\\033]0;x\\007\\302\\233''2Jsuch')\"");
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.output, "drawstat: --folder=no?]0;x??2Jsuch: no such folder; make it, or name a folder that exists\n");
}

// Two ways to fail are covered: a file that cannot be opened, its folder being absent, and
// /dev/full, which opens but refuses what is written to it. The second is noticed only if the
// result of the writing is checked too.
TEST(HeadlessRun, AnOutputThatCannotBeWrittenIsStatus2AndSaysWhy) {
  TempDir dir;
  dir.Install();
  struct Case {
    const char* option;
    const char* says;
  };
  for (const Case& c : {Case{"--dump", "drawstat: cannot write the screen dump: no-such-folder/screen: "},
                        Case{"--png", "drawstat: cannot write the picture: no-such-folder/screen: "}}) {
    Result r = RunDrawstat(dir, std::string("--display=headless --keys=8 ") + c.option + "=no-such-folder/screen");
    EXPECT_EQ(r.status, 2) << c.option;
    // The system's own reason has to follow the path and end the line.
    EXPECT_NE(r.output.find(std::string(c.says) + "No such file or directory\n"), std::string::npos) << r.output;
  }
  Result full = RunDrawstat(dir, "--display=headless --keys=8 --dump=/dev/full");
  EXPECT_EQ(full.status, 2);
  EXPECT_NE(full.output.find("/dev/full: No space left on device"), std::string::npos) << full.output;
}

// Also when the keys run out while the message waits for its key.
TEST(HeadlessRun, MissingInstallationFilesAreNamedOnStandardError) {
  // With "x" the message gets its key and the run ends with 1; with no keys at all the script is
  // already used up at that message, which gives 3.
  for (const auto& [keys, status] : {std::pair{"x", 1}, std::pair{"", 3}}) {
    SCOPED_TRACE(keys);
    TempDir dir;
    dir.Install();
    std::filesystem::remove(dir.path() / "WINNGNOS.TXT");
    std::filesystem::remove(dir.path() / "Drawstat.asp");
    Result r = RunDrawstat(dir, std::string("--display=headless --keys=") + keys);
    EXPECT_EQ(r.status, status);  // the error trap's end, or the keys' end at its message
    const size_t line = r.output.find("drawstat: the installation files ");
    // Must stop the test here: substr throws when it is given npos as its start.
    ASSERT_NE(line, std::string::npos) << r.output;
    // Cuts out this one line, so that the checks below cannot be met by a name elsewhere in the
    // output.
    const std::string said = r.output.substr(line, r.output.find('\n', line) - line);
    EXPECT_NE(said.find("WINNGNOS.TXT"), std::string::npos) << said;
    EXPECT_NE(said.find("Drawstat.asp"), std::string::npos) << said;
    // PRETEST.TXT is still installed, so only the files really absent may be listed.
    EXPECT_EQ(said.find("PRETEST.TXT"), std::string::npos) << said;
    // The path is compared in its resolved form, since the temporary folder may be reached through
    // a symbolic link.
    EXPECT_NE(said.find("are missing from " + std::filesystem::canonical(dir.path()).string()), std::string::npos)
        << said;
    EXPECT_NE(said.find("; the installed copy in " + kBuildCopy.string() + " holds them: copy them from there"),
              std::string::npos)
        << said;
  }
}

// Started where no installation file is, the program makes the user's
// folder from the installed copy, says so once, and runs there.
TEST(HeadlessRun, AStartElsewhereMakesTheUsersFolderOnceAndRunsThere) {
  // HOME leads into a temporary folder, and XDG_DATA_HOME is emptied so that a value from the
  // tester's environment cannot move the user's folder elsewhere. Both runs need the same
  // settings, as the second must find what the first has made.
  TempDir start, home;
  const std::string settings = "HOME='" + home.path().string() + "' XDG_DATA_HOME=";
  const std::filesystem::path folder = home.path() / ".local" / "share" / "drawstat";
  Result first = RunDrawstat(start, "--display=headless --keys='{Enter}8{Esc}x'", settings);
  EXPECT_EQ(first.status, 0) << first.output;
  // Compares the whole output, so any further line would fail the test as well.
  EXPECT_EQ(first.output,
            "drawstat: made " + folder.string() + " with the installation files from " + kBuildCopy.string() + "\n");
  EXPECT_TRUE(std::filesystem::exists(folder / "WINUMS.DTA"));  // written there, at the start
  // The folder of the start must stay untouched: neither the installed files nor WINUMS.DTA may
  // land in it.
  EXPECT_TRUE(std::filesystem::is_empty(start.path()));
  Result second = RunDrawstat(start, "--display=headless --keys='{Enter}8{Esc}x'", settings);
  EXPECT_EQ(second.status, 0) << second.output;
  // The folder exists by now, so the second start has nothing to announce.
  EXPECT_EQ(second.output, "");
}

// A folder deleted under the shell holds nothing: the start goes to the
// user's folder, and no message names "." for it.
TEST(HeadlessRun, AStartInADeletedFolderRunsInTheUsersFolder) {
  TempDir root;
  const std::filesystem::path gone = root.path() / "gone", home = root.path() / "home";
  std::filesystem::create_directories(gone);
  Result r = RunCommand("cd '" + gone.string() + "' && rmdir '" + gone.string() + "' && HOME='" + home.string() +
                        "' '" DRAWSTAT_BINARY "' --display=headless --keys=x --folder=. 2>&1 </dev/null; HOME='" +
                        home.string() + "' '" DRAWSTAT_BINARY "' --display=headless --keys=x 2>&1 </dev/null");
  EXPECT_EQ(r.status, 3) << r.output;
  EXPECT_NE(r.output.find("drawstat: --folder=.: the folder has been deleted; make it again, or name another\n"),
            std::string::npos)
      << r.output;
  EXPECT_NE(r.output.find("drawstat: made " + (home / ".local" / "share" / "drawstat").string() + " "),
            std::string::npos)
      << r.output;
}

// --folder: the files are read and written there; what the options name
// stays where the program was started.
TEST(HeadlessRun, AFolderOptionKeepsTheFilesThereAndTheOutputsHere) {
  // Only `files` gets the installation, so a run that ignored the option would not find its data
  // in `start`.
  TempDir start, files;
  files.Install();
  Result r = RunDrawstat(
      start, "--display=headless --keys='8{Esc}x' --dump=screen.txt --folder='" + files.path().string() + "'");
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(r.output, "");
  EXPECT_TRUE(files.Exists("WINUMS.DTA"));
  // The relative name of the dump counts from the starting folder, although the data files are
  // used in the other one.
  EXPECT_TRUE(start.Exists("screen.txt"));
  EXPECT_FALSE(start.Exists("WINUMS.DTA"));
}

// The test-number summary beeps; --sound records it.
TEST(HeadlessRun, RecordsTheSummaryBeep) {
  TempDir dir;
  dir.Install();
  // The number typed below shares five numbers with the first record (12, 23, 34, 45 and 50; it
  // has 25 in place of 5) and none with the second.
  history_fixture::WriteHistory(dir, {history_fixture::Record("01/04/95", {5, 12, 23, 34, 45, 50}),
                                      history_fixture::Record("12/31/94", {5, 7, 8, 9, 10, 11})});
  Result r = RunDrawstat(dir, "--display=headless --keys='25-12-23-34-45-50{Enter}a' --sound=beep.wav --dump=s.txt");
  EXPECT_EQ(r.status, 3) << r.output;
  // The script runs out while the summary waits at this line, hence the status 3 above.
  EXPECT_NE(dir.Read("s.txt").find("Press any key to continue."), std::string::npos);
  auto wav = testing_support::ReadWav(dir.Read("beep.wav"));
  ASSERT_TRUE(wav);
  auto sounds = testing_support::Soundings(*wav);
  // Exactly one tone may be in the recording: 800 Hz within 4, a quarter of a second long within a
  // millisecond.
  ASSERT_EQ(sounds.size(), 1u);
  EXPECT_NEAR(sounds[0].hertz, 800, 4);
  EXPECT_NEAR(sounds[0].seconds, 0.25, 0.001);
}

TEST(HeadlessRun, HelpListsTheOptions) {
  TempDir dir;
  Result r = RunDrawstat(dir, "--help");
  EXPECT_EQ(r.status, 0);
  // Looks for the names alone, so the wording of the help can change freely.
  for (const char* option :
       {"--display", "--keys", "--dump", "--png", "--clock", "--printer", "--sound", "--colours", "--folder"})
    EXPECT_NE(r.output.find(option), std::string::npos) << option;
}

// --version names the release and what runs it; the DOS screens keep the
// DOS program's "4.4 for DOS" (the farewell's and the error trap's tests).
TEST(HeadlessRun, VersionSaysWhatRuns) {
  TempDir dir;
  Result r = RunDrawstat(dir, "--version");
  EXPECT_EQ(r.status, 0);
#ifdef DRAWSTAT_WINDOW_BUILT
  EXPECT_EQ(r.output, "drawstat " DRAWSTAT_PROJECT_VERSION " (Linux, terminal/window/headless)\n");
#else
  EXPECT_EQ(r.output, "drawstat " DRAWSTAT_PROJECT_VERSION " (Linux, terminal/headless)\n");
#endif
}

TEST(HeadlessRun, HelpOrVersionThatCannotBeWrittenIsAFailure) {
  TempDir dir;
  for (const char* option : {"--help", "--version"}) {
    SCOPED_TRACE(option);
    // RunDrawstat would join both streams in a pipe. Here standard output has to go to /dev/full
    // and the complaint to a file, which lands in the temporary folder because the shell has
    // changed to it first.
    const std::string command =
        "cd '" + dir.path().string() + "' && '" DRAWSTAT_BINARY "' " + option + " >/dev/full 2>err </dev/null";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 2);
    const std::string err = dir.Read("err");
    // Found at position 0, the text opens the output, so nothing was printed before it.
    EXPECT_EQ(err.rfind("drawstat: cannot write the ", 0), 0u) << err;
    EXPECT_NE(err.find("to standard output: No space left on device\n"), std::string::npos) << err;
  }
}

// A data load that finds too little memory ends on the error trap's message,
// and says so in words.
TEST(HeadlessRun, TooLittleMemoryIsSaidInWords) {
  if (testing_support::kSanitized) GTEST_SKIP() << "a memory limit leaves no room for the sanitizers' shadow memory";
  TempDir dir;
  dir.Install();
  // Takes the place of the installed list, so that loading the data is what needs the memory.
  dir.Write("WINNGNOS.TXT", testing_support::HugeList());
  // The order of the redirections matters: standard error is first joined to the pipe, and only
  // then is standard output dropped. The other way round both would be lost.
  const std::string command = "cd '" + dir.path().string() + "' && " + testing_support::kMemoryLimit +
                              "'" DRAWSTAT_BINARY "' --display=headless --keys=51z </dev/null 2>&1 >/dev/null";
  Result r{-1, {}};
  FILE* p = ::popen(command.c_str(), "r");
  ASSERT_TRUE(p);
  char buffer[4096];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, p)) > 0;) r.output.append(buffer, n);
  const int status = ::pclose(p);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  // Equality also rules out a second message, such as one of the C++ runtime about an uncaught
  // exception.
  EXPECT_EQ(r.output,
            "drawstat: not enough memory for the program; close other programs, or allow it more (ulimit -v)\n");
}

// A fixed clock gives the same quick pick every time: the key line in the
// dump's text, the six numbers among its pixel texts, and the picture.
TEST(HeadlessRun, LogoScreenWithAFixedClock) {
  TempDir dir;
  dir.Install();
  // The bitmap is asked for by name, in addition to what the plain Install brings.
  dir.Install({"DrawLogo.BMP"});
  Result r = RunDrawstat(dir, "--display=headless --clock=43200 --keys=x --dump=logo.txt --png=logo.png");
  EXPECT_EQ(r.status, 3) << r.output;
  std::istringstream dump(dir.Read("logo.txt"));
  std::vector<std::string> lines;
  for (std::string line; std::getline(dump, line);) lines.push_back(line);
  // Two heading lines, 25 rows of text, 25 of colours and six pixel texts, with one line ahead of
  // each block: 61 in all. Text thus starts at index 3, colours at 29 and pixel texts at 55.
  ASSERT_EQ(lines.size(), 2u + 1 + 25 + 1 + 25 + 1 + 6);
  EXPECT_EQ(lines[0], "mode graphics 320x200 text 40x25");
  EXPECT_EQ(lines[3 + 24], " <space> change numbers    <enter> menu ");
  std::string keyColours;
  // A cell takes four hex digits in this mode. The key line colours 39 of the 40 columns and
  // leaves the last at 0000.
  for (int i = 0; i < 39; ++i) keyColours += "0095";
  EXPECT_EQ(lines[29 + 24], keyColours + "0000");
  // The order is that of the dump, from the lower left up to the right: x grows from 10 to 166
  // while y falls from 155 to 85. The numbers themselves are not sorted.
  const char* numbers[] = {"text 10 155 8x8 85 \" 22\"",  "text 46 136 8x8 85 \" 15\"", "text 74 119 8x8 85 \" 12\"",
                           "text 105 104 8x8 85 \" 14\"", "text 136 93 8x8 85 \" 17\"", "text 166 85 8x8 85 \" 33\""};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(lines[size_t(55 + i)], numbers[i]);
  const std::string png = dir.Read("logo.png");
  // The first 24 bytes are the 8 of the signature, the length and type of the first chunk, and its
  // width and height. Each size has four bytes, highest first: 01 40 is 256 + 64 = 320, and c8 is
  // 200. The expected string needs its explicit length because it contains zero bytes.
  ASSERT_GE(png.size(), 24u);
  EXPECT_EQ(png.substr(12, 4), "IHDR");
  EXPECT_EQ(png.substr(16, 8), std::string("\0\0\x01\x40\0\0\0\xc8", 8));  // 320 x 200
}

}  // namespace
