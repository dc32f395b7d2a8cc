#pragma once
// Menus are data: tables of records drawn by one engine.

#include <cstdint>
#include <span>
#include <string>

#include "runtime/checked_table.h"

namespace drawstat {

struct MenuRecord {
  int16_t row;
  const char* text;
  int16_t code;  // 0 navigates; 1-124 picks a row of the selection table
};
using MenuTable = std::span<const MenuRecord>;

// The menu last shown (entries 1-10) and the last choice.
extern Table<std::string, 1, 10> MenuItemText;
extern Table<int16_t, 1, 10> MenuItemCode;
extern int16_t MenuChoice;

void ShowMenu(MenuTable table, int count);
void ReadMenuChoice(int count);

}  // namespace drawstat
