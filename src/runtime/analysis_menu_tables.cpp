/*
 * Holds the fixed contents of the analysis menus as records of screen row, text and code, the
 * three values ShowMenu reads. A code above 0 marks a selection; 0 marks an item that has none,
 * such as the way to another menu. An item's number on the screen is its position in the array,
 * not its row, so the order of the records matters. The arrays are private to this file; other
 * code reaches them through the MenuTable constants, which AnalysisMenuTables gathers into one
 * list.
 */
#include "runtime/analysis_menu_tables.h"

namespace drawstat {

namespace {
// The codes 1 to 6 equal the item numbers here, which holds in no other table, so a code has to be
// read from the record and not worked out from the choice.
constexpr MenuRecord kAnalysis[] = {
    {11, "ALL WINNING NUMBERS.", 1},
    {12, "ALL TEST NUMBERS.", 2},
    {13, "ALL WINNING AND TEST NUMBERS.", 3},
    {14, "JUST USING FIRST BALL FROM EACH WINNING NUMBER.", 4},
    {15, "JUST USING FIRST BALL FROM ALL TEST DRAWINGS.", 5},
    {16, "USING FIRST BALL FROM ALL TEST AND WINNING NUMBERS.", 6},
    {17, "SELECT BALL SET DATA.", 0},
    {18, "SELECT MACHINE NUMBER DATA.", 0},
    {19, "MAIN MENU.", 0},
};

// Items 1 to 9 follow the order of kBallSetLetterMenus: set C is item 3 here and index 2 there.
// ShowMenu labels a tenth item with Esc instead of a number, so MAIN MENU must stay tenth; its row
// 21 leaves row 20 blank above it.
constexpr MenuRecord kBallSets[] = {
    {11, "SELECT DATA FOR BALL SET A", 0}, {12, "SELECT DATA FOR BALL SET B", 0},
    {13, "SELECT DATA FOR BALL SET C", 0}, {14, "SELECT DATA FOR BALL SET D", 0},
    {15, "SELECT DATA FOR BALL SET E", 0}, {16, "SELECT DATA FOR BALL SET F", 0},
    {17, "SELECT DATA FOR BALL SET G", 0}, {18, "SELECT DATA FOR BALL SET H", 0},
    {19, "SELECT DATA FOR BALL SET I", 0}, {21, "MAIN MENU", 0},
};

// The pattern for all nine sets: seven selections with consecutive codes, then two items without
// one. The code is 59 + 7 * set + item, both counted from 0, so machine one of set A is 59 + 0 + 3
// = 62.
constexpr MenuRecord kBallSetA[] = {
    {11, "BALL SET A - WINNING NUMBERS", 59},
    {12, "BALL SET A - TEST NUMBERS", 60},
    {13, "BALL SET A - WINNING AND TEST NUMBERS", 61},
    {14, "BALL SET A - MACHINE ONE", 62},
    {15, "BALL SET A - MACHINE TWO", 63},
    {16, "BALL SET A - MACHINE THREE", 64},
    {17, "BALL SET A - FIRST BALL ONLY", 65},
    {18, "PREVIOUS MEMU", 0},
    {19, "MAIN MENU", 0},
};

constexpr MenuRecord kBallSetB[] = {
    {11, "BALL SET B - WINNING NUMBERS", 66},
    {12, "BALL SET B - TEST NUMBERS", 67},
    {13, "BALL SET B - WINNING AND TEST NUMBERS", 68},
    {14, "BALL SET B - MACHINE ONE", 69},
    {15, "BALL SET B - MACHINE TWO", 70},
    {16, "BALL SET B - MACHINE THREE", 71},
    {17, "BALL SET B - FIRST BALL ONLY", 72},
    {18, "PREVIOUS MEMU", 0},
    {19, "MAIN MENU", 0},
};

constexpr MenuRecord kBallSetC[] = {
    {11, "BALL SET C - WINNING NUMBERS", 73},
    {12, "BALL SET C - TEST NUMBERS", 74},
    {13, "BALL SET C - WINNING AND TEST NUMBERS", 75},
    {14, "BALL SET C - MACHINE ONE", 76},
    {15, "BALL SET C - MACHINE TWO", 77},
    {16, "BALL SET C - MACHINE THREE", 78},
    {17, "BALL SET C - FIRST BALL ONLY", 79},
    {18, "PREVIOUS MEMU", 0},
    {19, "MAIN MENU", 0},
};

constexpr MenuRecord kBallSetD[] = {
    {11, "BALL SET D - WINNING NUMBERS", 80},
    {12, "BALL SET D - TEST NUMBERS", 81},
    {13, "BALL SET D - WINNING AND TEST NUMBERS", 82},
    {14, "BALL SET D - MACHINE ONE", 83},
    {15, "BALL SET D - MACHINE TWO", 84},
    {16, "BALL SET D - MACHINE THREE", 85},
    {17, "BALL SET D - FIRST BALL ONLY", 86},
    {18, "PREVIOUS MEMU", 0},
    {19, "MAIN MENU", 0},
};

// Set E, index 4, starts at 59 + 28 = 87. Its machine codes 90 to 92 appear again in the three
// tables of ball sets by machine, so a change here must be made there too.
constexpr MenuRecord kBallSetE[] = {
    {11, "BALL SET E - WINNING NUMBERS", 87},
    {12, "BALL SET E - TEST NUMBERS", 88},
    {13, "BALL SET E - WINNING AND TEST NUMBERS", 89},
    {14, "BALL SET E - MACHINE ONE", 90},
    {15, "BALL SET E - MACHINE TWO", 91},
    {16, "BALL SET E - MACHINE THREE", 92},
    {17, "BALL SET E - FIRST BALL ONLY", 93},
    {18, "PREVIOUS MEMU", 0},
    {19, "MAIN MENU", 0},
};

constexpr MenuRecord kBallSetF[] = {
    {11, "BALL SET F - WINNING NUMBERS", 94},
    {12, "BALL SET F - TEST NUMBERS", 95},
    {13, "BALL SET F - WINNING AND TEST NUMBERS", 96},
    {14, "BALL SET F - MACHINE ONE", 97},
    {15, "BALL SET F - MACHINE TWO", 98},
    {16, "BALL SET F - MACHINE THREE", 99},
    {17, "BALL SET F - FIRST BALL ONLY", 100},
    {18, "PREVIOUS MEMU", 0},
    {19, "MAIN MENU", 0},
};

constexpr MenuRecord kBallSetG[] = {
    {11, "BALL SET G - WINNING NUMBERS", 101},
    {12, "BALL SET G - TEST NUMBERS", 102},
    {13, "BALL SET G - WINNING AND TEST NUMBERS", 103},
    {14, "BALL SET G - MACHINE ONE", 104},
    {15, "BALL SET G - MACHINE TWO", 105},
    {16, "BALL SET G - MACHINE THREE", 106},
    {17, "BALL SET G - FIRST BALL ONLY", 107},
    {18, "PREVIOUS MEMU", 0},
    {19, "MAIN MENU", 0},
};

constexpr MenuRecord kBallSetH[] = {
    {11, "BALL SET H - WINNING NUMBERS", 108},
    {12, "BALL SET H - TEST NUMBERS", 109},
    {13, "BALL SET H - WINNING AND TEST NUMBERS", 110},
    {14, "BALL SET H - MACHINE ONE", 111},
    {15, "BALL SET H - MACHINE TWO", 112},
    {16, "BALL SET H - MACHINE THREE", 113},
    {17, "BALL SET H - FIRST BALL ONLY", 114},
    {18, "PREVIOUS MEMU", 0},
    {19, "MAIN MENU", 0},
};

// Set I, index 8, runs from 59 + 56 = 115 to 121. The machine menus use 122 to 124, so a further
// set could not simply carry the codes on.
constexpr MenuRecord kBallSetI[] = {
    {11, "BALL SET I - WINNING NUMBERS", 115},
    {12, "BALL SET I - TEST NUMBERS", 116},
    {13, "BALL SET I - WINNING AND TEST NUMBERS", 117},
    {14, "BALL SET I - MACHINE ONE", 118},
    {15, "BALL SET I - MACHINE TWO", 119},
    {16, "BALL SET I - MACHINE THREE", 120},
    {17, "BALL SET I - FIRST BALL ONLY", 121},
    {18, "PREVIOUS MEMU", 0},
    {19, "MAIN MENU", 0},
};

// The menus by machine begin on row 12, but the first record is still item 1: the line on row 12
// is chosen with key 1.
constexpr MenuRecord kMachines[] = {
    {12, "SELECT DATA FOR MACHINE NUMBER ONE.", 0},
    {13, "SELECT DATA FOR MACHINE NUMBER TWO.", 0},
    {14, "SELECT DATA FOR MACHINE NUMBER THREE.", 0},
    {15, "MAIN MENU", 0},
};

// The first three codes run on, 7 to 9, and lie 13 higher for each further machine. The two
// first-ball codes go up by only 1 per machine: 122 to 124 and 56 to 58.
constexpr MenuRecord kMachineOne[] = {
    {12, "MACHINE ONE - WINNING NUMBERS", 7},
    {13, "MACHINE ONE - TEST NUMBERS", 8},
    {14, "MACHINE ONE - TEST AND WINNING NUMBERS", 9},
    {15, "MACHINE ONE - FIRST BALL FROM WINNING NUMBERS", 122},
    {16, "MACHINE ONE - FIRST BALL FROM ALL SETS", 56},
    {17, "MACHINE ONE - SELECT BALL SET DATA", 0},
    {18, "MAIN MENU", 0},
};

constexpr MenuRecord kMachineTwo[] = {
    {12, "MACHINE TWO - WINNING NUMBERS", 20},
    {13, "MACHINE TWO - TEST NUMBERS", 21},
    {14, "MACHINE TWO - TEST AND WINNING NUMBERS", 22},
    {15, "MACHINE TWO - FIRST BALL FROM WINNING NUMBERS", 123},
    {16, "MACHINE TWO - FIRST BALL FROM ALL SETS", 57},
    {17, "MACHINE TWO - SELECT BALL SET DATA", 0},
    {18, "MAIN MENU", 0},
};

constexpr MenuRecord kMachineThree[] = {
    {12, "MACHINE THREE - WINNING NUMBERS.", 33},
    {13, "MACHINE THREE - TEST NUMBERS.", 34},
    {14, "MACHINE THREE - TEST AND WINNING NUMBERS.", 35},
    {15, "MACHINE THREE - FIRST BALL FROM WINNING NUMBERS", 124},
    {16, "MACHINE THREE - FIRST BALL FROM ALL SETS.", 58},
    {17, "MACHINE THREE - SELECT BALL SET DATA.", 0},
    {18, "MAIN MENU", 0},
};

// The same selections as the machine items of the ball set menus, reached by machine first. The
// codes go up by 7 per set, from 62 for A to 62 + 7 * 8 = 118 for I.
constexpr MenuRecord kMachineOneBallSets[] = {
    {11, "MACHINE ONE - BALL SET A", 62},  {12, "MACHINE ONE - BALL SET B", 69},
    {13, "MACHINE ONE - BALL SET C", 76},  {14, "MACHINE ONE - BALL SET D", 83},
    {15, "MACHINE ONE - BALL SET E", 90},  {16, "MACHINE ONE - BALL SET F", 97},
    {17, "MACHINE ONE - BALL SET G", 104}, {18, "MACHINE ONE - BALL SET H", 111},
    {19, "MACHINE ONE - BALL SET I", 118}, {21, "MAIN MENU", 0},
};

constexpr MenuRecord kMachineTwoBallSets[] = {
    {11, "MACHINE TWO - BALL SET A", 63},  {12, "MACHINE TWO - BALL SET B", 70},
    {13, "MACHINE TWO - BALL SET C", 77},  {14, "MACHINE TWO - BALL SET D", 84},
    {15, "MACHINE TWO - BALL SET E", 91},  {16, "MACHINE TWO - BALL SET F", 98},
    {17, "MACHINE TWO - BALL SET G", 105}, {18, "MACHINE TWO - BALL SET H", 112},
    {19, "MACHINE TWO - BALL SET I", 119}, {21, "MAIN MENU", 0},
};

constexpr MenuRecord kMachineThreeBallSets[] = {
    {11, "MACHINE THREE - BALL SET A", 64},  {12, "MACHINE THREE - BALL SET B", 71},
    {13, "MACHINE THREE - BALL SET C", 78},  {14, "MACHINE THREE - BALL SET D", 85},
    {15, "MACHINE THREE - BALL SET E", 92},  {16, "MACHINE THREE - BALL SET F", 99},
    {17, "MACHINE THREE - BALL SET G", 106}, {18, "MACHINE THREE - BALL SET H", 113},
    {19, "MACHINE THREE - BALL SET I", 120}, {21, "MAIN MENU", 0},
};

}  // namespace

// The extern declarations in the header give these constants external linkage; a const at
// namespace scope would otherwise be local to this file.
const MenuTable kAnalysisMenu = kAnalysis;
const MenuTable kBallSetMenu = kBallSets;
const std::array<MenuTable, 9> kBallSetLetterMenus = {kBallSetA, kBallSetB, kBallSetC, kBallSetD, kBallSetE,
                                                      kBallSetF, kBallSetG, kBallSetH, kBallSetI};
const MenuTable kMachineMenu = kMachines;
const std::array<MenuTable, 3> kMachineMenus = {kMachineOne, kMachineTwo, kMachineThree};
// Index 0 is machine one here and in kMachineMenus, so one index finds both menus of a machine.
const std::array<MenuTable, 3> kMachineBallSetMenus = {kMachineOneBallSets, kMachineTwoBallSets, kMachineThreeBallSets};

// Gathers 1 + 1 + 9 + 1 + 3 + 3 = 18 tables. The 27 codes for a machine with a ball set occur
// twice, once under the set and once under the machine, so the 111 items with a code hold 84
// different ones; a caller that wants each selection once must drop the repeats.
std::vector<MenuTable> AnalysisMenuTables() {
  std::vector<MenuTable> all{kAnalysisMenu, kBallSetMenu};
  all.insert(all.end(), kBallSetLetterMenus.begin(), kBallSetLetterMenus.end());
  all.push_back(kMachineMenu);
  all.insert(all.end(), kMachineMenus.begin(), kMachineMenus.end());
  all.insert(all.end(), kMachineBallSetMenus.begin(), kMachineBallSetMenus.end());
  return all;
}

}  // namespace drawstat
