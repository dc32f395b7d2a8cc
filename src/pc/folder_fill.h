#pragma once
// Making the user's folder and filling it from the installed copy, without
// ever replacing a file of the user's or writing through a link planted in
// the folder.

#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pc {

// Makes `folder` and whichever of its parents are missing, each with mode
// 0700 (less what the umask takes); folders that exist keep their modes.
// Returns whether `folder` itself was made. A failure throws
// std::runtime_error, its words naming the folder and the reason.
bool MakeFolders(const std::filesystem::path& folder);

// Copies into `folder` each of `names` that it holds under no case of the
// name and that `copy` holds as a regular file. Each copy is written under
// a temporary name and then given its own name only where nothing has that
// name, so that a start running at the same time, or a link put there, is
// never written over or through. Returns the names copied; a failure
// throws std::runtime_error.
std::vector<std::string> FillFolder(const std::filesystem::path& folder, const std::filesystem::path& copy,
                                    std::span<const std::string_view> names);

// Whether `folder` holds an entry (of any kind) of that name in any case.
bool Holds(const std::filesystem::path& folder, std::string_view name);

}  // namespace pc
