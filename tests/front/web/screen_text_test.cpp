// The screen as text for the page's accessible copy of the canvas, and the
// JSON the page reads it from.
#include "front/web/screen_text.h"

#include <gtest/gtest.h>

namespace {

using front::ScreenJson;
using front::ScreenLines;

void Write(pc::Video& v, int row, int col, std::string_view text) {
  for (size_t i = 0; i < text.size(); ++i) v.WriteChar(row, col + int(i), uint8_t(text[i]), 7, 0);
}

TEST(ScreenTextTest, TextScreensAsTheirCharactersWithoutWhatOnlyDraws) {
  pc::Video v;
  Write(v, 1, 3, "Caf\x82 \"1\"");
  Write(v, 2, 1, "\xC9\xCD\xCD\xBB  \xB0\xB0 x \xDB");  // a frame, a shade, a block
  v.WriteChar(3, 5, 0, 7, 0);
  const std::vector<std::string> lines = ScreenLines(v);
  ASSERT_EQ(lines.size(), 25u);
  EXPECT_EQ(lines[0], "  Caf\xC3\xA9 \"1\"");
  EXPECT_EQ(lines[1], "         x");
  EXPECT_EQ(lines[2], "");
  EXPECT_EQ(lines[24], "");
}

TEST(ScreenTextTest, GraphicsScreensAsTheirTextAndTheProgramsWords) {
  pc::Video v;
  v.SetMode(pc::VideoMode::kVga320);
  Write(v, 25, 2, "<space> change numbers");
  v.NotePixelText({10, 155, 8, 8, " 30", 85});  // row 20, column 2
  v.NotePixelText({-8, 0, 8, 8, "off", 85});    // partly off the screen
  EXPECT_EQ(ScreenLines(v)[19], "  30");
  EXPECT_EQ(ScreenLines(v)[0], "ff");
  EXPECT_EQ(ScreenLines(v)[24], " <space> change numbers");
  // Words in place of the cells they tell, the pixel texts among them too.
  v.notes().Describe({{1, 1, 24, 40}, "Quick pick: 30 49"});
  const std::vector<std::string> lines = ScreenLines(v);
  EXPECT_EQ(lines[0], "Quick pick: 30 49");
  EXPECT_EQ(lines[19], "");
  EXPECT_EQ(lines[24], " <space> change numbers");

  v.SetMode(pc::VideoMode::kEga640x200);
  Write(v, 5, 1, "07/15/00");
  v.WriteChar(5, 15, 219, 4, 0);
  Write(v, 5, 70, "Esc");
  v.notes().Describe({{5, 1, 5, 61}, "07/15/00: 4 17"});
  EXPECT_EQ(ScreenLines(v)[4], "07/15/00: 4 17        Esc");
}

TEST(ScreenTextTest, TheJsonHoldsTheGridTheLinesTheChoicesKeysAndTheHelpKey) {
  pc::Video v;
  Write(v, 1, 1, "a\"b\\c");
  v.notes().Offer({{11, 4, 11, 53}, pc::Key::Char('1')});
  v.notes().Offer({{1, 1, 25, 80}, pc::keys::kEnter});
  v.notes().Offer({{2, 1, 2, 2}, pc::Key::Extended(50)});  // Alt+M: no key of the page
  const std::string json = ScreenJson(v, true);
  EXPECT_EQ(json.rfind("{\"columns\":80,\"rows\":25,\"lines\":[\"a\\\"b\\\\c\",\"\",", 0), 0u) << json;
  EXPECT_NE(json.find("\"typing\":false,\"help\":true,\"choices\":[{\"top\":11,\"left\":4,\"bottom\":11,\"right\":53,"
                      "\"key\":\"1\"},"
                      "{\"top\":1,\"left\":1,\"bottom\":25,\"right\":80,\"key\":\"Enter\"}]}"),
            std::string::npos)
      << json;
  v.notes().SetTyping(true);
  EXPECT_NE(ScreenJson(v, false).find("\"typing\":true,\"help\":false,\"choices\":[]}"), std::string::npos);
}

}  // namespace
