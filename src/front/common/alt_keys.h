#pragma once
// The codes DOS gives for Alt and a key: character 0 and a scan code.

#include <optional>

#include "pc/key.h"

namespace front {

// Alt and the key that types `c`: the letters (either case) by their rows on
// the keyboard, the digits 1 to 0 from 120, then - and =. Nothing for a key
// DOS gives no Alt code.
std::optional<pc::Key> AltKey(char c);

}  // namespace front
