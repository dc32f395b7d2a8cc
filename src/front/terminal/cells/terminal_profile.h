#pragma once
// What a terminal can show, as far as the frame builder needs to know:
// found out once at start-up (terminfo, the locale, the environment), plain
// data so that frames can be built and tested without a terminal.

#include <string>

#include "front/terminal/cells/charset.h"

namespace front {

struct TerminalProfile {
  int colours = 256;          // what setaf takes: 8, 16 or 256
  bool directColour = false;  // takes 24-bit RGB (COLORTERM=truecolor, terminfo RGB or Tc)
  bool vgaColours = true;     // the DOS colours as a VGA shows them; false: the terminal's own palette
  // The terminal's 16 colours were set to the VGA's (OSC 4): all 16 are used
  // as colours, 8-15 as SGR 90-97 and 100-107 where terminfo has only 8.
  bool vgaPalette = false;
  bool blink = true;
  bool underline = true;
  std::string lineDrawing;    // the VT100 line-drawing letters the terminal has (terminfo acsc)
  bool linuxConsole = false;  // its font lacks the eighth blocks and quadrants
  Charset charset = Charset::Utf8();

  bool HasLineDrawing(char letter) const { return lineDrawing.find(letter) != std::string::npos; }
};

}  // namespace front
