// The screen's choices and words: which key a cell stands for, and how the
// notes go with the text they belong to.
#include "pc/screen_notes.h"

#include <gtest/gtest.h>

#include "pc/pc.h"
#include "pc/video.h"

namespace {

using pc::Key;
using pc::ScreenNotes;
namespace keys = pc::keys;

TEST(ScreenNotesTest, ACellStandsForTheKeyOfTheSmallestChoiceHoldingIt) {
  ScreenNotes notes;
  notes.Offer({{1, 1, 25, 80}, keys::kEnter});     // any key
  notes.Offer({{11, 4, 11, 53}, Key::Char('1')});  // a menu item
  notes.Offer({{25, 63, 25, 74}, keys::kEsc});
  const struct {
    int row, col;
    std::optional<Key> key;
  } cases[] = {
      {11, 4, Key::Char('1')}, {11, 53, Key::Char('1')}, {11, 54, keys::kEnter}, {10, 4, keys::kEnter},
      {25, 63, keys::kEsc},    {25, 74, keys::kEsc},     {25, 75, keys::kEnter}, {26, 1, std::nullopt},
      {0, 0, std::nullopt},    {1, 81, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(notes.KeyAt(c.row, c.col), c.key) << c.row << "," << c.col;
  // While a line is typed, nothing is a choice.
  notes.SetTyping(true);
  EXPECT_EQ(notes.KeyAt(11, 4), std::nullopt);
  notes.SetTyping(false);
  EXPECT_EQ(notes.KeyAt(11, 4), Key::Char('1'));
}

TEST(ScreenNotesTest, ANoteOnTheSameBoxReplacesTheEarlierOneAndEmptyBoxesAreRefused) {
  ScreenNotes notes;
  notes.Offer({{5, 1, 5, 10}, Key::Char('1')});
  const uint64_t serial = notes.serial();
  notes.Offer({{5, 1, 5, 10}, Key::Char('1')});
  EXPECT_EQ(notes.serial(), serial);  // nothing changed
  notes.Offer({{5, 1, 5, 10}, Key::Char('2')});
  EXPECT_GT(notes.serial(), serial);
  notes.Offer({{6, 5, 6, 4}, keys::kEsc});
  notes.Offer({{0, 1, 1, 1}, keys::kEsc});
  ASSERT_EQ(notes.choices().size(), 1u);
  EXPECT_EQ(notes.choices()[0].key, Key::Char('2'));
  notes.Describe({{2, 1, 2, 60}, "07/15/00: 4 17"});
  notes.Describe({{2, 1, 2, 60}, "07/15/00: 4 18"});
  ASSERT_EQ(notes.words().size(), 1u);
  EXPECT_EQ(notes.words()[0].text, "07/15/00: 4 18");
}

// The notes live as long as the text they were given for.
TEST(ScreenNotesTest, NotesGoWithTheModeAndWithTheRowsClearedOrScrolled) {
  pc::Video video;
  auto fill = [&] {
    video.notes().Clear();
    video.notes().Offer({{1, 1, 25, 80}, keys::kEnter});
    video.notes().Offer({{11, 4, 11, 30}, Key::Char('1')});
    video.notes().Offer({{24, 1, 25, 10}, keys::kEsc});
    video.notes().Describe({{12, 1, 12, 60}, "words"});
  };
  fill();
  video.ClearRows(11, 12, 7, 0);
  EXPECT_EQ(video.notes().KeyAt(11, 4), keys::kEnter);  // the item is gone, the whole screen stays
  EXPECT_TRUE(video.notes().words().empty());
  EXPECT_EQ(video.notes().KeyAt(24, 1), keys::kEsc);
  video.ClearRows(24, 24, 7, 0);  // half of a box: it stays
  EXPECT_EQ(video.notes().KeyAt(24, 1), keys::kEsc);

  fill();
  video.ScrollUp(3, 24, 7, 0);
  EXPECT_EQ(video.notes().KeyAt(11, 4), keys::kEnter);
  EXPECT_EQ(video.notes().KeyAt(24, 1), keys::kEsc);
  EXPECT_TRUE(video.notes().words().empty());

  fill();
  video.ClearRows(1, 25, 7, 0);
  EXPECT_TRUE(video.notes().choices().empty());

  fill();
  video.SetMode(pc::VideoMode::kEga640x200);
  EXPECT_TRUE(video.notes().choices().empty());
  EXPECT_TRUE(video.notes().words().empty());
}

// A front end sees that a line is being typed while the program reads it,
// and no longer once it is read.
TEST(ScreenNotesTest, ALineIsTypedWhileTheConsoleReadsIt) {
  struct TypingHost : pc::NullHost {
    void GatherKeys(pc::Keyboard& keyboard, bool) override {
      seen.push_back(pc->video().notes().typing());
      keyboard.Push(seen.size() == 1 ? pc::Key::Char('7') : keys::kEnter);
    }
    pc::Pc* pc = nullptr;
    std::vector<bool> seen;
  } host;
  pc::Pc machine(host);
  host.pc = &machine;
  EXPECT_FALSE(machine.video().notes().typing());
  EXPECT_EQ(machine.console().ReadLine(), "7");
  EXPECT_EQ(host.seen, (std::vector<bool>{true, true}));
  EXPECT_FALSE(machine.video().notes().typing());
}

}  // namespace
