#include "graphics/logo_quick_pick.h"
#include "pc/errors.h"
#include "pc/pc.h"
#include "runtime/menu_engine.h"
#include "runtime/screen_choices.h"
#include "runtime/shared_state.h"
#include "screens/overdue_numbers.h"
#include "screens/test_number_analysis.h"
#include "screens/winning_grid.h"
#include "shell/analysis_menus.h"
#include "shell/program.h"
#include "viewer/document_viewer.h"

namespace drawstat {

namespace {
constexpr MenuRecord kMainMenu[] = {
    {11, "SHOW TEXAS LOTTO WINNING NUMBERS ON GRID CHART.", 0},
    {12, "RUN ANALYSIS OF PAST WINNING NUMBERS.", 0},
    {13, "VIEW DOCUMENTATION AND DATA FILES (with print option).", 0},
    {14, "USE GRAPH TO ARRANGE NUMBERS IN BELL CURVE.", 0},
    {15, "USE CHART TO SHOW HOW OFTEN NUMBERS HAVE COME UP.", 0},
    {16, "QUICK PICK.", 0},
    {17, "OVERDUE NUMBERS", 0},
    {18, "QUIT.", 0},
};

void MainMenuPass() {
  pc::Pc& m = pc::Machine();
  pc::Console& con = m.console();
  m.keyboard().ArmHelp();
  TextModeColours(14, 6);
  DisplayMode = AnalysisView::kNone;
  ShowTitleHeader();
  con.SetForeground(14);
  con.Locate(7, 35);
  con.PrintLine("MAIN MENU");
  ShowMenu(kMainMenu, 8);
  SaveCursor();
  con.Locate(20, 20);
  con.PrintLine("Press F1 for HELP.");
  OfferKey(20, 20, 18, pc::keys::kF1);
  RestoreCursor();
  ReadMenuChoice(8);
  switch (MenuChoice) {
    case 1: ShowWinningNumberGrid(); break;
    case 2: RunTestNumberAnalysis(); break;
    case 3:
      ViewerFileName.clear();  // the viewer offers its file list
      ViewDocument();
      break;
    case 4:
      DisplayMode = AnalysisView::kGraph;
      RunAnalysisMenus();
      break;
    case 5:
      DisplayMode = AnalysisView::kChart;
      RunAnalysisMenus();
      break;
    case 6: LogoQuickPick(); break;
    case 7: ShowOverdueNumbers(); break;
    default: QuitProgram();
  }
}
}  // namespace

void MainMenuLoop() {
  for (;;) {
    // The try block sits inside the loop, so that after the help document the loop simply goes on
    // with a new pass.
    try {
      MainMenuPass();
    } catch (const pc::HelpKeyPressed&) {
      // The interrupted screen is abandoned for good: the help document,
      // then a fresh pass. The document is a text screen, also when the
      // screen left behind was a graphics one.
      pc::Video& video = pc::Machine().video();
      if (video.mode() != pc::VideoMode::kText80) video.SetMode(pc::VideoMode::kText80);
      ShowHelpFile();
    }
  }
}

}  // namespace drawstat
