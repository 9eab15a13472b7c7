// Character classes and case of code page 932 codes from fixed tables, the same in every locale.
#pragma once

namespace sjis {

// A code is a single byte (below 0x100) or lead << 8 | trail. A code that is no character (a lone
// lead byte, an unassigned or invalid double-byte code, the user-defined area) is in no class.

// Letters: ASCII and full-width letters, Greek, Cyrillic, kana (half-width too), kanji, Roman numerals.
bool IsAlpha(unsigned code);
// 0-9 and the full-width digits.
bool IsDigit(unsigned code);
bool IsAlnum(unsigned code);
// 09-0D, space and the ideographic space 8140.
bool IsSpace(unsigned code);
// Punctuation and symbols: every printing character that is neither a letter nor a digit.
bool IsPunct(unsigned code);
// Printing characters other than the spaces.
bool IsGraph(unsigned code);
// Printing characters: IsGraph, space and the ideographic space (not the controls 09-0D).
bool IsPrint(unsigned code);
// Letters with a case: ASCII, full-width Latin, Greek and Cyrillic (and Angstrom 81F0, upper only).
bool IsUpper(unsigned code);
bool IsLower(unsigned code);

// The other case of a letter that has one in code page 932; any other code unchanged.
unsigned ToUpper(unsigned code);
unsigned ToLower(unsigned code);

}  // namespace sjis
