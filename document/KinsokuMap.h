// The program-wide map of characters that may not start or may not end a display row.
#pragma once

namespace kinsoku {
constexpr unsigned kNoLineStart = 0x1;
constexpr unsigned kNoLineEnd = 0x2;
}  // namespace kinsoku

// Rebuilds the map from the option strings, or from the built-in sets while no settings are loaded.
void BuildKinsokuMap();

// The bits of a character code (the byte, or lead * 256 + trail).
unsigned KinsokuBits(unsigned code);
