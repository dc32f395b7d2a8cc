#pragma once
// The document viewer: one of the installation's text files on the text
// screen, scrolled with the cursor and page keys, and printed on request.

#include <cstdint>
#include <string>

namespace drawstat {

// The document the viewer opens; empty: the user chooses one. The viewer
// empties it whenever it leaves.
extern std::string ViewerFileName;

inline constexpr int kLineTableSize = 6000;  // lines the viewer keeps
extern int16_t LineCount;                    // lines loaded
extern int16_t TopLine;                      // the line on screen row 1; rows 1-23 show TopLine to TopLine + 22

// Played when a scroll goes past the end of the document.
inline constexpr char kEndTune[] = "L32ege";
// The last line shown of a document that has more lines than the viewer keeps.
inline constexpr char kNotShownLine[] = "The rest of the file is not shown here. Press P to print the whole file.";

void ViewDocument();
void ShowHelpFile();   // "Drawstat.hlp"
void ShowOrderForm();  // "Order.frm"

}  // namespace drawstat
