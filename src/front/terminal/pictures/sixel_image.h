#pragma once
// A picture as a sixel image (DCS q ... ST), encoded by libsixel from the
// picture's own colours (a screen has at most 256). Sixel colours are given
// in percent, so a component may come back one or two steps of 255 off.

#include <string>

#include "front/common/screen_dump.h"

namespace front {

// Whether the encoder is at hand: this build has it (libsixel was found)
// and the library opens.
bool SixelBuilt();

// Empty when the encoder is not at hand.
std::string SixelImage(const Picture& picture);

}  // namespace front
