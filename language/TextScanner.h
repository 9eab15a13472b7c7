// The language scanner interface shared by the program and the plug-ins, with the plain records
// that cross between them. The base class is defined inline so that each module compiles its own.
#pragma once

#include "base/Sjis.h"
#include "base/SjisClass.h"
#include "base/SjisCompare.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <map>
#include <new>
#include <string>
#include <string_view>

struct SmartIndentProvider;

// Token classes: the colour index of a token. 5 and 29 have no name.
enum TokenClass : int {
    FgText = 0,
    FgComment = 1,
    FgString = 2,
    FgCharacter = 3,
    FgHTMLTag = 4,
    FgNumber = 6,
    FgIdentifier = 7,
    FgKeyword = 8,
    FgInstruction = 9,
    FgRegister = 10,
    FgPreprocessor = 11,
    FgUserKeyword1 = 12,
    FgUserKeyword2 = 13,
    FgUserKeyword3 = 14,
    FgUserKeyword4 = 15,
    FgHTMLElementName = 16,
    FgHTMLAttributeName = 17,
    FgHTMLDelimiter = 18,
    FgHTMLURL = 19,
    FgHTMLEntity = 20,
    FgSystemCall = 21,
    FgSystemType = 22,
    FgSystemSymbol = 23,
    FgBuiltinFunction = 24,
    FgPredefinedSymbol = 25,
    FgRegularExpression = 26,
    FgSequenceNumber = 27,
    FgHTMLIllegalCharacter = 28,
    FgAux1 = 30,
    FgAuxComment1 = 50,
    FgAuxString1 = 55,
};

constexpr int kTokenClassCount = 60;

// What bracket matching and painting make of a token class.
enum TokenCategory : int {
    CategoryPlain = 1,
    CategoryComment = 2,
    CategoryString = 3,
    CategoryHtmlTag = 4,
    CategoryRegularExpression = 5,
    CategorySequenceNumber = 6,
    CategoryWord = 7,
};

constexpr TokenCategory CategoryOfClass(int tokenClass) {
    constexpr unsigned char table[kTokenClassCount] = {
        1, 2, 3, 3, 4, 1, 1, 7, 7, 7, 7, 1, 1, 1, 1, 1, 4, 4, 4, 4,  // 0-19
        1, 7, 7, 7, 7, 7, 5, 6, 1, 4, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,  // 20-39
        1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3,  // 40-59
    };
    return (tokenClass >= 0 && tokenClass < kTokenClassCount) ? static_cast<TokenCategory>(table[tokenClass])
                                                               : CategoryPlain;
}

// Lexical states: 1-1023 carried from line to line; state >> 7 names the embedded sub-language.
constexpr int kFirstLineState = 1;
constexpr int kMaxScanState = 1023;
constexpr int kSubLanguageShift = 7;

// The record a scanner reads and fills for one token.
struct ScanContext {
    const char* cur;         // in: where to scan; out: the end of the token
    const char* end;         // the end of the line's text, line break excluded
    const char* tokenStart;  // out: the value of cur on entry
    const char* textStart;   // out: where the token's text begins after leading blanks
    std::int32_t tokenClass;
    std::uint16_t state;
    std::uint8_t closed;  // the token ends a construct begun on an earlier line
    std::uint8_t reserved;
    std::int32_t depth;       // nesting depth, carried across lines
    std::int32_t tokenIndex;  // tokens scanned on this line so far
    std::int32_t aux0;        // cleared at every line start
    std::int32_t aux1;        // cleared at every line start
    std::int32_t aux2;        // carried across lines
    std::int32_t aux3;        // carried across lines
};

// One row of a language table; a table ends with a row whose id is null.
struct LanguageRecord {
    const char* id;
    const char* title;
    const char* extensions;  // blank-separated, without dots
    int tabWidth;
};

// A scanner's static description. A scanner whose states reach 128 or more provides one
// descriptor per sub-language, consecutively; the one for a state is at index state >> 7.
struct LanguageDescriptor {
    const char* familyName;
    int reserved0;
    const char* lineComment;
    const char* blockCommentOpen;
    const char* blockCommentClose;
    int subLanguageColoring;
    const char* includePattern;  // group 1 is the included file name
    const char* ifdefPattern;    // if, elif, else and endif patterns, NUL-separated, ended by an empty entry
    const char* headingPattern;  // NUL-separated patterns ended by an empty entry
    const char* languageName;
    int caseFlag;
    const char* lineCommentKeyword;
    const SmartIndentProvider* indentProvider;
    int reserved1[3];
};

static_assert(sizeof(ScanContext) == (sizeof(void*) == 4 ? 48 : 64), "scan context layout");
static_assert(sizeof(LanguageRecord) == (sizeof(void*) == 4 ? 16 : 32), "language record layout");
static_assert(sizeof(LanguageDescriptor) == (sizeof(void*) == 4 ? 64 : 120), "language descriptor layout");

// A list of completion candidates owned by the caller. A scanner appends through the virtual
// Append, so every string is allocated by the owner's module and freed there.
class KeywordList {
public:
    virtual void Append(const char* text, std::size_t length) noexcept = 0;
    virtual int Count() const noexcept = 0;

protected:
    ~KeywordList() = default;
};

namespace scanner_text {

constexpr bool IsAsciiLetter(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
constexpr bool IsAsciiDigit(unsigned char c) { return c >= '0' && c <= '9'; }
constexpr bool IsAsciiAlnum(unsigned char c) { return IsAsciiLetter(c) || IsAsciiDigit(c); }
// Space, tab, LF, VT, FF and CR.
constexpr bool IsBlank(unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Folds the letters of a Shift JIS word in place, code page 932's way: ASCII, full-width Latin,
// Greek and Cyrillic; a character whose other case has another length is kept.
inline void FoldWord(char* word, std::size_t length, bool toUpper) {
    const char* end = word + length;
    for (char* p = word; p < end;) {
        std::size_t n = sjis::CharLength(p, end);
        unsigned code = n == 2 ? (static_cast<unsigned char>(p[0]) << 8 | static_cast<unsigned char>(p[1]))
                               : static_cast<unsigned char>(p[0]);
        unsigned folded = toUpper ? sjis::ToUpper(code) : sjis::ToLower(code);
        if ((folded > 0xFF) == (n == 2)) {
            if (n == 2) p[0] = static_cast<char>(folded >> 8);
            p[n - 1] = static_cast<char>(folded & 0xFF);
        }
        p += n;
    }
}

// The end of an exponent ("e" or "E", an optional sign, digits) at p, or p when none stands there.
inline const char* ExponentEnd(const char* p, const char* end) {
    if (p == end || (*p != 'e' && *p != 'E')) return p;
    const char* q = p + 1;
    if (q < end && (*q == '+' || *q == '-')) ++q;
    if (q == end || !IsAsciiDigit(static_cast<unsigned char>(*q))) return p;
    while (q < end && IsAsciiDigit(static_cast<unsigned char>(*q))) ++q;
    return q;
}

// Whether a keyword starts with prefix over the prefix's bytes, exactly or with case folded.
inline bool StartsWith(const std::string& keyword, const char* prefix, std::size_t prefixLength, bool matchCase) {
    return matchCase ? sjis::CompareBytes(keyword.c_str(), prefix, prefixLength) == 0
                     : sjis::CompareBytesNoCase(keyword.c_str(), prefix, prefixLength) == 0;
}

}  // namespace scanner_text

// Base of every scanner. The layout up to keywords is read across the module boundary.
class TextScanner {
public:
    explicit TextScanner(const LanguageDescriptor* languageDescriptor) noexcept : descriptor(languageDescriptor) {}
    TextScanner(const TextScanner&) = delete;
    TextScanner& operator=(const TextScanner&) = delete;

    virtual ~TextScanner() { delete[] wordBuffer; }

    // Scans one token at cur and returns its length; 0 only when cur is at end.
    virtual int ScanToken(ScanContext* context) noexcept {
        context->tokenStart = context->cur;
        context->textStart = context->cur;
        context->tokenClass = FgText;
        context->cur = context->end;
        return static_cast<int>(context->end - context->tokenStart);
    }

    virtual bool IsWordChar(int character) noexcept { return false; }

    virtual const char* GetHelp(const char* word, int state) noexcept { return nullptr; }

    // Appends the keywords that start with prefix and are longer than it; returns the list's count.
    virtual int EnumKeywords(const char* prefix, KeywordList* list, int state) noexcept {
        if (!prefix) prefix = "";
        std::size_t prefixLength = std::strlen(prefix);
        for (const auto& entry : keywords) {
            if (entry.first.size() > prefixLength &&
                scanner_text::StartsWith(entry.first, prefix, prefixLength, caseSensitive != 0))
                list->Append(entry.first.data(), entry.first.size());
        }
        return list->Count();
    }

    virtual void AddKeyword(const char* word, int tokenClass) noexcept {
        try {
            InsertKeyword(word, tokenClass);
        } catch (const std::bad_alloc&) {
            // The keyword is left out; the scanner goes on without it.
        }
    }

    virtual void ResetKeywords() noexcept {
        keywords.clear();
        longestKeyword = 0;
    }

    std::uint8_t caseSensitive = 1;
    std::uint8_t foldUpper = 0;
    std::uint8_t lineIndependent = 1;
    std::uint8_t blockNavigation = 0;
    const LanguageDescriptor* descriptor;
    int longestKeyword = 0;

protected:
    // Adds a keyword (folded unless case-sensitive, white space trimmed); may throw bad_alloc.
    void InsertKeyword(const char* word, int tokenClass) {
        if (!word) return;
        std::string_view text(word);
        while (!text.empty() && scanner_text::IsBlank(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
        while (!text.empty() && scanner_text::IsBlank(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
        if (text.empty()) return;
        std::string key(text);
        if (!caseSensitive) scanner_text::FoldWord(&key[0], key.size(), foldUpper != 0);
        int length = static_cast<int>(key.size());
        keywords[std::move(key)] = tokenClass;
        if (length > longestKeyword) longestKeyword = length;
        if (length + 1 > wordBufferSize) {
            int size = (length / 16 + 1) * 16;
            char* buffer = new char[size];
            delete[] wordBuffer;
            wordBuffer = buffer;
            wordBufferSize = size;
        }
    }

    // The class of a keyword, or -1. Words longer than the longest keyword are never copied.
    int FindKeyword(const char* word, std::size_t length) const {
        if (length == 0 || length > static_cast<std::size_t>(longestKeyword)) return -1;
        std::string_view key(word, length);
        if (!caseSensitive) {
            if (!wordBuffer || length >= static_cast<std::size_t>(wordBufferSize)) return -1;
            for (std::size_t i = 0; i < length; ++i) wordBuffer[i] = word[i];
            wordBuffer[length] = '\0';
            scanner_text::FoldWord(wordBuffer, length, foldUpper != 0);
            key = std::string_view(wordBuffer, length);
        }
        auto found = keywords.find(key);
        return found == keywords.end() ? -1 : found->second;
    }

    int wordBufferSize = 0;
    char* wordBuffer = nullptr;
    std::map<std::string, int, std::less<>> keywords;
};
