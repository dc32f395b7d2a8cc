// drawstat-report: the figures of Drawstat as tables, CSV or JSON, each
// beside what chance alone predicts.

#include <iostream>
#include <string>
#include <vector>

#include "report/app/run_report.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  return drawstat::report::RunReport(args, std::cout, std::cerr);
}
