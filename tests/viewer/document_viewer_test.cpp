/*
 * Checks the document viewer by running it whole: a test puts files into the rig's folder, runs
 * one of the viewer's entry functions with a key script, then looks at the screen, the speaker,
 * the printout and the viewer's globals. Run returns 3 when the keys ran out while the viewer
 * still waited for one, and -1 when the viewer returned to its caller, so the status tells where a
 * script ended. TopLine, LineCount and ViewerFileName are shared by all runs and hold the state of
 * the latest one.
 */
#include "viewer/document_viewer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "viewer_rig.h"

using drawstat::TopLine;
using drawstat::ViewerFileName;
using viewer_testing::NumberedLines;
using viewer_testing::ViewerRig;

namespace {

constexpr uint8_t kText = 0x5F;     // bright white on magenta
constexpr uint8_t kKeyLine = 0x5E;  // yellow on magenta
const std::string kKeys = "     <PgDn> <PgUp> <Arrows> = Scroll     <P> = Print File     <Esc> = Exit";

// The help document (shown without the file choice) holding `content`.
int ViewHelp(ViewerRig& rig, const std::string& content, std::string_view keys) {
  // The file has to be in place before the run, as the viewer opens it without asking for a name.
  rig.dir().Write("Drawstat.hlp", content);
  return rig.Run(keys, drawstat::ShowHelpFile);
}

std::string Padded(std::string text) {
  // Fills the text out to the 80 cells of a screen row, so that a comparison also catches
  // characters left over behind it.
  text.resize(80, ' ');
  return text;
}

// TopLine after each scroll key, and whether the tune played on it.
TEST(DocumentViewerTest, ScrollKeysMoveTopLineAndPlayTheTunePastTheEnd) {
  struct Step {
    const char* key;
    int top;
    bool tune;
  };
  // The tops follow from 23 visible lines and a page step of 20. With 100 lines End gives 100 - 22
  // = 78 and PgDn 98; the next PgDn would reach 118, past the last line, so the tune plays and the
  // view goes back to 78. With 10 lines it goes back to 1. An empty document is past its end as
  // soon as it opens.
  const struct {
    int lines;
    std::vector<Step> steps;  // the first shows the document as it opens
  } cases[] = {
      {0,
       {{"", 1, true},
        {"{Down}", 1, true},
        {"{PgDn}", 1, true},
        {"{Home}", 1, true},
        {"{Up}", 1, false},
        {"{PgUp}", 1, false},
        {"{End}", 1, false},
        {"x", 1, false}}},
      {10,
       {{"", 1, false},
        {"{End}", 1, false},
        {"{PgDn}", 1, true},
        {"{Down}{Down}{Down}", 4, false},
        {"{Down}{Down}{Down}{Down}{Down}{Down}", 10, false},
        {"{Down}", 1, true},
        {"{Up}", 1, false},
        {"{Left}", 1, false}}},
      {100,
       {{"", 1, false},
        {"{End}", 78, false},
        {"{PgDn}", 98, false},
        {"{PgDn}", 78, true},
        {"{Up}", 77, false},
        {"{PgUp}", 57, false},
        {"{Home}", 1, false},
        {"{PgUp}", 1, false},
        {"{PgDn}{PgDn}{PgDn}{PgDn}", 81, false},
        {"{PgDn}", 78, true},
        {"{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}"
         "{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}",
         100, false},
        {"{Down}", 78, true},
        {"{Enter}", 78, false}}},
  };
  for (const auto& c : cases) {
    std::string keys;
    int tunesBefore = 0;
    for (const Step& step : c.steps) {
      // A run cannot be continued, so each step starts a new rig and repeats all the keys up to
      // its own.
      keys += step.key;
      ViewerRig rig;
      ASSERT_EQ(ViewHelp(rig, NumberedLines(c.lines), keys), 3);
      SCOPED_TRACE(::testing::Message() << c.lines << " lines, keys " << keys);
      EXPECT_EQ(TopLine, step.top);
      // Each run replays the keys before this one too.
      EXPECT_EQ(rig.pc().speaker().tunes() - tunesBefore, step.tune ? 1 : 0);
      // The count so far becomes the base for the next step, whose run plays these tunes again
      // before its own key.
      tunesBefore = rig.pc().speaker().tunes();
      EXPECT_EQ(rig.Text(1), Padded(TopLine <= c.lines ? "line " + std::to_string(TopLine) : ""));
    }
  }
}

TEST(DocumentViewerTest, EndTuneIsTheThreeNotesEGE) {
  ViewerRig rig;
  // An empty document plays the tune on opening, so no key is needed.
  ViewHelp(rig, "", "");
  // Tones of 0 hertz are the rests between the notes and are left out; the others are E4, G4 and
  // E4.
  std::vector<double> notes;
  for (const pc::Tone& t : rig.pc().speaker().lastTune())
    if (t.hertz > 0) notes.push_back(t.hertz);
  ASSERT_EQ(notes.size(), 3u);
  EXPECT_NEAR(notes[0], 329.63, 0.01);
  EXPECT_NEAR(notes[1], 392.00, 0.01);
  EXPECT_NEAR(notes[2], 329.63, 0.01);
}

TEST(DocumentViewerTest, ShowsTwentyThreeLinesAboveTheKeyLine) {
  ViewerRig rig;
  ASSERT_EQ(ViewHelp(rig, NumberedLines(100), "{End}"), 3);
  for (int row = 1; row <= 23; ++row) {
    EXPECT_EQ(rig.Text(row), Padded("line " + std::to_string(77 + row))) << row;
    EXPECT_EQ(rig.Attr(row, 1), kText) << row;
  }
  EXPECT_EQ(rig.Text(24), Padded(""));
  EXPECT_EQ(rig.Text(25), Padded(kKeys));
  // The key line begins with five blanks, so column 6 is its first visible character.
  EXPECT_EQ(rig.Attr(25, 6), kKeyLine);
  EXPECT_FALSE(rig.pc().video().cursor().visible);
}

// A wrapped line takes the rows below; the region of 24 rows then scrolls
// by as many rows as the 23 lines took more than 23.
TEST(DocumentViewerTest, LongLinesPushTheRowsBelowDownAndAreCutTo255OnScreen) {
  std::vector<std::string> lines;
  for (int i = 1; i <= 30; ++i) lines.push_back("line " + std::to_string(i));
  // Takes `lines` by reference, so a later call gives the document with the changes made since.
  auto document = [&] {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
  };
  lines[5] = std::string(100, 'h');
  ViewerRig rig;
  ASSERT_EQ(ViewHelp(rig, document(), ""), 3);
  EXPECT_EQ(rig.Text(1), Padded("line 2"));
  EXPECT_EQ(rig.Text(4), Padded("line 5"));
  EXPECT_EQ(rig.Text(5), std::string(80, 'h'));
  EXPECT_EQ(rig.Text(6), Padded(std::string(20, 'h')));
  EXPECT_EQ(rig.Text(7), Padded("line 7"));
  EXPECT_EQ(rig.Text(23), Padded("line 23"));
  EXPECT_EQ(rig.Text(24), Padded(""));

  std::string long300;
  // The alphabet does not divide 80 evenly, so each row of the wrapped line starts with another
  // letter and rows in the wrong order would show.
  for (int i = 0; i < 300; ++i) long300 += char('a' + i % 26);
  lines[5] = "line 6";
  lines[22] = long300;
  ViewerRig cut;
  ASSERT_EQ(ViewHelp(cut, document(), ""), 3);
  EXPECT_EQ(cut.Text(1), Padded("line 4"));
  EXPECT_EQ(cut.Text(19), Padded("line 22"));
  EXPECT_EQ(cut.Text(20), long300.substr(0, 80));
  EXPECT_EQ(cut.Text(21), long300.substr(80, 80));
  EXPECT_EQ(cut.Text(22), long300.substr(160, 80));
  EXPECT_EQ(cut.Text(23), Padded(long300.substr(240, 15)));
  EXPECT_EQ(cut.Text(24), Padded(""));
  EXPECT_EQ(cut.Text(25), Padded(kKeys));
}

TEST(DocumentViewerTest, LinesEndInCrLfLfOrCrAndCtrlZEndsTheFile) {
  ViewerRig rig;
  // CR LF is one line end, not two, so the second pair makes a single empty line. "five" counts as
  // a line though Ctrl-Z and no line end follows it.
  ASSERT_EQ(ViewHelp(rig, std::string("one\ntwo\rthree\r\n\r\nfive\x1asix\r\n"), ""), 3);
  EXPECT_EQ(drawstat::LineCount, 5);
  const char* rows[] = {"one   ", "two   ", "three ", "      ", "five  "};
  for (int row = 1; row <= 5; ++row) EXPECT_EQ(rig.Text(row, 1, 6), rows[row - 1]);
  EXPECT_EQ(rig.Text(6, 1, 3), "   ");
}

// The installed PRETEST.TXT is longer than the viewer keeps, and grows.
TEST(DocumentViewerTest, ADocumentLongerThanTheTableShowsWhatFitsAndSaysSo) {
  ViewerRig rig;
  ASSERT_EQ(ViewHelp(rig, NumberedLines(6100), "{End}"), 3);
  EXPECT_EQ(drawstat::LineCount, 6000);
  // 6000 - 22: End goes by the lines kept, not by the 6100 in the file.
  EXPECT_EQ(TopLine, 5978);
  EXPECT_EQ(rig.Text(22), Padded("line 5999"));
  EXPECT_EQ(rig.Text(23), Padded(drawstat::kNotShownLine));
  // A longer notice would wrap and push the rows around it out of place.
  EXPECT_LE(std::string(drawstat::kNotShownLine).size(), 80u);

  ViewerRig exact;  // exactly as many lines as the table holds: all of them
  ASSERT_EQ(ViewHelp(exact, NumberedLines(6000), "{End}{Down}{Down}{Down}"), 3);
  EXPECT_EQ(drawstat::LineCount, 6000);
  EXPECT_EQ(TopLine, 5981);
  EXPECT_EQ(exact.Text(20), Padded("line 6000"));
  EXPECT_EQ(exact.Text(21), Padded(""));  // past the table: empty rows

  ViewerRig printing;
  ASSERT_EQ(ViewHelp(printing, NumberedLines(6100), "{End}p{Enter}"), -1);
  // Printing reads the file again, so the lines that found no room in the table and the one under
  // the notice are printed too.
  EXPECT_EQ(printing.Printout(), NumberedLines(6100));
}

TEST(DocumentViewerTest, TheInstalledPreTestListOpensFromTheFileChoice) {
  ViewerRig rig;
  rig.dir().Install({"PRETEST.TXT"});
  // 3 picks PRETEST.TXT; the count stays at 6000 however long the installed list becomes.
  ASSERT_EQ(rig.Run("3{End}", drawstat::ViewDocument), 3);
  EXPECT_EQ(drawstat::LineCount, 6000);
  EXPECT_EQ(rig.Text(23), Padded(drawstat::kNotShownLine));
}

TEST(DocumentViewerTest, TheFileChoiceOverTheShadedBackdrop) {
  ViewerRig rig;
  ASSERT_EQ(rig.Run("", drawstat::ViewDocument), 3);
  const std::string shade(1, char(176));
  EXPECT_EQ(rig.Text(1, 1, 3), shade + shade + shade);
  EXPECT_EQ(rig.Attr(1, 1), 0x57);  // grey on magenta
  EXPECT_EQ(rig.Text(7, 18, 1), "\xC9");
  EXPECT_EQ(rig.Attr(7, 18), 0x13);   // cyan on blue
  EXPECT_EQ(rig.Attr(19, 63), 0x00);  // the shadow, black on black
  EXPECT_EQ(rig.Text(9, 19, 28), "         Select File to View");
  EXPECT_EQ(rig.Text(11, 19, 21), "      1. Drawstat.doc");
  EXPECT_EQ(rig.Text(15, 19, 18), "      5. Order.frm");
  EXPECT_EQ(rig.Text(17, 19, 32), "                Select 1 thru 5 ");
  EXPECT_EQ(rig.Text(19, 33, 17), "Press Esc to Exit");
  // 0x0E is yellow on black: the line stands below the window.
  EXPECT_EQ(rig.Attr(19, 33), 0x0E);
  EXPECT_EQ(rig.pc().video().cursor().row, 17);
  // The prompt takes 32 cells from column 19, so column 50 is the blank behind its 5.
  EXPECT_EQ(rig.pc().video().cursor().col, 50);
}

TEST(DocumentViewerTest, EachNumberOpensItsFile) {
  const char* files[] = {"Drawstat.doc", "WINNGNOS.TXT", "PRETEST.TXT", "Drawstat.hlp", "Order.frm"};
  for (int i = 0; i < 5; ++i) {
    ViewerRig rig;
    // Only the expected file exists in this folder and its text holds its own name, so opening
    // another one could not pass.
    rig.dir().Write(files[i], std::string("this is ") + files[i] + "\r\n");
    ASSERT_EQ(rig.Run(std::string(1, char('1' + i)), drawstat::ViewDocument), 3) << files[i];
    // 8 is the length of "this is ".
    EXPECT_EQ(rig.Text(1, 1, 8 + int(std::strlen(files[i]))), std::string("this is ") + files[i]);
  }
}

TEST(DocumentViewerTest, EscLeavesToTheFileChoiceOrToTheCaller) {
  // Esc in a document goes back to where it was opened: the file choice, or the caller when there
  // was none. Esc at the print prompt returns to the caller even after a choice, so "2P{Esc}" ends
  // with -1 and no choice window.
  const struct {
    const char* what;
    void (*enter)();
    const char* keys;
    int status;        // -1: the viewer returned to its caller
    bool choiceShown;  // the file-choice window is on screen at the end
  } cases[] = {
      {"chosen file", drawstat::ViewDocument, "1{Esc}", 3, true},
      {"chosen help document", drawstat::ViewDocument, "4{Esc}", 3, true},
      {"chosen file, twice", drawstat::ViewDocument, "1{Esc}5{Esc}{Esc}", -1, true},
      {"file choice", drawstat::ViewDocument, "{Esc}", -1, true},
      {"help document", drawstat::ShowHelpFile, "{Esc}", -1, false},
      {"order form", drawstat::ShowOrderForm, "{Down}{Esc}", -1, false},
      {"print prompt", drawstat::ShowHelpFile, "p{Esc}", -1, false},
      {"print prompt after a choice", drawstat::ViewDocument, "2P{Esc}", -1, false},
  };
  for (const auto& c : cases) {
    ViewerRig rig;
    // PRETEST.TXT is left out because no case chooses number 3.
    for (const char* name : {"Drawstat.doc", "WINNGNOS.TXT", "Drawstat.hlp", "Order.frm"})
      rig.dir().Write(name, NumberedLines(30));
    EXPECT_EQ(rig.Run(c.keys, c.enter), c.status) << c.what;
    EXPECT_EQ(rig.Text(9, 19, 28) == "         Select File to View", c.choiceShown) << c.what;
    // The name must be empty after a return and also while the file choice waits again.
    EXPECT_EQ(ViewerFileName, "") << c.what;
    // Two cases reach the print prompt, and Esc there must leave before the printer's file is
    // made.
    EXPECT_FALSE(rig.dir().Exists(ViewerRig::kPrinterFile)) << c.what;
  }
}

TEST(DocumentViewerTest, PrintPromptWaitsForEnterOrEsc) {
  ViewerRig rig;
  ASSERT_EQ(ViewHelp(rig, NumberedLines(3), "{Down}p"), 3);
  EXPECT_EQ(rig.Text(15, 1, 70), "Make sure printer is turned on and has paper (press enter when ready).");
  EXPECT_EQ(rig.Attr(15, 1), 0x6F);  // bright white on brown: background 14 shows as 6
  ViewerRig other;
  // Status 3 shows that none of these keys was taken as an answer, and the printer's file is not
  // made before Enter.
  ASSERT_EQ(ViewHelp(other, NumberedLines(3), "pxy {Down}"), 3);  // other keys: still asking
  EXPECT_FALSE(other.dir().Exists(ViewerRig::kPrinterFile));
}

TEST(DocumentViewerTest, PrintingSendsTheWholeFileFromDiskAndLeaves) {
  std::string long300(300, 'L');
  // Holds the edge cases of printing: a line longer than the screen keeps, a bare LF, an empty
  // line, a line of exactly 80 characters and a last line without an end.
  const std::string doc = "first\r\n" + long300 + "\nthird\r\n\r\n" + std::string(80, '8') + "\r\nlast";
  ViewerRig rig;
  ASSERT_EQ(ViewHelp(rig, doc, "{PgDn}P{Enter}"), -1);
  // 300 characters print as 80 + 80 + 80 + 60, with no cut at 255. Exactly 80 make one row with no
  // empty one after it, and "last" gets the CR LF it lacked. Printing starts at the first line
  // although PgDn was pressed before.
  EXPECT_EQ(rig.Printout(), "first\r\n" + std::string(80, 'L') + "\r\n" + std::string(80, 'L') + "\r\n" +
                                std::string(80, 'L') + "\r\n" + std::string(60, 'L') + "\r\nthird\r\n\r\n" +
                                std::string(80, '8') + "\r\nlast\r\n");
  EXPECT_EQ(ViewerFileName, "");
  // Leaving after a printout must close the files it opened.
  EXPECT_EQ(rig.pc().files().openCount(), 0);
}

TEST(DocumentViewerTest, AVeryLongLinePrintsWholeWrappedAt80) {
  std::string huge;
  for (int i = 0; i < 20005; ++i) huge += char('a' + i % 26);
  std::string expected;
  // 20005 characters make 250 full rows and a last one of 5, each ended by CR LF.
  for (size_t at = 0; at < huge.size(); at += 80) expected += huge.substr(at, 80) + "\r\n";
  ViewerRig rig;
  ASSERT_EQ(ViewHelp(rig, huge + "\r\nnext\r\n", "p{Enter}"), -1);
  // "next" on a row of its own shows that the long line's own end was found after all the
  // wrapping.
  EXPECT_EQ(rig.Printout(), expected + "next\r\n");
}

}  // namespace
