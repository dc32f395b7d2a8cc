/*
 * Writes a synthetic list, runs the program over it once to completion and keeps the resulting
 * WINUMS.DTA as the reference. Tests then start runs of their own and poll the folder from
 * outside; the polling never reaps them, so each pid stays the caller's to wait for.
 */
#include "e2e/long_import.h"

#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>
#include <thread>

#include "e2e/drawstat_process.h"

namespace e2e {

const std::string kOldWinums = "\"01/01/90 1 2 3 4 5 6 \"\r\n";

ImportFolder& ImportFolder::Get() {
  static ImportFolder folder;
  return folder;
}

ImportFolder::ImportFolder() {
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

// With WNOHANG, waitid also returns 0 while the child still runs; only si_pid tells the two apart.
bool Ended(pid_t pid) {
  siginfo_t info{};
  return ::waitid(P_PID, id_t(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == pid;
}

namespace {
off_t SizeOf(const std::filesystem::path& path) {
  struct stat st {};
  // -1 is below even a limit of 0, so a file that vanishes before the stat is not taken as
  // reached.
  return ::stat(path.c_str(), &st) == 0 ? st.st_size : -1;
}
}  // namespace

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

}  // namespace e2e
