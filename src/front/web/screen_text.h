#pragma once
// The screen for a reader of text (a screen reader, the page's accessible
// copy of the canvas), and what the page needs to know of it besides the
// picture: its grid, where its choices are and which key each types,
// whether a line is being typed, and whether F1 calls the help.

#include <string>
#include <vector>

#include "pc/video.h"

namespace front {

// One line per text row, UTF-8, trailing blanks dropped: the characters of
// the cells (in graphics modes the text written there, and the texts drawn
// as pixels where no text is), the figures the program gave in words in
// place of the cells they tell, and blanks for the frames, shades and blocks
// that only draw.
std::vector<std::string> ScreenLines(const pc::Video& video);

// All of it as one JSON object:
// {"columns":80,"rows":25,"lines":[...],"typing":false,"help":true,
//  "choices":[{"top":11,"left":4,"bottom":11,"right":53,"key":"1"},...]}
// with each choice's key as a keydown's `key` (see DomKeyOf); `help` is
// whether the help key is armed (pc::Keyboard::helpArmed).
std::string ScreenJson(const pc::Video& video, bool helpArmed);

}  // namespace front
