/*
 * Declares the winning-number screen, which the main menu runs as item 1.
 */
#pragma once
namespace drawstat {
void ShowWinningNumberGrid();
}
