/*
 * Ties the test-number prompt to its analysis; empty text from the prompt selects the winning
 * list.
 */
#pragma once
#include <string>
namespace drawstat {
std::string EnterTestNumber();
void RunTestNumberAnalysis();
}  // namespace drawstat
