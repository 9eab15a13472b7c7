// The JavaScript and VBScript word tables: names with the flags their scanners read.
#pragma once

#include <cstddef>
#include <cstdint>

class KeywordList;

struct JavaScriptKeyword {
    char name[16];
    std::uint32_t flags;  // low byte the token class; 0x100 an operand has been seen after it
};

// The first kJavaScriptMapCount rows fill the shared word map; the rest are completion candidates only.
constexpr std::size_t kJavaScriptKeywordCount = 108;
constexpr std::size_t kJavaScriptMapCount = 104;
extern const JavaScriptKeyword kJavaScriptKeywords[kJavaScriptKeywordCount];

struct VBScriptKeyword {
    const char* name;
    std::uint32_t flags;  // low byte a token class or a code resolved by position; the rest kinds
    std::uint32_t reserved;
    const char* help;
};

// Two runs, each sorted with ASCII letters folded to lower case: the words the scanner colours,
// and the statement phrases and named constants offered for help and completion.
constexpr std::size_t kVBScriptWordCount = 167;
constexpr std::size_t kVBScriptPhraseCount = 103;
extern const VBScriptKeyword kVBScriptWords[kVBScriptWordCount];
extern const VBScriptKeyword kVBScriptPhrases[kVBScriptPhraseCount];

// The help of a word or phrase of either run, or null.
const char* FindVBScriptHelp(const char* word);
// The words and phrases of both runs that begin with prefix (without case) and are longer than it.
void AppendVBScriptCandidates(const char* prefix, KeywordList* list);
