#pragma once
// The built program on a pseudo-terminal of the test's own, which plays the
// terminal: it sets the window size (in cells and pixels), reads every byte
// the program writes, with the time it came, and may answer queries.

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace e2e {

struct PtyOptions {
  int rows = 25, columns = 80;
  int widthPixels = 800, heightPixels = 500;  // 0: the kernel does not know them
  std::string term = "xterm-256color";
  std::string locale = "C.UTF-8";
  std::vector<std::string> environment;  // NAME=VALUE; TMUX and STY are unset unless named here
  std::vector<std::string> arguments;
  std::string output;  // a file for standard output; empty: the terminal
  std::string errors;  // a file for standard error; empty: the terminal
  // In a process group of its own below a session leader that waits for it,
  // as a shell runs a job: Ctrl-Z then stops it (a session leader's own
  // group has no parent in the session to stop for, and the kernel drops
  // the stop).
  bool job = false;
};

class PtySession {
 public:
  using Clock = std::chrono::steady_clock;
  // Given the output read so far and where the new part starts; returns
  // what the terminal answers (empty: nothing).
  using Answer = std::function<std::string(const std::string& output, size_t fresh)>;

  PtySession(const std::filesystem::path& directory, const PtyOptions& options, Answer answer = {});
  ~PtySession();
  PtySession(const PtySession&) = delete;
  PtySession& operator=(const PtySession&) = delete;

  // Reads until `done(output)` holds (true) or `timeout` passes (false).
  bool WaitFor(const std::function<bool(const std::string&)>& done,
               std::chrono::milliseconds timeout = std::chrono::milliseconds(10000));
  // Reads whatever comes for `period`.
  void ReadFor(std::chrono::milliseconds period);
  void Send(const std::string& bytes) const;
  // The terminal takes a new size, as one that answers a size request does.
  void Resize(int rows, int columns, int widthPixels, int heightPixels) const;
  // Reads until the program has ended (at most `timeout`): its exit status,
  // 128 + the signal that killed it, or nothing while it still runs.
  std::optional<int> WaitForExit(std::chrono::milliseconds timeout = std::chrono::milliseconds(10000));
  const std::string& output() const { return output_; }
  // When the byte at `offset` of the output was read.
  Clock::time_point TimeOf(size_t offset) const;
  pid_t pid() const { return pid_; }
  // The program's process: pid(), or the job's in a group of its own.
  pid_t program() const;

 private:
  bool ReadSome(int timeoutMilliseconds);
  static void RunAsJob();

  pid_t pid_ = -1;
  bool ended_ = false;
  int status_ = 0;
  int master_ = -1;
  Answer answer_;
  std::string output_;
  std::vector<std::pair<size_t, Clock::time_point>> arrivals_;  // offset of each read
};

}  // namespace e2e
