#include "front/terminal/plain_text_front_end.h"

#include <unistd.h>

#include "front/common/bounded_output.h"
#include "front/common/cp437.h"
#include "pc/video.h"

namespace front {

std::string PlainScreenText(const pc::Video& video) {
  std::string out;
  for (int row = 1; row <= video.rows(); ++row) {
    std::string line;
    for (int col = 1; col <= video.columns(); ++col) AppendUtf8(line, Cp437ToUnicode(video.CharAt(row, col)));
    const size_t end = line.find_last_not_of(' ');
    if (end == std::string::npos) continue;
    out.append(line, 0, end + 1);
    out.push_back('\n');
  }
  return out;
}

void PlainTextFrontEnd::Finish() {
  if (!video_) return;
  // A terminal stopped by XOFF does not hold the end of the run.
  BoundedOutput(STDOUT_FILENO).Write(PlainScreenText(*video_));
}

}  // namespace front
