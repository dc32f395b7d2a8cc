#pragma once
// Lines of a document, taken in pieces of a bounded size, so that no line,
// however long, has to be held whole.

#include <cstddef>
#include <string>

#include "pc/files.h"

namespace drawstat {

// Takes up to `limit` characters of the current line into `piece`. True
// when that was the end of the line (its line end, CR LF, LF or CR, is taken
// too) or of the file; false when more of the line follows.
bool ReadLinePiece(pc::InputFile& file, std::string& piece, size_t limit);

// The first `keep` characters of the next line; the rest of it is skipped.
std::string ReadLineStart(pc::InputFile& file, size_t keep);

}  // namespace drawstat
