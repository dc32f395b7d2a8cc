/*
 * Asks for a test number in the caller's print region until the reply is accepted or is a bare
 * Enter.
 */
#include <string>

#include "data/test_numbers.h"
#include "pc/pc.h"
#include "screens/test_number_analysis.h"

namespace drawstat {

std::string EnterTestNumber() {
  pc::Console& con = pc::Machine().console();
  for (;;) {
    con.ClearRegion();
    con.PrintLine("Enter six numbers between 1 and 50 seperated by dashes");
    con.Print("or just press Enter to use Winning Numbers List. ");
    const std::string reply = con.ReadLine();
    if (reply.empty()) return {};
    // Empty text here means a refused reply, so the prompt appears again.
    std::string accepted = AcceptTestNumber(reply);
    if (!accepted.empty()) return accepted;
  }
}

}  // namespace drawstat
