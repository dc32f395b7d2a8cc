#pragma once
// The terminfo database, behind a narrow door: its header defines a macro
// for every capability name.

#include <string>

namespace front::terminfo {

// Loads the entry of $TERM for the terminal on `fd`; false when there is none.
bool Load(int fd);
void Unload();
// Whether an entry of that name is installed here; none is loaded after.
bool Known(const std::string& name);
// A string capability without its padding ($<5>), or "" when absent.
std::string String(const char* name);
bool Flag(const char* name);
int Number(const char* name);  // -1 when absent
// A parameterised string with its parameters filled in.
std::string Parameters(const std::string& capability, int a, int b = 0);

}  // namespace front::terminfo
