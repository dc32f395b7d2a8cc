// A browser tab starts no programs: the print spooler (`lp`) cannot be had,
// and the page always names a printer file of its own (see page.js), so a
// job that would go to the spooler is refused as a printer that is off.

#include <spawn.h>

#include <cerrno>

extern "C" int posix_spawnp(pid_t*, const char*, const posix_spawn_file_actions_t*, const posix_spawnattr_t*,
                            char* const[], char* const[]) {
  return ENOSYS;
}
