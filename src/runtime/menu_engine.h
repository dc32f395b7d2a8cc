#pragma once
// Menus are data: tables of records drawn by one engine.

#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace drawstat {

struct MenuRecord {
  int16_t row;
  const char* text;
  int16_t code;  // 0 navigates; 1-124 picks a row of the selection table
};
using MenuTable = std::span<const MenuRecord>;

// The menu last shown (entries 1-10; index 0 unused) and the last choice.
extern std::array<std::string, 11> MenuItemText;
extern std::array<int16_t, 11> MenuItemCode;
extern int16_t MenuChoice;

void ShowMenu(MenuTable table, int count);
void ReadMenuChoice(int count);

}  // namespace drawstat
