// The kinsoku character strings of the layout page: their limit counts characters.
#pragma once

#include <cstddef>
#include <string>

constexpr std::size_t kKinsokuMaxChars = 1000;

// Characters of Shift JIS text (a double-byte character counts once).
std::size_t CountCharacters(const std::string& text);
