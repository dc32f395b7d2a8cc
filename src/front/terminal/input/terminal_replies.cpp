#include "front/terminal/input/terminal_replies.h"

#include <algorithm>
#include <cerrno>
#include <utility>
#include <vector>

#include "base/text.h"

namespace front {

namespace {
constexpr char kEsc = '\x1b', kBel = '\a';

// The kitty query names an image of its own: a 1x1 RGB pixel, never shown (a=q).
constexpr std::string_view kKittyId = "i=31";

// A decimal number of at most six digits, else nothing.
std::optional<int> Number(std::string_view text) {
  if (text.empty() || text.size() > 6) return std::nullopt;
  int n = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + (c - '0');
  }
  return n;
}

// "rgb:R/G/B" with 1 to 4 hex digits a component, as 16-bit components.
std::optional<XColour> ParseXColour(std::string_view colour) {
  if (colour.substr(0, 4) != "rgb:") return std::nullopt;
  const std::vector<std::string_view> parts = base::Split(colour.substr(4), '/');
  if (parts.size() != 3) return std::nullopt;
  uint16_t rgb[3] = {};
  for (size_t i = 0; i < 3; ++i) {
    const std::string_view hex = parts[i];
    if (hex.empty() || hex.size() > 4) return std::nullopt;
    uint32_t value = 0;
    for (char c : hex) {
      const int digit = c >= '0' && c <= '9'   ? c - '0'
                        : c >= 'a' && c <= 'f' ? c - 'a' + 10
                        : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                               : -1;
      if (digit < 0) return std::nullopt;
      value = value * 16 + uint32_t(digit);
    }
    const uint32_t top = (1u << (4 * hex.size())) - 1;
    rgb[i] = uint16_t((value * 65535 + top / 2) / top);
  }
  return XColour{rgb[0], rgb[1], rgb[2]};
}
}  // namespace

std::string QueryText(Questions questions) {
  std::string text;
  if (questions.pictures)
    text +=
        "\x1b_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\"  // kitty graphics
        "\x1b[16t"                                    // cell size in pixels
        "\x1b[14t"                                    // text area in pixels
        "\x1b[?1;1;0S"                                // sixel colour registers
        "\x1b[?2;4;0S";                               // largest sixel image
  // One entry a query: a terminal that reads only the first pair of a
  // query of several still answers them all.
  if (questions.palette)
    for (int entry = 0; entry < 16; ++entry) text += "\x1b]4;" + std::to_string(entry) + ";?\x1b\\";
  if (!text.empty()) text += "\x1b[c";  // device attributes, answered by all
  return text;
}

void ReplyParser::Keep(std::string_view bytes) {
  const size_t room = kMaxInput - std::min(kMaxInput, input_.size());
  input_.append(bytes.substr(0, room));
}

bool ReplyParser::Feed(std::string_view bytes) {
  pending_.append(bytes);
  Parse();
  return replies_.answered;
}

std::string ReplyParser::TakeInput() {
  if (!skipping_) Keep(pending_);
  pending_.clear();
  skipping_ = false;
  return std::exchange(input_, {});
}

void ReplyParser::Parse() {
  size_t at = 0;
  while (at < pending_.size()) {
    if (skipping_) {  // the rest of an overlong string, up to BEL or ST
      const size_t end = pending_.find_first_of("\a\x1b", at);
      if (end == pending_.npos) {
        at = pending_.size();
      } else if (pending_[end] == kBel) {
        at = end + 1, skipping_ = false;
      } else if (end + 1 == pending_.size()) {
        at = end;  // ESC: its next byte decides
        break;
      } else {
        // ST ends the string; another escape cut it short and starts anew.
        at = pending_[end + 1] == '\\' ? end + 2 : end;
        skipping_ = false;
      }
      continue;
    }
    if (pending_[at] != kEsc) {
      const size_t end = std::min(pending_.find(kEsc, at), pending_.size());
      Keep(std::string_view(pending_).substr(at, end - at));
      at = end;
      continue;
    }
    if (at + 1 == pending_.size()) break;
    const char next = pending_[at + 1];
    long length = -1;
    if (next == '[') length = ControlSequence(at);
    if (next == ']' || next == '_' || next == 'P' || next == '^' || next == 'X') length = String(at);
    if (length == 0) break;  // not complete yet
    if (length < 0) {        // not a reply: the escape is input (a key such as ESC [ A)
      Keep(std::string_view(pending_).substr(at, 1));
      ++at;
      continue;
    }
    at += size_t(length);
  }
  pending_.erase(0, at);
}

long ReplyParser::ControlSequence(size_t at) {
  size_t j = at + 2;
  while (j < pending_.size() && pending_[j] >= 0x30 && pending_[j] <= 0x3f) ++j;  // parameters
  while (j < pending_.size() && pending_[j] >= 0x20 && pending_[j] <= 0x2f) ++j;  // intermediates
  if (j == pending_.size()) return j - at < kMaxSequence ? 0 : -1;
  const char final = pending_[j];
  if (final < 0x40 || final > 0x7e || j - at > kMaxSequence) return -1;
  const std::string_view body = std::string_view(pending_).substr(at + 2, j - at - 2);
  // Keys never carry a private marker (< = > ?) and never end in t.
  const bool reply = (!body.empty() && body[0] >= 0x3c && body[0] <= 0x3f) || final == 't';
  if (!reply) return -1;
  Interpret(final, body);
  return long(j - at + 1);
}

long ReplyParser::String(size_t at) {
  for (size_t j = at + 2; j < pending_.size(); ++j) {
    const char c = pending_[j];
    if (c != kBel && c != kEsc) continue;
    if (c == kEsc && j + 1 == pending_.size()) return 0;
    if (j - at <= kMaxSequence) Interpret(pending_[at + 1], std::string_view(pending_).substr(at + 2, j - at - 2));
    if (c == kBel || pending_[j + 1] == '\\') return long(j - at + (c == kBel ? 1 : 2));
    return long(j - at);  // cut short by another escape, which is parsed next
  }
  if (pending_.size() - at <= kMaxSequence) return 0;
  // Too long to be one of ours: the rest of it goes unread.
  skipping_ = true;
  return long(pending_.size() - at);
}

void ReplyParser::Interpret(char type, std::string_view body) {
  if (type == ']') {  // OSC 4 ; entry ; rgb:... [; entry ; rgb:...]
    if (body.substr(0, 2) != "4;") return;
    const std::vector<std::string_view> params = base::Split(body.substr(2), ';');
    for (size_t i = 0; i + 1 < params.size(); i += 2) {
      const auto entry = Number(params[i]);
      const auto colour = ParseXColour(params[i + 1]);
      if (!entry || !colour) return;
      if (*entry < int(replies_.palette.size())) replies_.palette[size_t(*entry)] = colour;
    }
  } else if (type == '_') {  // APC G keys ; message
    if (body.empty() || body[0] != 'G') return;
    const size_t semicolon = body.find(';');
    if (semicolon == body.npos) return;
    bool ours = false;
    for (std::string_view key : base::Split(body.substr(1, semicolon - 1), ',')) ours |= key == kKittyId;
    if (ours) replies_.kitty = body.substr(semicolon + 1) == "OK";
  } else if (type == 'c' || type == 'S') {
    if (body.empty() || body[0] != '?') return;
    const std::vector<std::string_view> params = base::Split(body.substr(1), ';');
    if (type == 'c') {  // CSI ? class ; attributes c
      replies_.answered = true;
      for (size_t i = 1; i < params.size(); ++i) replies_.sixel |= params[i] == "4";
    } else if (params.size() == 3 && params[0] == "1" && params[1] == "0") {  // CSI ? 1 ; 0 ; registers S
      if (auto n = Number(params[2])) replies_.colourRegisters = *n;
    } else if (params.size() == 4 && params[0] == "2" && params[1] == "0") {  // CSI ? 2 ; 0 ; width ; height S
      const auto width = Number(params[2]), height = Number(params[3]);
      if (width && height) replies_.sixelWidth = *width, replies_.sixelHeight = *height;
    }
  } else if (type == 't') {  // CSI 6 ; height ; width t, CSI 4 ; height ; width t
    const std::vector<std::string_view> params = base::Split(body, ';');
    if (params.size() != 3) return;
    const auto height = Number(params[1]), width = Number(params[2]);
    if (!height || !width || *height == 0 || *width == 0) return;
    if (params[0] == "6" && *height <= 1000 && *width <= 1000)
      replies_.cellHeight = *height, replies_.cellWidth = *width;
    else if (params[0] == "4")
      replies_.textHeight = *height, replies_.textWidth = *width;
  }
}

}  // namespace front
