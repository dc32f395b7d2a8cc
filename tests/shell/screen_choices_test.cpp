// Where each screen of the program says its choices are: the cell of a
// label stands for the key it names, and a press there types that key.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "support/program_run.h"

namespace {

using testing_support::HeadlessPc;
using testing_support::RunProgramOn;
using testing_support::TempDir;
namespace keys = pc::keys;

struct ProgramAt {
  explicit ProgramAt(const std::string& script, bool logo = false) {
    dir.Install();
    if (logo) dir.Install({"DrawLogo.BMP"});
    m.Type(script);
    RunProgramOn(m);
  }
  std::optional<pc::Key> KeyAt(int row, int col) { return m.video().notes().KeyAt(row, col); }
  TempDir dir;
  HeadlessPc m{dir.path()};
};

TEST(ScreenChoicesTest, EachLabelStandsForTheKeyItNames) {
  const struct {
    const char* screen;
    const char* keys;
    int row, col;
    std::optional<pc::Key> key;
  } cases[] = {
      {"main menu", "", 11, 5, pc::Key::Char('1')},
      {"main menu", "", 17, 40, std::nullopt},  // past the end of item 7
      {"main menu", "", 18, 10, pc::Key::Char('8')},
      {"main menu", "", 20, 21, keys::kF1},
      {"main menu", "", 23, 35, std::nullopt},  // the prompt itself
      {"main menu", "", 4, 20, std::nullopt},
      {"analysis menu", "5", 19, 10, pc::Key::Char('9')},
      {"ball sets", "57", 21, 12, keys::kEsc},
      {"frequency chart", "51", 5, 5, keys::kEnter},
      {"grid", "1", 25, 7, keys::kDown},
      {"grid", "1", 25, 12, keys::kUp},
      {"grid", "1", 25, 66, keys::kEsc},
      {"grid", "1", 25, 18, std::nullopt},  // <Arrows>: two keys
      {"grid", "1", 10, 10, std::nullopt},
      {"overdue numbers", "7", 12, 20, keys::kEnter},
      {"file choice", "3", 11, 26, pc::Key::Char('1')},
      {"file choice", "3", 15, 60, pc::Key::Char('5')},
      {"file choice", "3", 19, 34, keys::kEsc},
      {"file choice", "3", 3, 3, std::nullopt},
      {"viewer", "31", 25, 7, keys::kPgDn},
      {"viewer", "31", 25, 14, keys::kPgUp},
      {"viewer", "31", 25, 45, pc::Key::Char('p')},
      {"viewer", "31", 25, 70, keys::kEsc},
      {"printer prompt", "31P", 15, 60, keys::kEnter},
      {"test number entry", "2", 11, 5, std::nullopt},
      {"bell curve", "41{Enter}", 12, 30, keys::kEnter},
      {"bell curve, next", "41{Enter} ", 10, 35, keys::kEsc},
      {"bell curve, next", "41{Enter} ", 12, 35, keys::kEnter},
      {"farewell", "8{Esc}", 19, 30, keys::kEnter},
  };
  for (const auto& c : cases) {
    ProgramAt run(std::string("{Enter}") + c.keys);
    EXPECT_EQ(run.KeyAt(c.row, c.col), c.key) << c.screen << " at " << c.row << "," << c.col;
  }
}

TEST(ScreenChoicesTest, TheLogosKeyLine) {
  ProgramAt run("", true);
  EXPECT_EQ(run.KeyAt(25, 2), keys::kSpace);
  EXPECT_EQ(run.KeyAt(25, 23), keys::kSpace);
  EXPECT_EQ(run.KeyAt(25, 28), keys::kEnter);
  EXPECT_EQ(run.KeyAt(25, 39), keys::kEnter);
  EXPECT_EQ(run.KeyAt(10, 10), std::nullopt);
  // The picture in words: the six numbers drawn on its balls.
  std::string drawn = "Quick pick:";
  for (const pc::PixelText& t : run.m.video().pixelTexts()) drawn += t.text;
  ASSERT_EQ(run.m.video().notes().words().size(), 1u);
  EXPECT_EQ(run.m.video().notes().words()[0].text, drawn);
}

TEST(ScreenChoicesTest, TheAnalysisListingIsAChoiceAgainOnceTheLineIsRead) {
  ProgramAt listing("{Enter}2{Enter}");
  EXPECT_FALSE(listing.m.video().notes().typing());
  EXPECT_EQ(listing.KeyAt(12, 12), keys::kEnter);
}

// The figures of the pictures, in words.
TEST(ScreenChoicesTest, PicturesAreToldInWords) {
  ProgramAt overdue("{Enter}7");
  const std::vector<pc::Words>& bars = overdue.m.video().notes().words();
  ASSERT_FALSE(bars.empty());
  EXPECT_EQ(bars.back().text.rfind("Drawings since each number last came up: 1: ", 0), 0u) << bars.back().text;
  EXPECT_NE(bars.back().text.find(" 50: "), std::string::npos);

  ProgramAt grid("{Enter}1");
  bool found = false;
  for (const pc::Words& w : grid.m.video().notes().words())
    if (w.box.top == 4) found = w.text == grid.m.Text(4, 1, 8) + ":" + w.text.substr(9);
  EXPECT_TRUE(found);
}

}  // namespace
