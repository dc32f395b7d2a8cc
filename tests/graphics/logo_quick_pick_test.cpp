#include "graphics/logo_quick_pick.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>

#include "front/common/screen_dump.h"
#include "front/common/vga_colour.h"
#include "graphics/mode13_screen.h"
#include "lowlevel/screen_buffers.h"
#include "pc/errors.h"
#include "runtime/program_start.h"
#include "runtime/random.h"
#include "support/headless_pc.h"

namespace {

using namespace drawstat;
using testing_support::HeadlessPc;
using testing_support::RunWithKeys;
using testing_support::TempDir;

constexpr int kPlaces[6][2] = {{13, 155}, {49, 136}, {77, 119}, {108, 104}, {139, 93}, {169, 85}};
constexpr const char* kKeyLine = " <space> change numbers    <enter> menu";

// The installed picture, read on its own terms: palette and pixels (y from the top).
struct Picture {
  std::string bytes;
  Picture() {
    std::ifstream in(std::string(DRAWSTAT_SOURCE_DIR) + "/data/DrawLogo.BMP", std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  uint8_t Pixel(int x, int y) const { return uint8_t(bytes[size_t(1078 + (199 - y) * 320 + x)]); }
  // blue, green, red of a palette entry (k = 0, 1, 2)
  uint8_t Palette(int entry, int k) const { return uint8_t(bytes[size_t(54 + entry * 4 + k)]); }
};

// The numbers a set draws from the generator as it stands: each the whole
// part of Rnd * 51, drawn again when 0 or already in the set.
std::vector<int> NextSet() {
  std::vector<int> set;
  while (set.size() < 6) {
    const int n = int(Rnd() * 51.0f);
    if (n >= 1 && n <= 50 && std::find(set.begin(), set.end(), n) == set.end()) set.push_back(n);
  }
  return set;
}

std::vector<int> ShownNumbers(const pc::Video& video) {
  std::vector<int> numbers;
  for (const pc::PixelText& t : video.pixelTexts()) numbers.push_back(std::stoi(t.text));
  return numbers;
}

class LogoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetProgramState();
    dir_.Install({"DrawLogo.BMP"});
    Randomize(4711);
  }
  TempDir dir_;
  Picture picture_;
};

TEST_F(LogoTest, ThePictureKeepsItsColoursForTheScreen) {
  ASSERT_EQ(picture_.bytes.size(), 1078u + 64000u);
  EXPECT_EQ(picture_.bytes.substr(0, 2), "BM");
  for (int y = 192; y < 200; ++y)
    for (int x = 0; x < 320; ++x) ASSERT_EQ(picture_.Pixel(x, y), 149) << x << "," << y;
  for (auto [px, py] : kPlaces)  // a new set's blanking box lies on the ball's face
    for (int y = py - 1; y <= py + 7; ++y)
      for (int x = px + 5; x <= px + 19; ++x) ASSERT_EQ(picture_.Pixel(x, y), 255) << x << "," << y;
  // The numbers' ink stands out from the face; the key text from its band.
  auto light = [&](int e) { return picture_.Palette(e, 0) + picture_.Palette(e, 1) * 2 + picture_.Palette(e, 2); };
  EXPECT_GT(light(255) - light(133), 600);
  EXPECT_GT(light(149) - light(0), 500);
}

TEST_F(LogoTest, ShowsThePictureTheKeyLineAndSixNumbersInDrawOrder) {
  HeadlessPc m(dir_.path());
  EXPECT_EQ(RunWithKeys(m, "x", LogoQuickPick), pc::ProgramEnd::kKeysRanOut);  // waits after the set
  pc::Video& v = m.video();
  ASSERT_EQ(v.mode(), pc::VideoMode::kVga320);
  for (int col = 1; col <= 39; ++col)
    EXPECT_EQ(v.RecordAt(25, col), (pc::TextRecord{uint8_t(kKeyLine[col - 1]), 0, 149, true})) << col;
  EXPECT_FALSE(v.RecordAt(25, 40).written);

  Randomize(4711);
  const std::vector<int> expected = NextSet();
  EXPECT_EQ(ShownNumbers(v), expected);
  ASSERT_EQ(v.pixelTexts().size(), 6u);
  for (size_t i = 0; i < 6; ++i) {
    const pc::PixelText& t = v.pixelTexts()[i];
    EXPECT_EQ(t.text, " " + std::to_string(expected[i]));
    EXPECT_EQ(t.x, kPlaces[i][0] - (expected[i] >= 10 ? 3 : 0)) << t.text;  // two digits 3 further left
    EXPECT_EQ(t.y, kPlaces[i][1]);
    EXPECT_EQ(t.colour, 133);
    // The digits' set bits in 133, everything else as the picture has it.
    for (int r = 0; r < 8; ++r) {
      for (int k = 0; k < 16; ++k) {
        const int x = t.x + 8 + k, y = t.y + r;
        const size_t digit = size_t(k / 8) + 1;
        const bool ink = digit < t.text.size() && (FontRow(uint8_t(t.text[digit]), r) & (0x80 >> (k % 8)));
        EXPECT_EQ(v.PixelAt(x, y), ink ? 133 : picture_.Pixel(x, y)) << t.text << " at " << x << "," << y;
      }
    }
  }
}

// The screen as --png shows it: every pixel through the colour registers
// that the picture's palette loaded, 6 bits each.
TEST_F(LogoTest, ThePictureOfTheScreenIsPixelExact) {
  HeadlessPc m(dir_.path());
  RunWithKeys(m, "x", LogoQuickPick);
  const front::Picture shot = front::RenderPicture(m.video());
  ASSERT_EQ(shot.width, 320);
  ASSERT_EQ(shot.height, 200);
  int wrong = 0;
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 320; ++x) {
      const uint8_t index = m.video().PixelAt(x, y);
      const bool drawn = index == 133 || (y >= 192 && x < 312);  // numbers and key line
      if (!drawn) wrong += index != picture_.Pixel(x, y);
      for (int k = 0; k < 3; ++k) {
        const int six = picture_.Palette(index, 2 - k) / 4;
        wrong += shot.rgb[size_t(y * 320 + x) * 3 + size_t(k)] != front::EightBit(six);
      }
    }
  }
  EXPECT_EQ(wrong, 0);
}

// A host that answers each wait for a key with the next move, noting what
// the screen shows then.
class SetsHost : public pc::NullHost {
 public:
  explicit SetsHost(int sets) : sets_(sets) {}
  void GatherKeys(pc::Keyboard& keyboard, bool block) override {
    if (!block) return;
    seen.push_back(ShownNumbers(pc::Machine().video()));
    keyboard.Push(int(seen.size()) < sets_ ? pc::keys::kSpace : pc::keys::kEsc);
  }
  std::vector<std::vector<int>> seen;

 private:
  int sets_;
};

TEST_F(LogoTest, SpaceBlanksTheBallsAndDrawsNewSixEachTime) {
  SetsHost host(300);
  pc::PcOptions options;
  options.directory = dir_.path();
  pc::Pc machine(host, options);
  pc::MachineScope scope(machine);
  int16_t reserved = 0;
  ScreenBufferInit(25, 80, reserved);
  LogoQuickPick();
  ASSERT_EQ(host.seen.size(), 300u);
  std::set<int> all;
  Randomize(4711);
  for (const std::vector<int>& set : host.seen) {
    EXPECT_EQ(set, NextSet());  // only the new set's six are on the balls
    all.insert(set.begin(), set.end());
  }
  EXPECT_EQ(all.size(), 50u);
  EXPECT_EQ(*all.begin(), 1);
  EXPECT_EQ(*all.rbegin(), 50);
  EXPECT_EQ(machine.video().mode(), pc::VideoMode::kText80);
  EXPECT_FALSE(ScreenBuffersReserved());
}

// After a new set the picture is whole again but for the new numbers:
// blanking left nothing of the old ones.
TEST_F(LogoTest, BlankingLeavesCleanBalls) {
  HeadlessPc m(dir_.path());
  EXPECT_EQ(RunWithKeys(m, "x y", LogoQuickPick), pc::ProgramEnd::kKeysRanOut);
  Randomize(4711);
  const std::vector<int> first = NextSet(), second = NextSet();
  ASSERT_EQ(ShownNumbers(m.video()), second);
  ASSERT_NE(first, second);
  int wrong = 0;
  for (int y = 0; y < 192; ++y)
    for (int x = 0; x < 320; ++x)
      if (m.video().PixelAt(x, y) != 133) wrong += m.video().PixelAt(x, y) != picture_.Pixel(x, y);
  EXPECT_EQ(wrong, 0);
  size_t ink = 0;
  for (int y = 0; y < 192; ++y)
    for (int x = 0; x < 320; ++x) ink += m.video().PixelAt(x, y) == 133;
  size_t bits = 0;
  for (int n : second)
    for (char c : std::to_string(n))
      for (int r = 0; r < 8; ++r) bits += size_t(__builtin_popcount(FontRow(uint8_t(c), r)));
  EXPECT_EQ(ink, bits);
}

// Keys typed while a set is being drawn do not count; the first key after
// it does.
class TypingHost : public pc::NullHost {
 public:
  void Idle(pc::Keyboard& keyboard) override {
    const size_t drawn = pc::Machine().video().pixelTexts().size();
    if (!typed && drawn >= 1 && drawn < 6) {
      keyboard.Push(pc::keys::kEnter);
      typed = true;
    }
  }
  bool typed = false;
};

TEST_F(LogoTest, KeysTypedWhileTheSetIsDrawnAreDiscarded) {
  TypingHost host;
  pc::PcOptions options;
  options.directory = dir_.path();
  pc::Pc machine(host, options);
  pc::MachineScope scope(machine);
  machine.keyboard().SetScript({pc::Key::Char('x'), pc::keys::kEsc});
  LogoQuickPick();
  EXPECT_TRUE(host.typed);
  EXPECT_FALSE(machine.keyboard().scriptLeft());  // the Esc ended it, not the Enter
}

TEST_F(LogoTest, EnterOrEscLeaveAtTheStartOfASetOrAtTheWait) {
  const struct {
    const char* keys;
    int sets;  // drawn before leaving
  } cases[] = {
      {"{Enter}", 0},
      {"{Esc}", 0},
      {"x{Enter}", 1},
      {"x{Esc}", 1},
      {"xab {Esc}", 1},
      {"x b{Enter}", 2},
      {"{F1}{F1}{Enter}", 1},  // F1 is an ordinary key here (the help key is
                               // not armed)
      {"x{Up}{Enter}", 1},     // extended keys are ignored
  };
  for (const auto& c : cases) {
    ResetProgramState();
    HeadlessPc m(dir_.path());
    Randomize(4711);
    int16_t reserved = 0;
    ScreenBufferInit(25, 80, reserved);
    m.pc().console().SetCursor(true, 0, 7);
    EXPECT_EQ(RunWithKeys(m, c.keys, LogoQuickPick), -1) << c.keys;  // returned
    EXPECT_FALSE(m.pc().keyboard().scriptLeft()) << c.keys;
    EXPECT_EQ(m.video().mode(), pc::VideoMode::kText80) << c.keys;
    EXPECT_FALSE(ScreenBuffersReserved()) << c.keys;
    EXPECT_EQ(m.video().cursor().start, 6) << c.keys;
    const float next = Rnd();
    Randomize(4711);
    for (int i = 0; i < c.sets; ++i) NextSet();
    EXPECT_EQ(next, Rnd()) << c.keys << ": the sets drawn";
  }
}

TEST_F(LogoTest, AMissingOrRefusedPictureGoesStraightOnInTextMode) {
  for (const char* content : {static_cast<const char*>(nullptr), "BM not a picture"}) {
    TempDir dir;
    if (content) dir.Write("DrawLogo.BMP", content);
    ResetProgramState();
    HeadlessPc m(dir.path());
    int16_t reserved = 0;
    ScreenBufferInit(25, 80, reserved);
    EXPECT_EQ(RunWithKeys(m, "x", LogoQuickPick), -1);
    EXPECT_TRUE(m.pc().keyboard().scriptLeft());  // no key was read
    EXPECT_EQ(m.video().mode(), pc::VideoMode::kText80);
    EXPECT_FALSE(ScreenBuffersReserved());
  }
}

}  // namespace
