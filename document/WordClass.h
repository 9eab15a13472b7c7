// Character classes of word navigation: single-byte word characters and the Japanese word classes.
#pragma once

namespace word_class {

// Letters and digits as code page 932 classifies single bytes (half-width katakana included), and '_'.
bool IsSingleByteWordChar(unsigned char c);

// ASCII white space: tab, LF, VT, FF, CR, space.
inline bool IsBlankByte(unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// By character code (lead * 256 + trail for double-byte characters).
bool IsFullWidthAlnum(unsigned code);
bool IsStem(unsigned code);
bool IsTail(unsigned code);

}  // namespace word_class
