#pragma once
// The logo screen with quick pick: DrawLogo.BMP on the 320x200 screen and
// six random lotto numbers drawn on its balls; space draws a new set, Enter
// or Esc goes back. Without a picture it goes straight on in text mode.

namespace drawstat {

// Leaves the screen in 80x25 colour text mode.
void LogoQuickPick();

}  // namespace drawstat
