#pragma once
// Commands of the kitty graphics protocol, as bytes: an image sent as PNG
// and shown at the cursor at its own size, and the deletion of an image.
// All quiet (q=2): the terminal answers none of them, so that nothing comes
// back as input; none moves the cursor.

#include <cstdint>
#include <string>
#include <string_view>

#include "front/common/screen_dump.h"

namespace front {

// Transmits `picture` as image `id` and places it at the cursor, its top
// left `offsetX`, `offsetY` pixels into the cursor's cell.
std::string KittyShow(uint32_t id, const Picture& picture, int offsetX, int offsetY);
// Deletes image `id`, its placements and its data.
std::string KittyDelete(uint32_t id);

std::string Base64(std::string_view bytes);

}  // namespace front
