/*
 * Entry point to the screen that shows how long numbers have not come up.
 */
#pragma once
namespace drawstat {
void ShowOverdueNumbers();
}
