// Character classes of the pattern engine: the word test, the POSIX-style named classes, and the
// class letters with their bracket names.
#pragma once

#include <cstdint>
#include <vector>

// {first, last} codes inclusive. A range whose first is above its last is a named class: first is
// 0xFFFF and last holds the class code 0-25 tested with IsCharClass.
struct RegexCharRange {
    std::uint16_t first;
    std::uint16_t last;
    bool IsNamedClass() const { return first > last; }
};

constexpr std::uint16_t kNamedClassMark = 0xFFFF;

// The word characters of every word test: exactly A-Z, a-z, 0-9 and '_'.
inline bool IsRegexWordByte(unsigned char byte) {
    return (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') || byte == '_';
}

// Class codes 0-12: alnum alpha ascii blank cntrl digit graph lower print punct space upper
// xdigit; 13-25 are their exact negations. Only codes below 256 belong to 0-12.
bool IsCharClass(unsigned code, int charClass);

// The ranges of a class letter of "wsdzkhjyWSDZKHJY", or null for any other letter.
const std::vector<RegexCharRange>* RegexClassRanges(char letter);

// When text starts with one of the 36 bracket names ("[:alpha:]" ... "[:^hankakukana:]"),
// sets its length and ranges and returns true.
bool MatchBracketName(const char* text, std::size_t* length, std::vector<RegexCharRange>* ranges);
