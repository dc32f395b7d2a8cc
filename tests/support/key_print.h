#pragma once
// Keys in test messages as a key script writes them.

#include <ostream>

#include "front/common/key_script.h"
#include "pc/key.h"

namespace pc {
inline void PrintTo(const Key& key, std::ostream* os) { *os << front::KeyScriptName(key); }
}  // namespace pc
