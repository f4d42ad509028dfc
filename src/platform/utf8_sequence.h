#pragma once
// UTF-8 read strictly, byte by byte, for tools that must say where a text stops being UTF-8.

#include <cstddef>
#include <string_view>

// Length of the valid UTF-8 sequence at bytes[at] (1 to 4), or 0 where none begins: no overlong
// forms, no surrogates, nothing beyond U+10FFFF, nothing cut off by the end.
std::size_t Utf8SequenceLength(std::string_view bytes, std::size_t at);

// True when every byte of bytes belongs to a valid UTF-8 sequence.
bool IsValidUtf8(std::string_view bytes);
