// Built into every test program: it runs with HOME in a scratch folder of
// its own and without XDG_DATA_HOME, so that no program a test starts can
// make or fill the folder of the user running the tests.

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {
class ScratchHome {
 public:
  ScratchHome() : owner_(::getpid()) {
    std::error_code ec;
    std::string pattern = (std::filesystem::temp_directory_path(ec) / "drawstat-home-XXXXXX").string();
    if (::mkdtemp(pattern.data())) path_ = pattern;
    // Without a scratch folder, a HOME that cannot be made keeps the real one safe.
    ::setenv("HOME", path_.empty() ? "/nonexistent/drawstat-test-home" : path_.c_str(), 1);
    ::unsetenv("XDG_DATA_HOME");
  }
  ~ScratchHome() {
    std::error_code ec;
    if (!path_.empty() && ::getpid() == owner_) std::filesystem::remove_all(path_, ec);
  }

 private:
  pid_t owner_;
  std::string path_;
};

const ScratchHome scratchHome;
}  // namespace
