#pragma once
// The report run on the installation files of the program's folder.

#include <iosfwd>
#include <string>
#include <vector>

namespace drawstat::report {

// Carries out the command of `args` (those after the program's name). The
// report reaches `out` only once it is complete; a failure gives one line
// on `err` and nothing on `out`. Returns the exit status: 0, or 2.
int RunReport(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace drawstat::report
