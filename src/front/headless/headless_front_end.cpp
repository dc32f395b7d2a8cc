#include "front/headless/headless_front_end.h"

#include "pc/errors.h"

namespace front {

void HeadlessFrontEnd::GatherKeys(pc::Keyboard&, bool block) {
  if (block) throw pc::ProgramEnd{pc::ProgramEnd::kKeysRanOut};
}

}  // namespace front
