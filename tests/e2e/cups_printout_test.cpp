// A real printout through the system print spooler: a print scheduler of
// the test's own (its configuration, spool and socket in a temporary folder,
// nothing of the machine's own printing touched) with one raw queue whose
// device keeps what it receives in a file; the built program prints the help
// document through `lp`, and the file is compared with the document.

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "support/headless_pc.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using testing_support::TempDir;
using namespace std::chrono_literals;

constexpr char kCupsd[] = "/usr/sbin/cupsd";
constexpr char kServerBin[] = "/usr/lib/cups";  // where the scheduler's helpers live

std::string Quote(const std::string& text) {
  std::string out = "'";
  for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

// The command for a CUPS program: from PATH, else from /usr/sbin, where the
// administration programs live; empty when it is not installed.
std::string Tool(const std::string& program) {
  if (std::system(("command -v " + program + " >/dev/null 2>&1").c_str()) == 0) return program;
  const fs::path admin = fs::path("/usr/sbin") / program;
  return fs::exists(admin) ? admin.string() : std::string();
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The scheduler of one test. Start() says why it could not start.
class PrivateCups {
 public:
  explicit PrivateCups(const fs::path& root) : root_(root) {}
  ~PrivateCups() {
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      int status = 0;
      ::waitpid(pid_, &status, 0);
    }
  }
  std::string socket() const { return (root_ / "cups.sock").string(); }
  fs::path output() const { return root_ / "out" / "printout.prn"; }
  // The environment that sends `lp` to this scheduler's queue.
  std::string Env() const { return "CUPS_SERVER=" + Quote(socket()) + " LPDEST=drawstat "; }
  std::string Log() const { return ReadFile(root_ / "log" / "error_log"); }

  bool Start(std::string& why) {
    for (const char* program : {"lp", "lpadmin", "lpstat", "cupsreject"})
      if (Tool(program).empty()) return why = std::string(program) + " is not installed (cups-client)", false;
    if (!fs::exists(kCupsd)) return why = std::string(kCupsd) + " is not installed (cups-daemon)", false;
    if (!fs::exists(fs::path(kServerBin) / "daemon" / "cups-exec"))
      return why = std::string(kServerBin) + "/daemon/cups-exec is missing", false;
    for (const char* sub : {"spool", "tmp", "cache", "state", "log", "out", "bin/backend"})
      fs::create_directories(root_ / sub);
    // The device writes as the user the scheduler gives it, maybe not ours.
    fs::permissions(root_ / "out", fs::perms::all);
    fs::create_directory_symlink(fs::path(kServerBin) / "daemon", root_ / "bin" / "daemon");
    const group* g = ::getgrgid(::getgid());
    const std::string r = root_.string();
    std::ofstream(root_ / "cups-files.conf") << "ServerRoot " << r << "\nRequestRoot " << r << "/spool\n"
                                             << "TempDir " << r << "/tmp\nCacheDir " << r << "/cache\n"
                                             << "StateDir " << r << "/state\nServerBin " << r << "/bin\n"
                                             << "ErrorLog " << r << "/log/error_log\nAccessLog " << r
                                             << "/log/access_log\nPageLog " << r << "/log/page_log\n"
                                             << "SystemGroup " << (g ? g->gr_name : "root") << "\n";
    std::ofstream(root_ / "cupsd.conf") << "Listen " << socket() << "\nLogLevel warn\nWebInterface No\n"
                                        << "Browsing No\nDefaultAuthType None\n"
                                        << "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                                        << "<Policy default>\n  <Limit All>\n    Order deny,allow\n"
                                        << "  </Limit>\n</Policy>\n";
    // A raw queue's device: capture:PATH adds the job to the file PATH.
    const fs::path backend = root_ / "bin" / "backend" / "capture";
    std::ofstream(backend) << "#!/bin/sh\n"
                              "[ $# -eq 0 ] && { echo 'file capture \"Unknown\" \"Capture to a file\"'; exit 0; }\n"
                              "out=${DEVICE_URI#capture:}\n"
                              "if [ $# -ge 6 ]; then cat \"$6\" >> \"$out\"; else cat >> \"$out\"; fi\n";
    ::chmod(backend.c_str(), 0700);

    const std::string conf = (root_ / "cupsd.conf").string(), files = (root_ / "cups-files.conf").string();
    const char* argv[] = {kCupsd, "-f", "-c", conf.c_str(), "-s", files.c_str(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    const std::string console = (root_ / "log" / "console").string();
    posix_spawn_file_actions_addopen(&actions, 1, console.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    const int rc = posix_spawn(&pid_, kCupsd, &actions, nullptr, const_cast<char**>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return why = "cupsd could not be started", false;

    const std::string env = "CUPS_SERVER=" + Quote(socket()) + " ";
    bool running = false;
    for (auto until = std::chrono::steady_clock::now() + 15s; !running && std::chrono::steady_clock::now() < until;) {
      running = std::system((env + Tool("lpstat") + " -r >/dev/null 2>&1").c_str()) == 0;
      int status = 0;
      if (!running && ::waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = -1;
        return why = "cupsd ended at once: " + ReadFile(console) + Log(), false;
      }
      if (!running) std::this_thread::sleep_for(50ms);
    }
    if (!running) return why = "the scheduler did not answer: " + Log(), false;
    const std::string queue = env + Tool("lpadmin") + " -p drawstat -E -v capture:" + Quote(output().string()) + " >" +
                              Quote(r + "/log/lpadmin") + " 2>&1";
    if (std::system(queue.c_str()) != 0)
      return why = "lpadmin refused the queue: " + ReadFile(r + "/log/lpadmin"), false;
    return true;
  }

 private:
  fs::path root_;
  pid_t pid_ = -1;
};

std::string Crlf(const std::string& dosText) {
  // The document's lines as the printer gets them: each ended by CR LF.
  std::string out, line;
  std::istringstream in(dosText);
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    out += line + "\r\n";
  }
  return out;
}

TEST(CupsPrintout, TheHelpDocumentPrintsThroughTheSpooler) {
  TempDir cupsRoot, run;
  PrivateCups cups(cupsRoot.path());
  std::string why;
  if (!cups.Start(why)) GTEST_SKIP() << "no print scheduler for this test: " << why;

  run.Install();
  const std::string command = "cd " + Quote(run.path().string()) + " && " + cups.Env() + Quote(DRAWSTAT_BINARY) +
                              " --display=headless --keys='{Enter}34p{Enter}' </dev/null >out 2>&1";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 3) << run.Read("out");  // back on the main menu when the keys ran out

  const std::string expected = Crlf(run.Read("Drawstat.hlp"));
  ASSERT_GT(expected.size(), 100u);
  std::string printed;
  for (auto until = std::chrono::steady_clock::now() + 30s; std::chrono::steady_clock::now() < until;) {
    printed = ReadFile(cups.output());
    if (printed.size() >= expected.size()) break;
    std::this_thread::sleep_for(100ms);
  }
  EXPECT_EQ(printed, expected) << cups.Log();
}

TEST(CupsPrintout, AStoppedQueueRefusesTheJobAndThePrinterIsOff) {
  TempDir cupsRoot, run;
  PrivateCups cups(cupsRoot.path());
  std::string why;
  if (!cups.Start(why)) GTEST_SKIP() << "no print scheduler for this test: " << why;
  const std::string reject = "CUPS_SERVER=" + Quote(cups.socket()) + " " + Tool("cupsreject") + " drawstat";
  ASSERT_EQ(std::system((reject + " >/dev/null 2>&1").c_str()), 0);

  run.Install();
  const std::string command = "cd " + Quote(run.path().string()) + " && " + cups.Env() + Quote(DRAWSTAT_BINARY) +
                              " --display=headless --dump=screen.txt --keys='{Enter}34p{Enter}' </dev/null >out 2>&1";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 3);  // the printer message waits for a key
  // The screen's rows joined: the message wraps where the prompt left the cursor.
  std::istringstream dump(run.Read("screen.txt"));
  std::string line, rows;
  for (int i = 0; std::getline(dump, line) && i < 28; ++i)
    if (i >= 3) rows += line;
  EXPECT_NE(rows.find("Turn the printer on and press any key to continue."), std::string::npos)
      << run.Read("screen.txt");
}

}  // namespace
