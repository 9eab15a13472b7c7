// The Perl keyword table: every keyword, function, special variable and quote or pattern
// operator with its token class, its scanning flags and a one-line help text.
#pragma once

#include <cstddef>

// Flags kept above the token class in a keyword map value.
enum PerlKeywordFlag : int {
    kPerlClassMask = 0xFF,
    kPerlBlockKeyword = 0x100,       // sub, do: the next name is not looked up
    kPerlEndOfScript = 0x200,        // __END__, __DATA__: the rest of the file is data
    kPerlOperatorUnlessAssign = 0x400,  // x: an operator only when not followed by '='
    kPerlFormat = 0x800,             // format: a format body follows the line
    kPerlOperandFollows = 0x8000,    // an operand follows, so '/' starts a pattern
};

struct PerlKeyword {
    const char* name;
    int value;  // token class | flags
    const char* help;
};

extern const PerlKeyword kPerlKeywords[];
extern const std::size_t kPerlKeywordCount;

// The help text of a keyword, by binary search over the names in byte order; null when unknown.
const char* FindPerlKeywordHelp(const char* word);
