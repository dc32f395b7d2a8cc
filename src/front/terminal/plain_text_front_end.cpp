#include "front/terminal/plain_text_front_end.h"

#include <cstdio>

#include "front/common/cp437.h"
#include "pc/video.h"

namespace front {

std::string PlainScreenText(const pc::Video& video) {
  std::string out;
  for (int row = 1; row <= video.rows(); ++row) {
    std::string line;
    for (int col = 1; col <= video.columns(); ++col) AppendUtf8(line, Cp437ToUnicode(video.CharAt(row, col)));
    // Trailing blanks are cut from the UTF-8 text, and a row of blanks alone leaves no line, not
    // even an empty one.
    const size_t end = line.find_last_not_of(' ');
    if (end == std::string::npos) continue;
    out.append(line, 0, end + 1);
    out.push_back('\n');
  }
  return out;
}

void PlainTextFrontEnd::Finish() {
  if (!video_) return;
  const std::string text = PlainScreenText(*video_);
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fflush(stdout);
}

}  // namespace front
