// The class tables of the pattern engine and the code page 932 named-class tests.
#include "language/RegexCharClass.h"

#include <cstring>

namespace {

bool IsAsciiAlpha(unsigned c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsAsciiDigit(unsigned c) { return c >= '0' && c <= '9'; }
bool IsAsciiGraph(unsigned c) { return c > 0x20 && c < 0x7F; }
bool IsAsciiPunct(unsigned c) { return IsAsciiGraph(c) && !IsAsciiAlpha(c) && !IsAsciiDigit(c); }
// Single-byte katakana of code page 932: letters A6-DF, punctuation A1-A5.
bool IsKanaLetter(unsigned c) { return c >= 0xA6 && c <= 0xDF; }
bool IsKanaPunct(unsigned c) { return c >= 0xA1 && c <= 0xA5; }

bool IsPositiveClass(unsigned c, int charClass) {
    // Double-byte codes belong to no positive class, so each negated class holds all of them:
    // 0x82A0 is in [:^alpha:].
    if (c > 0xFF) return false;
    switch (charClass) {
    // Half-width kana letters count as letters here and in alpha, graph and print, but not as
    // ascii.
    case 0: return IsAsciiAlpha(c) || IsAsciiDigit(c) || IsKanaLetter(c);
    case 1: return IsAsciiAlpha(c) || IsKanaLetter(c);
    case 2: return c < 0x80;
    case 3: return c == ' ' || c == '\t';
    case 4: return c < 0x20 || c == 0x7F;
    case 5: return IsAsciiDigit(c);
    case 6: return IsAsciiGraph(c) || IsKanaLetter(c) || IsKanaPunct(c);
    case 7: return c >= 'a' && c <= 'z';
    case 8: return c == ' ' || IsAsciiGraph(c) || IsKanaLetter(c) || IsKanaPunct(c);
    case 9: return IsAsciiPunct(c) || IsKanaPunct(c);
    case 10: return c == ' ' || (c >= 0x09 && c <= 0x0D);
    case 11: return c >= 'A' && c <= 'Z';
    case 12: return IsAsciiDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
    default: return false;
    }
}

// bracketName is null for a class that has only its letter.
struct ClassRow {
    char letter;
    const char* bracketName;
    std::vector<RegexCharRange> ranges;
};

const std::vector<ClassRow>& ClassRows() {
    // Built on the first call and kept until the program ends, since RegexClassRanges hands out
    // pointers into it. Each capital letter's row is the exact complement of its small letter's
    // row over 0x0000-0xFFFF, so a change to one needs the matching change to the other.
    static const std::vector<ClassRow> rows = {
        {'w', nullptr, {{0x41, 0x5A}, {0x61, 0x7A}, {0x30, 0x39}, {0x5F, 0x5F}}},
        {'s', nullptr, {{0x09, 0x0D}, {0x20, 0x20}, {0x8140, 0x8140}}},
        {'d', nullptr, {{0x30, 0x39}}},
        {'z', "[:zenkaku:]", {{0x8140, 0xFCFC}}},
        {'k', "[:kanji:]", {{0x889F, 0xFCFC}}},
        {'h', "[:hirakana:]", {{0x829F, 0x82F1}, {0x815B, 0x815B}}},
        {'j', "[:katakana:]", {{0x8340, 0x8396}, {0x815B, 0x815B}}},
        {'y', "[:hankakukana:]", {{0xA1, 0xDF}}},
        {'W', nullptr, {{0x00, 0x2F}, {0x3A, 0x40}, {0x5B, 0x5E}, {0x60, 0x60}, {0x7B, 0xFFFF}}},
        {'S', nullptr, {{0x00, 0x08}, {0x0E, 0x1F}, {0x21, 0x813F}, {0x8141, 0xFFFF}}},
        {'D', nullptr, {{0x00, 0x2F}, {0x3A, 0xFFFF}}},
        {'Z', "[:^zenkaku:]", {{0x00, 0x813F}, {0xFCFD, 0xFFFF}}},
        {'K', "[:^kanji:]", {{0x00, 0x889E}, {0xFCFD, 0xFFFF}}},
        {'H', "[:^hirakana:]", {{0x00, 0x815A}, {0x815C, 0x829E}, {0x82F2, 0xFFFF}}},
        {'J', "[:^katakana:]", {{0x00, 0x815A}, {0x815C, 0x833F}, {0x8397, 0xFFFF}}},
        {'Y', "[:^hankakukana:]", {{0x00, 0xA0}, {0xE0, 0xFFFF}}},
    };
    return rows;
}

// The position is the class code, so the order must follow the cases of IsPositiveClass, with each
// negation 13 places later: [:digit:] is 5 and [:^digit:] is 18.
const char* const kNamedClasses[26] = {
    "[:alnum:]",  "[:alpha:]",  "[:ascii:]",  "[:blank:]",  "[:cntrl:]",  "[:digit:]",  "[:graph:]",
    "[:lower:]",  "[:print:]",  "[:punct:]",  "[:space:]",  "[:upper:]",  "[:xdigit:]", "[:^alnum:]",
    "[:^alpha:]", "[:^ascii:]", "[:^blank:]", "[:^cntrl:]", "[:^digit:]", "[:^graph:]", "[:^lower:]",
    "[:^print:]", "[:^punct:]", "[:^space:]", "[:^upper:]", "[:^xdigit:]"};

}  // namespace

bool IsCharClass(unsigned code, int charClass) {
    if (charClass >= 0 && charClass <= 12) return IsPositiveClass(code, charClass);
    if (charClass >= 13 && charClass <= 25) return !IsPositiveClass(code, charClass - 13);
    // A code outside 0-25 matches nothing; it is not treated as a negation.
    return false;
}

const std::vector<RegexCharRange>* RegexClassRanges(char letter) {
    for (const ClassRow& row : ClassRows()) {
        // The comparison is case-sensitive, because 'w' and 'W' are opposite classes.
        if (row.letter == letter) return &row.ranges;
    }
    return nullptr;
}

bool MatchBracketName(const char* text, std::size_t* length, std::vector<RegexCharRange>* ranges) {
    // Only the start of text has to match. Every name ends in its only ":]", so none is a prefix
    // of another and the order of the tests does not affect the result.
    for (int code = 0; code < 26; ++code) {
        std::size_t n = std::strlen(kNamedClasses[code]);
        if (std::strncmp(text, kNamedClasses[code], n) == 0) {
            *length = n;
            // The mark 0xFFFF is above any class code, which is what makes IsNamedClass true.
            // Earlier contents of ranges are replaced.
            ranges->assign(1, RegexCharRange{kNamedClassMark, static_cast<std::uint16_t>(code)});
            return true;
        }
    }
    for (const ClassRow& row : ClassRows()) {
        // The rows for w, s and d and their capitals have no bracket name, and strlen must not be
        // given null.
        if (!row.bracketName) continue;
        std::size_t n = std::strlen(row.bracketName);
        if (std::strncmp(text, row.bracketName, n) == 0) {
            *length = n;
            *ranges = row.ranges;
            return true;
        }
    }
    // When nothing matches, length and ranges are left as they were.
    return false;
}
