// C++ and C# tokens. States: 1 code, 2 a block comment, 3 a string continued (C++ by a final
// backslash, C# a verbatim string), 4 a C++ character constant continued by a final backslash.
#include "plugins/web/CFamilyNetScanner.h"

#include "plugins/web/DotNetKeywords.h"

#include <cstring>
#include <new>

namespace {

enum State : int { kCode = 1, kComment = 2, kString = 3, kCharacter = 4 };

// The token index jumps here after "__declspec", so its argument is token kDeclspecArgument.
constexpr int kDeclspecIndex = 1000000;
constexpr int kDeclspecArgument = kDeclspecIndex + 2;

enum : unsigned char {
    kWordBit = 0x01,
    kDigitBit = 0x02,
    kHexBit = 0x04,
    kBlankBit = 0x08,
    kSpecialBit = 0x10,
    kCSharpSpecialBit = 0x20,
    kEscapeBit = 0x40,
};

struct CFamilyCharClass {
    unsigned char bits[256] = {};
    constexpr CFamilyCharClass() {
        for (int c = 'A'; c <= 'Z'; ++c) bits[c] |= kWordBit;
        for (int c = 'a'; c <= 'z'; ++c) bits[c] |= kWordBit;
        bits[static_cast<unsigned char>('_')] |= kWordBit;
        for (int c = '0'; c <= '9'; ++c) bits[c] |= kDigitBit | kHexBit;
        for (int c = 'A'; c <= 'F'; ++c) bits[c] |= kHexBit;
        for (int c = 'a'; c <= 'f'; ++c) bits[c] |= kHexBit;
        for (int c = '\t'; c <= '\r'; ++c) bits[c] |= kBlankBit;
        bits[static_cast<unsigned char>(' ')] |= kBlankBit;
        for (unsigned char c : {'#', '%', '-', '.', '/', '<', '"', '\''}) bits[c] |= kSpecialBit | kCSharpSpecialBit;
        for (unsigned char c : {'>', '@', '\\'}) bits[c] |= kCSharpSpecialBit;
        for (unsigned char c : {'0', 'n', 'r', 't', 'v', 'x', 'a', 'b', 'f', 'u', 'U', '"', '\'', '\\'})
            bits[c] |= kEscapeBit;
    }
};

constexpr CFamilyCharClass kClass;

bool Has(const char* p, unsigned bits) { return (kClass.bits[static_cast<unsigned char>(*p)] & bits) != 0; }
char UpperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 0x20) : c; }

class CFamilyToken {
public:
    CFamilyToken(const TxCFamilyNetScanner& scanner, const CFamilyNetLanguage& language, ScanContext* context)
        : s_(scanner), l_(language), c_(context), end_(context->end) {}

    int Scan();

private:
    int Finish(const char* q) {
        c_->cur = q;
        return static_cast<int>(q - c_->tokenStart);
    }
    void SetState(int state) { c_->state = static_cast<std::uint16_t>(state); }
    bool Starts(const char* p, char a, char b) const { return end_ - p >= 2 && p[0] == a && p[1] == b; }

    int ScanCode();
    int ScanContinuedLiteral(char quote);
    int ScanLiteral(const char* q, char quote, bool continued);
    int ScanVerbatim(const char* q, bool continued);
    int ScanComment(const char* q, bool continued);
    int ScanNumber(const char* p);
    const char* IntegerSuffixes(const char* q) const;
    int ScanWord(const char* p, const char* q);
    int ScanRun(const char* p);

    const TxCFamilyNetScanner& s_;
    const CFamilyNetLanguage& l_;
    ScanContext* c_;
    const char* end_;
};

int CFamilyToken::Scan() {
    c_->tokenStart = c_->cur;
    c_->textStart = c_->cur;
    switch (c_->state) {
    case 0:
    case kCode: return ScanCode();
    case kComment: c_->tokenClass = FgComment; return ScanComment(c_->cur, true);
    case kString:
        c_->tokenClass = FgString;
        if (l_.csharp) return ScanVerbatim(c_->cur, true);
        return ScanContinuedLiteral('"');
    case kCharacter:
        if (!l_.csharp) {
            c_->tokenClass = FgCharacter;
            return ScanContinuedLiteral('\'');
        }
        break;
    default: break;
    }
    c_->tokenClass = FgText;
    SetState(kCode);
    return Finish(end_);
}

int CFamilyToken::ScanCode() {
    SetState(kCode);
    const char* p = c_->cur;
    while (p < end_ && Has(p, kBlankBit)) ++p;
    c_->textStart = p;
    c_->tokenClass = FgText;
    if (p == end_) return Finish(p);
    std::ptrdiff_t left = end_ - p;
    char c = *p;
    if (Starts(p, '/', '/')) {
        c_->tokenClass = FgComment;
        return Finish(end_);
    }
    if (Starts(p, '/', '*')) {
        c_->tokenClass = FgComment;
        return ScanComment(p + 2, false);
    }
    int index = ++c_->tokenIndex;
    if (c == '#' && index == 1) {
        c_->tokenClass = FgPreprocessor;
        c_->aux0 = 1;
        return Finish(p + 1);
    }
    if (c == '"' || c == '\'') {
        c_->tokenClass = FgString;
        return ScanLiteral(p + 1, c, false);
    }
    if (!l_.csharp && (c == 'L' || c == 'l') && left >= 2 && (p[1] == '"' || p[1] == '\'')) {
        c_->tokenClass = FgString;
        return ScanLiteral(p + 2, p[1], false);
    }
    if (l_.csharp && c == '@' && left >= 2) {
        if (p[1] == '"') {
            c_->tokenClass = FgString;
            return ScanVerbatim(p + 2, false);
        }
        if (Has(p + 1, kWordBit) && !Has(p + 1, kDigitBit)) {
            const char* q = p + 1;
            while (q < end_ && Has(q, kWordBit | kDigitBit)) ++q;
            c_->tokenClass = FgIdentifier;
            return Finish(q);
        }
    }
    if (l_.csharp && c == '\\' && left >= 2 && (p[1] == 'u' || p[1] == 'U')) {
        const char* q = p + 2;
        while (q < end_ && q < p + 6 && Has(q, kHexBit)) ++q;
        return Finish(q);
    }
    if (Has(p, kDigitBit) || (c == '.' && left >= 2 && Has(p + 1, kDigitBit))) return ScanNumber(p);
    if (!l_.csharp && c == '<' && c_->aux0 == 1 && index == 3) {
        const char* q = p + 1;
        while (q < end_ && *q != '>') q = sjis::NextChar(q, end_);
        c_->tokenClass = FgString;
        return Finish(q < end_ ? q + 1 : end_);
    }
    if (Has(p, kWordBit)) {
        const char* q = p;
        while (q < end_ && Has(q, kWordBit | kDigitBit)) ++q;
        return ScanWord(p, q);
    }
    return ScanRun(p);
}

// The rest of a C++ literal; at the line end the state stays, except that an empty line ends it.
int CFamilyToken::ScanContinuedLiteral(char quote) {
    if (c_->cur == end_) {
        if (c_->tokenIndex == 0) SetState(kCode);
        return Finish(end_);
    }
    return ScanLiteral(c_->cur, quote, true);
}

// A quoted literal up to its quote; a backslash escapes the next byte (in C# only an escape
// letter). A C++ literal whose last byte is a backslash goes on in the next line.
int CFamilyToken::ScanLiteral(const char* q, char quote, bool continued) {
    int continuedState = quote == '"' ? kString : kCharacter;
    if (continued) ++c_->tokenIndex;
    while (q < end_) {
        if (*q == '\\') {
            if (q + 1 == end_) {
                if (!l_.csharp) SetState(continuedState);
                return Finish(end_);
            }
            if (!l_.csharp || Has(q + 1, kEscapeBit)) {
                q = sjis::NextChar(q + 1, end_);
                continue;
            }
        }
        if (*q == quote) {
            if (continued) {
                c_->closed = 1;
                SetState(kCode);
            }
            return Finish(q + 1);
        }
        q = sjis::NextChar(q, end_);
    }
    if (continued) SetState(kCode);
    return Finish(end_);
}

// A verbatim string: a doubled quote stays inside; open at the line end, it goes on.
int CFamilyToken::ScanVerbatim(const char* q, bool continued) {
    if (continued && q < end_) ++c_->tokenIndex;
    while (q < end_) {
        if (*q == '"') {
            if (end_ - q >= 2 && q[1] == '"') {
                q += 2;
                continue;
            }
            if (continued) c_->closed = 1;
            SetState(kCode);
            return Finish(q + 1);
        }
        q = sjis::NextChar(q, end_);
    }
    SetState(kString);
    return Finish(end_);
}

int CFamilyToken::ScanComment(const char* q, bool continued) {
    while (q < end_) {
        if (Starts(q, '*', '/')) {
            if (continued) c_->closed = 1;
            SetState(kCode);
            return Finish(q + 2);
        }
        q = sjis::NextChar(q, end_);
    }
    SetState(kComment);
    return Finish(end_);
}

// Integer suffixes: C++ at most one "U" and one of "L", "LL" or "I64"; C# at most one "U" and one "L".
const char* CFamilyToken::IntegerSuffixes(const char* q) const {
    bool unsignedSeen = false, longSeen = false;
    while (q < end_) {
        char u = UpperAscii(*q);
        if (u == 'U' && !unsignedSeen) {
            unsignedSeen = true;
            ++q;
        } else if (u == 'L' && !longSeen) {
            longSeen = true;
            ++q;
            if (!l_.csharp && q < end_ && UpperAscii(*q) == 'L') ++q;
        } else if (!l_.csharp && u == 'I' && !longSeen && end_ - q >= 3 && q[1] == '6' && q[2] == '4') {
            longSeen = true;
            q += 3;
        } else {
            break;
        }
    }
    return q;
}

int CFamilyToken::ScanNumber(const char* p) {
    c_->tokenClass = FgNumber;
    const char* q = p;
    if (*q == '0' && end_ - q >= 2 && (q[1] == 'x' || q[1] == 'X')) {
        q += 2;
        while (q < end_ && Has(q, kHexBit)) ++q;
        return Finish(IntegerSuffixes(q));
    }
    while (q < end_ && Has(q, kDigitBit)) ++q;
    bool real = false;
    if (q < end_ && *q == '.') {
        real = true;
        ++q;
        while (q < end_ && Has(q, kDigitBit)) ++q;
    }
    if (q < end_ && (*q == 'e' || *q == 'E')) {
        const char* r = q + 1;
        if (r < end_ && (*r == '+' || *r == '-')) ++r;
        if (r < end_ && Has(r, kDigitBit)) {
            real = true;
            q = r;
            while (q < end_ && Has(q, kDigitBit)) ++q;
        }
    }
    if (q == end_) return Finish(q);
    char u = UpperAscii(*q);
    bool realSuffix = l_.csharp ? (u == 'M' || u == 'D' || u == 'F') : (u == 'F' || (real && u == 'L'));
    if (realSuffix) return Finish(q + 1);
    if (real) return Finish(q);
    return Finish(IntegerSuffixes(q));
}

int CFamilyToken::ScanWord(const char* p, const char* q) {
    std::size_t length = static_cast<std::size_t>(q - p);
    c_->tokenClass = FgIdentifier;
    if (const char* word = s_.CopyWord(p, length)) {
        const KeywordRecord* row = l_.table->Find(word);
        if (!row) row = g_dotNetKeywords.Find(word);
        if (row) {
            int rowClass = row->flags & 0xFF;
            if (c_->aux0 == 1 && c_->tokenIndex == 2 && (row->flags & kDirectiveKind)) {
                c_->tokenClass = FgPreprocessor;
            } else if (!l_.csharp && (row->flags & kDeclspecArgumentKind)) {
                c_->tokenClass = c_->tokenIndex == kDeclspecArgument ? rowClass : FgIdentifier;
            } else {
                c_->tokenClass = rowClass;
            }
            if (!l_.csharp && (row->flags & kDeclspecKind)) c_->tokenIndex = kDeclspecIndex;
        }
    }
    int user = s_.UserClass(p, length);
    if (user >= 0) c_->tokenClass = user;
    return Finish(q);
}

int CFamilyToken::ScanRun(const char* p) {
    unsigned stop = kWordBit | kDigitBit | (l_.csharp ? kCSharpSpecialBit : kSpecialBit);
    const char* q = sjis::NextChar(p, end_);
    while (q < end_ && !Has(q, stop)) q = sjis::NextChar(q, end_);
    return Finish(q);
}

int LongestName(int a, int b) { return a > b ? a : b; }

}  // namespace

TxCFamilyNetScanner::TxCFamilyNetScanner(const CFamilyNetLanguage& language) : language_(language) {
    caseSensitive = 1;
    foldUpper = 0;
    lineIndependent = 0;
    blockNavigation = 0;
    descriptor = language.descriptor;
    ResetKeywords();
    if (!wordBuffer) throw std::bad_alloc();
}

int TxCFamilyNetScanner::ScanToken(ScanContext* context) noexcept {
    context->closed = 0;
    return CFamilyToken(*this, language_, context).Scan();
}

bool TxCFamilyNetScanner::IsWordChar(int character) noexcept {
    if (character < 0 || character > 255) return false;
    unsigned char c = static_cast<unsigned char>(character);
    return scanner_text::IsAsciiAlnum(c) || c == '_';
}

const char* TxCFamilyNetScanner::GetHelp(const char* word, int) noexcept {
    if (!word || !*word) return nullptr;
    const KeywordRecord* row = language_.table->Find(word);
    if (!row || !row->help || !*row->help) row = g_dotNetKeywords.Find(word);
    return row && row->help && *row->help ? row->help : nullptr;
}

int TxCFamilyNetScanner::EnumKeywords(const char* prefix, KeywordList* list, int state) noexcept {
    TextScanner::EnumKeywords(prefix, list, state);
    language_.table->AppendCandidates(prefix, list);
    return g_dotNetKeywords.AppendCandidates(prefix, list);
}

// Both tables are built once per process; the word buffer holds the longest name of either.
void TxCFamilyNetScanner::ResetKeywords() noexcept {
    TextScanner::ResetKeywords();
    int longest = LongestName(language_.table->Build(), g_dotNetKeywords.Build());
    if (longestKeyword < longest) longestKeyword = longest;
    int size = (longest / 16 + 1) * 16;
    if (wordBufferSize < size) {
        char* buffer = new (std::nothrow) char[size];
        if (!buffer) return;
        delete[] wordBuffer;
        wordBuffer = buffer;
        wordBufferSize = size;
    }
}

const char* TxCFamilyNetScanner::CopyWord(const char* word, std::size_t length) const {
    if (!wordBuffer || length >= static_cast<std::size_t>(wordBufferSize)) return nullptr;
    std::memcpy(wordBuffer, word, length);
    wordBuffer[length] = '\0';
    return wordBuffer;
}
