#pragma once
// A display in front of a test's X server on which every connection but
// the first reaches the server late: what a client sends on them is handed
// on only after a delay, while the first goes straight through, as on a
// busy server that happens to read one client's requests before another's.

#include <chrono>
#include <string>
#include <thread>

#include "e2e/window/x_session.h"

namespace e2e {

class LateConnections {
 public:
  LateConnections(const XServer& server, std::chrono::milliseconds late);  // started(): whether it accepts clients
  ~LateConnections();
  LateConnections(const LateConnections&) = delete;
  LateConnections& operator=(const LateConnections&) = delete;
  bool started() const { return failure_.empty(); }
  const std::string& failure() const { return failure_; }
  const std::string& display() const { return display_; }

 private:
  void Relay();

  std::string server_, display_, failure_;
  std::chrono::milliseconds late_;
  int listener_ = -1;
  int stop_[2] = {-1, -1};
  std::thread thread_;
};

}  // namespace e2e
