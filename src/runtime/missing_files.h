#pragma once
// The plain line about installation files that are missing.

#include <span>
#include <string>
#include <string_view>

#include "pc/program_folder.h"

namespace drawstat {

// When the file that was not found (`detail` names it) is one of `names`:
// all of them that the program's folder lacks, which folder that is, and
// where the installed copy is, or that none was found. Otherwise `detail`.
std::string MissingFilesLine(const std::string& detail,
                             std::span<const std::string_view> names = pc::kInstallationFiles);

}  // namespace drawstat
