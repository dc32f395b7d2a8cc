// The program maps only the libraries of what it shows: SDL, and with it the
// audio, X and Wayland libraries, come with the window alone; terminfo with
// the terminal; libsixel and libpng with pictures. Looked at in what the
// program is linked with (ldd) and in what a running program has mapped
// (/proc/PID/maps): headless while it imports (none of them), in the
// terminal at its menu, and in a window, where SDL must be there.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>

#include "e2e/drawstat_process.h"
#include "e2e/long_import.h"
#include "e2e/pty_session.h"
#include "support/temp_dir.h"

namespace {

using namespace std::chrono_literals;
using testing_support::TempDir;

// Libraries of a window's display and sound, by the start of their names.
const std::vector<std::string> kWindowLibraries = {"libSDL2",    "libX11",     "libxcb",   "libwayland",
                                                   "libdecor",   "libasound",  "libpulse", "libdbus",
                                                   "libsndfile", "libsystemd", "libGL",    "libEGL"};
// Opened by the runs that use them: the terminal's, the terminal's sixel
// pictures, the PNG pictures.
const std::vector<std::string> kOnDemandLibraries = {"libtinfo", "libncurses", "libsixel", "libpng", "libz."};

// The libraries of `wanted` named in `listing` (of ldd or /proc/PID/maps).
std::string NamedIn(const std::string& listing, const std::vector<std::string>& wanted) {
  std::string found;
  std::istringstream lines(listing);
  for (std::string line; std::getline(lines, line);) {
    const size_t slash = line.rfind('/');
    const size_t start = slash == std::string::npos ? line.find_first_not_of(" \t") : slash + 1;
    if (start == std::string::npos) continue;
    const std::string name = line.substr(start);
    for (const std::string& library : wanted)
      if (name.rfind(library, 0) == 0 && found.find(name) == std::string::npos) found += name + " ";
  }
  return found;
}

std::string Output(const std::string& command) {
  std::string out;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return out;
  char buffer[4096];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
  ::pclose(pipe);
  return out;
}

std::string MapsOf(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/maps");
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(LoadedLibraries, TheProgramIsLinkedWithNoWindowLibrary) {
  const std::string listing = Output("ldd '" DRAWSTAT_BINARY "' 2>&1");
  ASSERT_NE(listing.find("libc.so"), std::string::npos) << listing;
  EXPECT_EQ(NamedIn(listing, kWindowLibraries), "") << listing;
  EXPECT_EQ(NamedIn(listing, kOnDemandLibraries), "") << listing;
}

TEST(LoadedLibraries, AHeadlessRunMapsNone) {
  const TempDir& dir = e2e::ImportFolder::Get().dir();
  dir.Write("WINUMS.DTA", e2e::kOldWinums);
  const pid_t pid = e2e::StartDrawstat(dir.path(), {"--display=headless", "--keys=x"});
  e2e::AwaitTemporaryFile(dir.path(), pid, 0);
  ::kill(pid, SIGSTOP);  // held at its import, whatever the speed of the machine
  const std::string maps = MapsOf(pid);
  // Ended in order, so that the shared folder keeps no half-written file.
  ::kill(pid, SIGTERM);
  ::kill(pid, SIGCONT);
  ::waitpid(pid, nullptr, 0);
  EXPECT_EQ(e2e::TemporaryFiles(dir.path()), std::vector<std::string>{});
  ASSERT_NE(maps.find("libc.so"), std::string::npos) << "the run ended before its maps were read";
  EXPECT_EQ(NamedIn(maps, kWindowLibraries), "");
  EXPECT_EQ(NamedIn(maps, kOnDemandLibraries), "");
}

TEST(LoadedLibraries, ATerminalRunMapsNone) {
  TempDir dir;
  dir.Install();
  e2e::PtySession session(dir.path(), {});
  ASSERT_TRUE(session.WaitFor([](const std::string& o) { return o.find("MAIN MENU") != o.npos; })) << session.output();
  const std::string maps = MapsOf(session.program());
  ASSERT_NE(maps.find("libc.so"), std::string::npos);
  EXPECT_NE(maps.find("libtinfo"), std::string::npos) << "the terminal's own library is mapped";
  EXPECT_EQ(NamedIn(maps, kWindowLibraries), "");
}

#ifdef DRAWSTAT_WINDOW_BUILT
TEST(LoadedLibraries, AWindowMapsSdl) {
  TempDir dir;
  dir.Install();
  e2e::ProcessOptions options;
  options.environment = {{"SDL_VIDEODRIVER", "offscreen"}, {"SDL_AUDIODRIVER", "dummy"}};
  const pid_t pid = e2e::StartDrawstat(dir.path(), {"--display=window"}, options);
  std::string maps;
  for (const auto until = std::chrono::steady_clock::now() + 20s; std::chrono::steady_clock::now() < until;) {
    maps = MapsOf(pid);
    if (maps.find("libSDL2") != std::string::npos) break;
    std::this_thread::sleep_for(10ms);
  }
  ::kill(pid, SIGKILL);
  ::waitpid(pid, nullptr, 0);
  EXPECT_NE(NamedIn(maps, kWindowLibraries).find("libSDL2"), std::string::npos) << maps;
}
#endif

}  // namespace
