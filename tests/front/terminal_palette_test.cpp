#include "front/terminal/cells/terminal_palette.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using front::PaletteForm;
using front::TerminalPalette;
using front::TerminalProfile;
using front::XColour;

// The VGA's colours as the terminal's entries 0-15, in the ANSI order.
constexpr const char* kVgaByEntry[16] = {"000000", "aa0000", "00aa00", "aa5500", "0000aa", "aa00aa",
                                         "00aaaa", "aaaaaa", "555555", "ff5555", "55ff55", "ffff55",
                                         "5555ff", "ff55ff", "55ffff", "ffffff"};

// The defaults describe a terminal that shows colours through its own palette and should look like
// a VGA, so a case spells out only what differs. The flags are positional: Profile(8, false,
// false) turns off vgaColours, not directColour.
TerminalProfile Profile(int colours, bool direct = false, bool vga = true, bool linuxConsole = false) {
  TerminalProfile p;
  p.colours = colours;
  p.directColour = direct;
  p.vgaColours = vga;
  p.linuxConsole = linuxConsole;
  return p;
}

// Entries left out of the list keep their default value, which stands for unanswered. The entry
// number is the index itself, so it must lie within the palette, 0 to 15.
TerminalPalette Answered(std::initializer_list<std::pair<int, XColour>> entries) {
  TerminalPalette palette;
  for (const auto& [entry, colour] : entries) palette[size_t(entry)] = colour;
  return palette;
}

TEST(TerminalPaletteTest, SetOnlyWhereItDecidesTheColoursAndTheTerminalLetsIt) {
  const TerminalPalette some = Answered({{3, {0xcdcd, 0xcdcd, 0}}}), none;
  const struct {
    const char* what;
    TerminalProfile profile;
    bool multiplexer;
    const TerminalPalette& answered;
    bool asked;
    PaletteForm form;
  } cases[] = {
      {"8 colours (xterm), answered", Profile(8), false, some, true, PaletteForm::kOsc4},
      {"16 colours (xterm-16color), answered", Profile(16), false, some, true, PaletteForm::kOsc4},
      {"8 colours, no answer", Profile(8), false, none, true, PaletteForm::kNone},
      {"256 colours: the cube", Profile(256), false, some, false, PaletteForm::kNone},
      {"direct colour on an entry of 8", Profile(8, true), false, some, false, PaletteForm::kNone},
      {"--colours=terminal", Profile(8, false, false), false, some, false, PaletteForm::kNone},
      {"the Linux console, never asked", Profile(8, false, true, true), false, none, false, PaletteForm::kLinuxConsole},
      {"the Linux console in tmux", Profile(8, false, true, true), true, none, false, PaletteForm::kNone},
      {"tmux or screen: their palette is their own", Profile(8), true, some, false, PaletteForm::kNone},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Asking and setting are checked apart because they can differ: the Linux console is never
    // asked and still gets kLinuxConsole, whereas 8 colours with no answer were asked and get
    // kNone.
    EXPECT_EQ(front::AsksPalette(c.profile, c.multiplexer), c.asked);
    EXPECT_EQ(front::ChoosePaletteForm(c.profile, c.multiplexer, c.answered), c.form);
  }
}

TEST(TerminalPaletteTest, TheVgaColoursInEachForm) {
  std::string osc4, linuxConsole;
  for (int entry = 0; entry < 16; ++entry) {
    const std::string hex = kVgaByEntry[entry];
    // Two hex digits for each component and a terminator for each entry: entry 3, aa5500, becomes
    // ESC ]4;3;rgb:aa/55/00 ESC \.
    osc4 += "\x1b]4;" + std::to_string(entry) + ";rgb:" + hex.substr(0, 2) + "/" + hex.substr(2, 2) + "/" +
            hex.substr(4, 2) + "\x1b\\";
    // The Linux console takes the entry as one hex digit followed by six for the colour, with no
    // terminator, so entry 10 must be written as a: ESC ]Pa55ff55.
    linuxConsole += "\x1b]P" + std::string(1, "0123456789abcdef"[entry]) + hex;
  }
  EXPECT_EQ(front::VgaPaletteText(PaletteForm::kOsc4), osc4);
  EXPECT_EQ(front::VgaPaletteText(PaletteForm::kLinuxConsole), linuxConsole);
  EXPECT_EQ(front::VgaPaletteText(PaletteForm::kNone), "");
}

TEST(TerminalPaletteTest, GivenBackAsAnsweredAndTheRestReset) {
  // xterm's own colours 0-14 as it answers them, and a 16-bit colour that is
  // no 8-bit one; entry 15 unanswered.
  const TerminalPalette xterm = Answered({{0, {0, 0, 0}},
                                          {1, {0xcdcd, 0, 0}},
                                          {2, {0, 0xcdcd, 0}},
                                          {3, {0xcdcd, 0xcdcd, 0}},
                                          {4, {0, 0, 0xeeee}},
                                          {5, {0xcdcd, 0, 0xcdcd}},
                                          {6, {0, 0xcdcd, 0xcdcd}},
                                          {7, {0xe5e5, 0xe5e5, 0xe5e5}},
                                          {8, {0x7f7f, 0x7f7f, 0x7f7f}},
                                          {9, {0xffff, 0, 0}},
                                          {10, {0, 0xffff, 0}},
                                          {11, {0xffff, 0xffff, 0}},
                                          {12, {0x5c5c, 0x5c5c, 0xffff}},
                                          {13, {0xffff, 0, 0xffff}},
                                          {14, {0x1234, 0x5678, 0x9abc}}});
  // Answers go back with all four hex digits. Entry 14 guards this: cut to 8 bits and widened
  // again, 0x1234 would come back as 0x1212. Entry 15 has no known colour, so OSC 104 resets it
  // alone.
  EXPECT_EQ(front::PaletteBackText(PaletteForm::kOsc4, xterm),
            "\x1b]4;0;rgb:0000/0000/0000\x1b\\"
            "\x1b]4;1;rgb:cdcd/0000/0000\x1b\\"
            "\x1b]4;2;rgb:0000/cdcd/0000\x1b\\"
            "\x1b]4;3;rgb:cdcd/cdcd/0000\x1b\\"
            "\x1b]4;4;rgb:0000/0000/eeee\x1b\\"
            "\x1b]4;5;rgb:cdcd/0000/cdcd\x1b\\"
            "\x1b]4;6;rgb:0000/cdcd/cdcd\x1b\\"
            "\x1b]4;7;rgb:e5e5/e5e5/e5e5\x1b\\"
            "\x1b]4;8;rgb:7f7f/7f7f/7f7f\x1b\\"
            "\x1b]4;9;rgb:ffff/0000/0000\x1b\\"
            "\x1b]4;10;rgb:0000/ffff/0000\x1b\\"
            "\x1b]4;11;rgb:ffff/ffff/0000\x1b\\"
            "\x1b]4;12;rgb:5c5c/5c5c/ffff\x1b\\"
            "\x1b]4;13;rgb:ffff/0000/ffff\x1b\\"
            "\x1b]4;14;rgb:1234/5678/9abc\x1b\\"
            "\x1b]104;15\x1b\\");
  // Only entry 3 answered: the other fifteen are reset.
  const std::string back = front::PaletteBackText(PaletteForm::kOsc4, Answered({{3, {0xcdcd, 0xcdcd, 0}}}));
  // The reset of 2, the colour of 3 and the reset of 4 stand side by side, so the output has to
  // follow entry order.
  EXPECT_NE(back.find("\x1b]104;2\x1b\\\x1b]4;3;rgb:cdcd/cdcd/0000\x1b\\\x1b]104;4\x1b\\"), std::string::npos);
  EXPECT_EQ(back.find("\x1b]104;3\x1b\\"), std::string::npos);
  // ESC ]R resets the whole console palette at once, so no answers are needed and an empty palette
  // will do.
  EXPECT_EQ(front::PaletteBackText(PaletteForm::kLinuxConsole, {}), "\x1b]R");
  EXPECT_EQ(front::PaletteBackText(PaletteForm::kNone, xterm), "");
}

TEST(TerminalPaletteTest, TheNoteNamesWhatShowsTheTrueColours) {
  const struct {
    const char* what;
    TerminalProfile profile;
    PaletteForm form;
    const char *term, *better;
    std::string note;
  } cases[] = {
      {"xterm, unanswered", Profile(8), PaletteForm::kNone, "xterm", "xterm-256color",
       "this terminal (TERM=xterm) showed the DOS colours through its own palette; TERM=xterm-256color shows them "
       "as a VGA does"},
      {"no type of 256 colours known here", Profile(16), PaletteForm::kNone, "ansi16", "",
       "this terminal (TERM=ansi16) showed the DOS colours through its own palette; a terminal type of 256 colours "
       "shows them as a VGA does"},
      {"the palette was set", Profile(8), PaletteForm::kOsc4, "xterm", "xterm-256color", ""},
      {"the Linux console's was set", Profile(8, false, true, true), PaletteForm::kLinuxConsole, "linux", "", ""},
      {"256 colours", Profile(256), PaletteForm::kNone, "xterm-256color", "", ""},
      {"--colours=terminal: as asked", Profile(8, false, false), PaletteForm::kNone, "xterm", "xterm-256color", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(front::PaletteNote(c.profile, c.form, c.term, c.better), c.note) << c.what;
}

// The suffix after the family name gives way to -256color, and xterm-256color follows as a
// fallback: rxvt-16color yields rxvt-256color, then xterm-256color. The xterm family gets it once,
// and an empty TERM gets the fallback alone.
TEST(TerminalPaletteTest, TypesOf256ColoursToSuggest) {
  const struct {
    const char* term;
    std::vector<std::string> types;
  } cases[] = {
      {"xterm", {"xterm-256color"}},
      {"xterm-16color", {"xterm-256color"}},
      {"xterm-color", {"xterm-256color"}},
      {"rxvt-16color", {"rxvt-256color", "xterm-256color"}},
      {"putty", {"putty-256color", "xterm-256color"}},
      {"", {"xterm-256color"}},
  };
  for (const auto& c : cases) EXPECT_EQ(front::TypesWith256Colours(c.term), c.types) << c.term;
}

}  // namespace
