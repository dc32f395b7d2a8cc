#include "front/terminal/tty/terminal_query.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "pc/write_all.h"

namespace front {

TerminalReplies QueryTerminal(int in, int out, Questions questions, std::chrono::milliseconds timeout,
                              std::string& input) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point until = Clock::now() + timeout;
  const std::string text = QueryText(questions);
  pc::WriteWait wait;
  wait.until = until;
  if (text.empty() || pc::WriteAll(out, text, wait) != 0) return {};
  ReplyParser parser;
  // However much comes, until the attributes or the time: the parser keeps
  // no more than its bounds, and what is still unread would be keys.
  for (bool done = false; !done;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
    if (left <= 0) break;
    pollfd fd{in, POLLIN, 0};
    const int ready = poll(&fd, 1, int(left));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) break;
    char buffer[512];
    const ssize_t n = read(in, buffer, sizeof buffer);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (n <= 0) break;
    done = parser.Feed(std::string_view(buffer, size_t(n)));
  }
  input += parser.TakeInput();
  return parser.replies();
}

}  // namespace front
