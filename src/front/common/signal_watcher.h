#pragma once
// For a front end whose wait cannot watch signals::WakeFd (SDL's wait for
// events): a thread of its own watches it and calls `wake` whenever a signal
// comes, so that the wait returns and the front end calls signals::Notice.

#include <functional>
#include <thread>

namespace front {

class SignalWatcher {
 public:
  // `wake` runs on the watcher's thread.
  explicit SignalWatcher(std::function<void()> wake);
  ~SignalWatcher();
  SignalWatcher(const SignalWatcher&) = delete;
  SignalWatcher& operator=(const SignalWatcher&) = delete;

 private:
  void Watch();

  std::function<void()> wake_;
  int stop_[2] = {-1, -1};
  std::thread thread_;
};

}  // namespace front
