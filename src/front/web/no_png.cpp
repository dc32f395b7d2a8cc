// A browser tab has no PNG encoder (see web_build.cmake): a picture asked
// for with --png cannot be made, and the run says so.

#include "front/common/screen_dump.h"

namespace front {

std::string EncodePng(const Picture&) { return {}; }

}  // namespace front
