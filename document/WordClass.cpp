// Character classes of word navigation.
#include "document/WordClass.h"

#include "base/SjisClass.h"

namespace word_class {

bool IsSingleByteWordChar(unsigned char c) {
    return c == '_' || sjis::IsAlnum(c);
}

// Full-width digits, capitals and small letters, and the full-width underscore.
bool IsFullWidthAlnum(unsigned code) {
    return (code >= 0x824F && code <= 0x8258) || (code >= 0x8260 && code <= 0x8279) ||
           (code >= 0x8281 && code <= 0x829A) || code == 0x8151;
}

// Kanji, half-width and full-width katakana, the repeat mark and the long vowel mark.
bool IsStem(unsigned code) {
    return (code >= 0x889F && code <= 0xFCFC) || (code >= 0xA6 && code <= 0xDF) ||
           (code >= 0x8340 && code <= 0x8396) || code == 0x8158 || code == 0x815B;
}

// Hiragana. The two long vowel marks are in both classes, so a stem test may also match them.
bool IsTail(unsigned code) { return (code >= 0x829F && code <= 0x82F1) || code == 0x815B || code == 0xB0; }

}  // namespace word_class
