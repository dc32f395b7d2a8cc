#pragma once
// Code page 437 and Unicode, at the edge between the PC and the world.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace front {

char32_t Cp437ToUnicode(uint8_t ch);
std::optional<uint8_t> UnicodeToCp437(char32_t u);
void AppendUtf8(std::string& out, char32_t u);
// Decodes one character at pos and moves past it; nothing for a bad sequence.
std::optional<char32_t> DecodeUtf8(std::string_view text, size_t& pos);

}  // namespace front
