#pragma once
// A picture as a sixel image (DCS q ... ST), encoded by libsixel from the
// picture's own colours (a screen has at most 256). Sixel colours are given
// in percent, so a component may come back one or two steps of 255 off.

#include <string>

#include "front/common/screen_dump.h"

namespace front {

// Whether this build has the encoder (libsixel was found).
bool SixelBuilt();

// Empty when the build has no encoder.
std::string SixelImage(const Picture& picture);

}  // namespace front
