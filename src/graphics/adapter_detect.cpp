#include "graphics/adapter_detect.h"

#include "pc/pc.h"

namespace drawstat {

AdapterInfo DetectAdapter() {
  const pc::Video& video = pc::Machine().video();
  // The display combination service of the VGA BIOS.
  if (std::optional<uint8_t> code = video.QueryDisplayCombination()) {
    const auto mono = int16_t(*code & 1);
    if (*code == 2) return {3, 0};
    if (*code == 0 || (*code >= 3 && *code <= 5)) return {4, mono};
    if (*code >= 6 && *code <= 8) return {6, mono};
    if (*code >= 9) return {5, mono};
    // code 1: a monochrome adapter; told apart below
  } else if (std::optional<bool> egaMono = video.QueryEgaMonochrome()) {
    return {4, int16_t(*egaMono ? 1 : 0)};
  } else if (video.ColourCrtc()) {
    return {3, 0};
  }
  // On the monochrome port only a Hercules card toggles the retrace bit.
  return {int16_t(video.RetraceToggles() ? 2 : 1), 1};
}

}  // namespace drawstat
