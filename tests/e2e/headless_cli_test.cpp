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
#include "support/wav_analysis.h"

namespace {

using testing_support::TempDir;

struct Result {
  int status;
  std::string output;  // standard output and error
};

Result RunDrawstat(const TempDir& dir, const std::string& args) {
  // No run here may open a window, also where a display is at hand: one
  // that asks for it must fail to open it.
  const std::string command =
      "cd '" + dir.path().string() + "' && SDL_VIDEODRIVER=none '" DRAWSTAT_BINARY "' " + args + " </dev/null 2>&1";
  Result r{-1, {}};
  FILE* p = ::popen(command.c_str(), "r");
  if (!p) return r;
  char buffer[4096];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, p)) > 0;) r.output.append(buffer, n);
  int status = ::pclose(p);
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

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
  for (int i = 0; i < 80; ++i) brown += "6E";
  EXPECT_EQ(lines[29], brown);  // the attributes of row 1
}

TEST(HeadlessRun, QuitEndsWithStatus0) {
  TempDir dir;
  dir.Install();
  EXPECT_EQ(RunDrawstat(dir, "--display=headless --keys='8{Esc}x'").status, 0);
}

TEST(HeadlessRun, WritesAPicture) {
  TempDir dir;
  dir.Install();
  RunDrawstat(dir, "--display=headless --png=screen.png");
  EXPECT_EQ(dir.Read("screen.png").substr(1, 3), "PNG");
}

struct Refusal {
  const char* args;
  const char* says;
};

void PrintTo(const Refusal& r, std::ostream* os) { *os << r.args; }

class RefusedOptions : public ::testing::TestWithParam<Refusal> {};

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
                      Refusal{"--clock=never", "--clock"}, Refusal{"--colours=bright", "unknown colours"}),
    [](const auto& p) { return testing_support::CaseName(p.param.args); });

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
    EXPECT_NE(r.output.find(std::string(c.says) + "No such file or directory\n"), std::string::npos) << r.output;
  }
  Result full = RunDrawstat(dir, "--display=headless --keys=8 --dump=/dev/full");
  EXPECT_EQ(full.status, 2);
  EXPECT_NE(full.output.find("/dev/full: No space left on device"), std::string::npos) << full.output;
}

TEST(HeadlessRun, MissingInstallationFilesAreNamedOnStandardError) {
  TempDir dir;
  dir.Install();
  std::filesystem::remove(dir.path() / "WINNGNOS.TXT");
  std::filesystem::remove(dir.path() / "Drawstat.asp");
  Result r = RunDrawstat(dir, "--display=headless --keys=x");
  EXPECT_EQ(r.status, 1);  // the error trap's end
  const size_t line = r.output.find("drawstat: the installation files ");
  ASSERT_NE(line, std::string::npos) << r.output;
  const std::string said = r.output.substr(line, r.output.find('\n', line) - line);
  EXPECT_NE(said.find("WINNGNOS.TXT"), std::string::npos) << said;
  EXPECT_NE(said.find("Drawstat.asp"), std::string::npos) << said;
  EXPECT_EQ(said.find("PRETEST.TXT"), std::string::npos) << said;
  EXPECT_NE(said.find("are missing from " + std::filesystem::canonical(dir.path()).string()), std::string::npos)
      << said;
  EXPECT_NE(said.find("build/run holds them"), std::string::npos) << said;
}

// The test-number summary beeps; --sound records it.
TEST(HeadlessRun, RecordsTheSummaryBeep) {
  TempDir dir;
  dir.Install();
  history_fixture::WriteHistory(dir, {history_fixture::Record("01/04/95", {5, 12, 23, 34, 45, 50}),
                                      history_fixture::Record("12/31/94", {5, 7, 8, 9, 10, 11})});
  Result r = RunDrawstat(dir, "--display=headless --keys='25-12-23-34-45-50{Enter}a' --sound=beep.wav --dump=s.txt");
  EXPECT_EQ(r.status, 3) << r.output;
  EXPECT_NE(dir.Read("s.txt").find("Press any key to continue."), std::string::npos);
  auto wav = testing_support::ReadWav(dir.Read("beep.wav"));
  ASSERT_TRUE(wav);
  auto sounds = testing_support::Soundings(*wav);
  ASSERT_EQ(sounds.size(), 1u);
  EXPECT_NEAR(sounds[0].hertz, 800, 4);
  EXPECT_NEAR(sounds[0].seconds, 0.25, 0.001);
}

TEST(HeadlessRun, HelpListsTheOptions) {
  TempDir dir;
  Result r = RunDrawstat(dir, "--help");
  EXPECT_EQ(r.status, 0);
  for (const char* option : {"--display", "--keys", "--dump", "--png", "--clock", "--printer", "--sound", "--colours"})
    EXPECT_NE(r.output.find(option), std::string::npos) << option;
}

// A fixed clock gives the same quick pick every time: the key line in the
// dump's text, the six numbers among its pixel texts, and the picture.
TEST(HeadlessRun, LogoScreenWithAFixedClock) {
  TempDir dir;
  dir.Install();
  dir.Install({"DrawLogo.BMP"});
  Result r = RunDrawstat(dir, "--display=headless --clock=43200 --keys=x --dump=logo.txt --png=logo.png");
  EXPECT_EQ(r.status, 3) << r.output;
  std::istringstream dump(dir.Read("logo.txt"));
  std::vector<std::string> lines;
  for (std::string line; std::getline(dump, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 2u + 1 + 25 + 1 + 25 + 1 + 6);
  EXPECT_EQ(lines[0], "mode graphics 320x200 text 40x25");
  EXPECT_EQ(lines[3 + 24], " <space> change numbers    <enter> menu ");
  std::string keyColours;
  for (int i = 0; i < 39; ++i) keyColours += "0095";
  EXPECT_EQ(lines[29 + 24], keyColours + "0000");
  const char* numbers[] = {"text 10 155 8x8 85 \" 22\"",  "text 46 136 8x8 85 \" 15\"", "text 74 119 8x8 85 \" 12\"",
                           "text 105 104 8x8 85 \" 14\"", "text 136 93 8x8 85 \" 17\"", "text 166 85 8x8 85 \" 33\""};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(lines[size_t(55 + i)], numbers[i]);
  const std::string png = dir.Read("logo.png");
  ASSERT_GE(png.size(), 24u);
  EXPECT_EQ(png.substr(12, 4), "IHDR");
  EXPECT_EQ(png.substr(16, 8), std::string("\0\0\x01\x40\0\0\0\xc8", 8));  // 320 x 200
}

}  // namespace
