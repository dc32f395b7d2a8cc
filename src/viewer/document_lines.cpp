/*
 * Copies a line piece by piece from the file's buffer, stopping at a line end, an end-of-file
 * character or the limit. ReadLineStart keeps the first piece and reads on until the line has
 * ended.
 */
#include "viewer/document_lines.h"

#include <algorithm>
#include <string_view>

#include "data/data_files.h"

namespace drawstat {

bool ReadLinePiece(pc::InputFile& file, std::string& piece, size_t limit) {
  piece.clear();
  while (piece.size() < limit) {
    const std::string_view ahead = file.Buffered();
    if (ahead.empty()) return true;
    size_t n = std::min(ahead.size(), limit - piece.size());
    const size_t stop = ahead.substr(0, n).find_first_of(std::string_view("\r\n\x1a", 3));
    if (stop != std::string_view::npos) n = stop;
    piece.append(ahead.substr(0, n));
    file.Skip(n);
    if (stop != std::string_view::npos) break;
  }
  // Also reached with a full piece, so a line of exactly `limit` characters counts as ended.
  return file.AtEnd() || TakeLineEnd(file);
}

std::string ReadLineStart(pc::InputFile& file, size_t keep) {
  std::string line, rest;
  bool ended = ReadLinePiece(file, line, keep);
  while (!ended) ended = ReadLinePiece(file, rest, 4096);
  return line;
}

}  // namespace drawstat
