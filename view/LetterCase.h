// Letter-case conversion of Shift JIS text: single-byte letters only, double-byte characters
// stepped over whole and never changed.
#pragma once

#include <string>

enum class TxLetterCase { kUpper, kLower, kSwap, kCapitalize };

// Converts text in place; true when any letter changed. For kCapitalize a letter that follows a
// letter becomes lower-case and any other letter upper-case; followsLetter says whether the
// character before the text is a single-byte letter.
bool ConvertLetterCase(std::string& text, TxLetterCase kind, bool followsLetter);

// Whether the single character at text[offset] is a single-byte ASCII letter (a trail byte never is).
bool IsSingleByteLetterAt(const char* text, int length, int offset);
