// Replies to the terminal's queries, however they come, are never keys: the
// built program on a pseudo-terminal that plays a terminal answering late,
// slowly, at length or in 8-bit form. The screen stays as it was (nothing
// is redrawn), and a key typed afterwards is a key again.

#include <gtest/gtest.h>

#include <thread>

#include "e2e/pty_session.h"
#include "support/temp_dir.h"

namespace {

using e2e::PtyOptions;
using e2e::PtySession;
using testing_support::TempDir;
using namespace std::chrono_literals;

const std::string kMainMenu = "MAIN MENU", kPrompt = "ENTER YOUR CHOICE";
const std::string kDeviceAttributes = "\x1b[?62;22c";

// Answers the start-up query, once its last part (the device attributes) has come, with `before` and the attributes.
PtySession::Answer AnsweringWith(std::string before) {
  return [before = std::move(before)](const std::string& output, size_t fresh) {
    const size_t query = output.find("\x1b[c", fresh < 2 ? 0 : fresh - 2);
    if (query == std::string::npos || query + 3 <= fresh) return std::string();
    return before + kDeviceAttributes;
  };
}

bool Shows(PtySession& s, const std::string& text, size_t from = 0) {
  return s.WaitFor([&](const std::string& o) { return o.find(text, from) != o.npos; });
}

// One OSC 4 reply of about `bytes` bytes: entry and colour pairs, over and over.
std::string Palette(size_t bytes) {
  std::string out = "\x1b]4";
  for (int entry = 0; out.size() < bytes; entry = (entry + 1) % 16)
    out += ";" + std::to_string(entry) + ";rgb:cdcd/cdcd/0000";
  return out + "\x1b\\";
}

struct Part {
  std::chrono::milliseconds pause;  // before it
  std::string bytes;
};

std::vector<Part> ByteEvery(std::chrono::milliseconds pause, const std::string& bytes) {
  std::vector<Part> parts;
  for (char c : bytes) parts.push_back({pause, std::string(1, c)});
  return parts;
}

TEST(TerminalRepliesPtyTest, RepliesAtTheMainMenuLeaveTheScreenAsItWas) {
  const struct {
    const char* what;
    std::vector<Part> parts;
  } cases[] = {
      {"6,000 bytes of OSC 4", {{0ms, Palette(6000)}}},
      {"device attributes split by 100 ms", {{0ms, "\x1b[?6"}, {100ms, "2;22c"}}},
      {"device attributes split after their ESC (an Esc, which the menu ignores)",
       {{0ms, "\x1b"}, {100ms, "[?62;22c"}}},
      {"device attributes a byte every 30 ms", ByteEvery(30ms, kDeviceAttributes)},
      {"8-bit replies",
       {{0ms,
         "\x9b?62;22c\x9d"
         "4;1;rgb:cdcd/0000/0000\x9c\x90>|XTerm(379)\x9c\x9fGi=31;OK\x9c"}}},
  };
  TempDir dir;
  dir.Install();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PtySession s(dir.path(), PtyOptions{}, AnsweringWith(""));
    ASSERT_TRUE(Shows(s, kPrompt)) << s.output();
    s.ReadFor(200ms);  // the first frame whole
    const size_t before = s.output().size();
    for (const Part& part : c.parts) {
      std::this_thread::sleep_for(part.pause);
      s.Send(part.bytes);
    }
    s.ReadFor(800ms);  // past the reply pause
    EXPECT_EQ(s.output().substr(before), "");
    ASSERT_FALSE(s.WaitForExit(0ms)) << "the program ended";
    s.Send("8");  // a key is a key again: item 8, the order form
    EXPECT_TRUE(Shows(s, "<PgDn>", before)) << s.output().substr(before);
  }
}

TEST(TerminalRepliesPtyTest, AHundredKilobyteReplyAtStartUpLeavesTheLogo) {
  TempDir dir;
  dir.Install();
  dir.Install({"DrawLogo.BMP"});
  PtySession s(dir.path(), PtyOptions{}, AnsweringWith("\x1b]4;1;" + std::string(100'000, 'f') + "\x1b\\"));
  ASSERT_TRUE(Shows(s, "menu")) << s.output();  // the logo's key line
  s.ReadFor(800ms);
  EXPECT_EQ(s.output().find(kMainMenu), std::string::npos) << "the reply was taken for keys";
  s.Send("\r");
  EXPECT_TRUE(Shows(s, kMainMenu));
}

}  // namespace
