// The outputs named on the command line (--dump, --png, --sound) replace a
// file only once the whole output is written: a run that cannot write all
// of it (a full disk, here a file-size limit) leaves what the file held,
// and no new file behind. A recording does not empty the file at its start.

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <functional>

#include "front/common/output_target.h"
#include "front/common/wav_file.h"
#include "support/temp_dir.h"

namespace {

using testing_support::TempDir;

// Files of this process may not grow past `bytes` while it lives; a write
// past that fails as on a full disk (SIGXFSZ ignored, as a run ignores it).
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &before_);
    const rlimit limit{bytes, before_.rlim_max};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    oldAction_ = std::signal(SIGXFSZ, SIG_IGN);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &before_);
    std::signal(SIGXFSZ, oldAction_);
  }

 private:
  rlimit before_{};
  void (*oldAction_)(int) = nullptr;
};

// How each output is written: empty when all of it went, else why not.
struct OutputCase {
  const char* name;
  std::function<std::string(const std::string& path, size_t bytes)> write;
};

void PrintTo(const OutputCase& c, std::ostream* os) { *os << c.name; }

std::string WholeOutput(const std::string& path, size_t bytes) {  // --dump, --png
  front::OutputTarget target;
  if (std::string why = target.Open(path); !why.empty()) return why;
  return target.Write(std::string(bytes, 'x'));
}

std::string Recording(const std::string& path, size_t bytes) {  // --sound
  front::WavFile wav;
  std::string error;
  if (!wav.Open(path, 8000, error)) return error;
  wav.Append(std::vector<int16_t>(bytes / 2, 100));
  return wav.Close() ? std::string() : wav.error();
}

class OutputReplacementTest : public ::testing::TestWithParam<OutputCase> {
 protected:
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir_.path()))
      names.push_back(entry.path().filename().string());
    return names;
  }
  TempDir dir_;
  std::string path_ = (dir_.path() / "out").string();
};

TEST_P(OutputReplacementTest, AFullDiskLeavesTheOldFileWhole) {
  dir_.Write("out", "what it held");
  std::string why;
  {
    const FileSizeLimit limit(10000);
    why = GetParam().write(path_, 50000);
  }
  EXPECT_NE(why.find("File too large"), std::string::npos) << why;
  EXPECT_EQ(dir_.Read("out"), "what it held");
  EXPECT_EQ(Names(), std::vector<std::string>{"out"});
}

TEST_P(OutputReplacementTest, AWholeOutputReplacesTheFile) {
  dir_.Write("out", "what it held");
  EXPECT_EQ(GetParam().write(path_, 50000), "");
  EXPECT_GE(dir_.Read("out").size(), 50000u);
  EXPECT_EQ(Names(), std::vector<std::string>{"out"});
}

INSTANTIATE_TEST_SUITE_P(Outputs, OutputReplacementTest,
                         ::testing::Values(OutputCase{"DumpOrPicture", WholeOutput}, OutputCase{"Sound", Recording}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(OutputReplacement, ARecordingLeavesTheFileAsItWasUntilItEnds) {
  TempDir dir;
  dir.Write("sound.wav", "what it held");
  front::WavFile wav;
  std::string error;
  ASSERT_TRUE(wav.Open((dir.path() / "sound.wav").string(), 8000, error)) << error;
  ASSERT_TRUE(wav.Append(std::vector<int16_t>(800, 100)));
  EXPECT_EQ(dir.Read("sound.wav"), "what it held");
  ASSERT_TRUE(wav.Close()) << wav.error();
  EXPECT_EQ(dir.Read("sound.wav").size(), 44u + 1600u);
}

// A file reached through a link is replaced where it is; the link stays.
TEST(OutputReplacement, AFileReachedThroughALinkIsReplacedWhereItIs) {
  TempDir dir;
  dir.Write("real", "what it held");
  std::filesystem::create_symlink("real", dir.path() / "link");
  EXPECT_EQ(WholeOutput((dir.path() / "link").string(), 10), "");
  EXPECT_TRUE(std::filesystem::is_symlink(dir.path() / "link"));
  EXPECT_EQ(dir.Read("real"), std::string(10, 'x'));
}

}  // namespace
