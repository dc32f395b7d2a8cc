#include <string>

#include "pc/pc.h"
#include "runtime/checked_table.h"
#include "screens/test_number_analysis.h"

namespace drawstat {

namespace {
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The six numbers of a reply, each followed by a blank, plus one more
// blank; empty when the reply is not six different numbers from 1 to 50.
std::string AcceptedReply(const std::string& reply) {
  Table<std::string, 0, 6> slots;
  int collected = 0;
  for (size_t k = 0; k < reply.size(); ++k) {
    if (!IsDigit(reply[k])) continue;
    const size_t length = k + 1 < reply.size() && IsDigit(reply[k + 1]) ? 2 : 1;
    // Seven slots are enough to tell that a reply has too many numbers.
    if (collected > 6) return {};
    std::string number = reply.substr(k, length);
    k += length - 1;
    const int value = std::stoi(number);
    if (value < 1 || value > 50) return {};
    slots[collected++] = std::move(number);
  }
  if (collected != 6) return {};
  for (int i = 0; i < 6; ++i)
    for (int j = i + 1; j < 6; ++j)
      if (slots[i] == slots[j]) return {};
  std::string result;
  for (int i = 0; i < 6; ++i) result += slots[i] + " ";
  return result + " ";
}
}  // namespace

std::string EnterTestNumber() {
  pc::Console& con = pc::Machine().console();
  for (;;) {
    con.ClearRegion();
    con.PrintLine("Enter six numbers between 1 and 50 seperated by dashes");
    con.Print("or just press Enter to use Winning Numbers List. ");
    const std::string reply = con.ReadLine();
    if (reply.empty()) return {};
    std::string accepted = AcceptedReply(reply);
    if (!accepted.empty()) return accepted;
  }
}

}  // namespace drawstat
