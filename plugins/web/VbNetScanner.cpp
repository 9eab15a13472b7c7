// Visual Basic .NET tokens. aux0 holds the flags of the last word: shifted right by 8 when a token
// starts, so its low byte tells each token the kinds of the word before it. aux1 is 1 on a
// directive line.
#include "plugins/web/VbNetScanner.h"

#include "plugins/web/DotNetKeywords.h"

#include <cstring>
#include <new>

namespace {

// The kinds of the previous word once aux0 is shifted.
constexpr std::uint32_t kAfterMember = kVbMemberKind >> 8;

enum : unsigned char {
    kLetterBit = 0x01,
    kDigitBit = 0x02,
    kHexBit = 0x04,
    kBlankBit = 0x08,
    kWordBit = 0x10,  // letters, digits and "_"
    kSpecialBit = 0x20,
    kTypeCharBit = 0x40,  // identifier type characters
    kDateBit = 0x80,      // what a date literal holds between its "#"
};

struct VbNetCharClass {
    unsigned char bits[256] = {};
    constexpr VbNetCharClass() {
        for (int c = 'A'; c <= 'Z'; ++c) bits[c] |= kLetterBit | kWordBit;
        for (int c = 'a'; c <= 'z'; ++c) bits[c] |= kLetterBit | kWordBit;
        bits[static_cast<unsigned char>('_')] |= kWordBit;
        for (int c = '0'; c <= '9'; ++c) bits[c] |= kDigitBit | kHexBit | kWordBit | kDateBit;
        for (int c = 'A'; c <= 'F'; ++c) bits[c] |= kHexBit;
        for (int c = 'a'; c <= 'f'; ++c) bits[c] |= kHexBit;
        for (int c = '\t'; c <= '\r'; ++c) bits[c] |= kBlankBit | kDateBit;
        bits[static_cast<unsigned char>(' ')] |= kBlankBit | kDateBit;
        for (unsigned char c : {'"', '\'', '-', '.', '<', '%', '&', '#'}) bits[c] |= kSpecialBit;
        for (unsigned char c : {'$', '!', '@', '%', '&', '#'}) bits[c] |= kTypeCharBit;
        for (unsigned char c : {'-', '/', ':', 'A', 'M', 'P', 'a', 'm', 'p'}) bits[c] |= kDateBit;
    }
};

constexpr VbNetCharClass kClass;

bool Has(const char* p, unsigned bits) { return (kClass.bits[static_cast<unsigned char>(*p)] & bits) != 0; }
char UpperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 0x20) : c; }
bool IsIntegerSuffix(char c) {
    char u = UpperAscii(c);
    return u == 'I' || u == 'L' || u == 'S' || c == '%' || c == '&';
}
bool IsRealSuffix(char c) {
    char u = UpperAscii(c);
    return u == 'R' || u == 'D' || u == 'F' || c == '!' || c == '@' || c == '#';
}

class VbNetToken {
public:
    VbNetToken(const TxVbNetScanner& scanner, ScanContext* context) : s_(scanner), c_(context), end_(context->end) {}

    int Scan();

private:
    int Finish(const char* q) {
        c_->cur = q;
        return static_cast<int>(q - c_->tokenStart);
    }
    std::uint32_t Kinds() const { return static_cast<std::uint32_t>(c_->aux0); }
    void Mark(std::uint32_t bits) { c_->aux0 = static_cast<std::int32_t>(Kinds() | bits); }

    int ScanString(const char* q);
    int ScanDate(const char* p);
    int ScanRadixNumber(const char* p);
    int ScanNumber(const char* p);
    int ScanWord(const char* p);
    int ScanRun(const char* p);

    const TxVbNetScanner& s_;
    ScanContext* c_;
    const char* end_;
};

int VbNetToken::Scan() {
    const char* p = c_->cur;
    c_->tokenStart = p;
    c_->textStart = p;
    while (p < end_ && Has(p, kBlankBit)) ++p;
    c_->textStart = p;
    if (Kinds() & kVbRemKind) {
        c_->tokenClass = FgComment;
        return Finish(end_);
    }
    c_->tokenClass = FgText;
    c_->aux0 = static_cast<std::int32_t>(Kinds() >> 8);
    if (p == end_) return Finish(p);
    ++c_->tokenIndex;
    std::ptrdiff_t left = end_ - p;
    char c = *p;
    if (c == '"') {
        c_->tokenClass = FgString;
        return ScanString(p + 1);
    }
    if (c == '#') {
        if (c_->tokenIndex == 1) {
            c_->tokenClass = FgPreprocessor;
            c_->aux1 = 1;
            return Finish(p + 1);
        }
        return ScanDate(p);
    }
    if (c == '&' && left >= 3) return ScanRadixNumber(p);
    if (c == '\'') {
        c_->tokenClass = FgComment;
        return Finish(end_);
    }
    if (Has(p, kDigitBit) || (c == '.' && left >= 2 && Has(p + 1, kDigitBit))) return ScanNumber(p);
    if (c == '.') Mark(kVbMemberKind);
    if (Has(p, kLetterBit) || c == '_') return ScanWord(p);
    return ScanRun(p);
}

// A string up to its quote (a doubled quote starts the next string); a "c" right after the quote
// makes it a character literal.
int VbNetToken::ScanString(const char* q) {
    while (q < end_ && *q != '"') q = sjis::NextChar(q, end_);
    if (q == end_) return Finish(end_);
    ++q;
    if (q < end_ && (*q == 'c' || *q == 'C')) ++q;
    return Finish(q);
}

int VbNetToken::ScanDate(const char* p) {
    const char* q = p + 1;
    while (q < end_ && Has(q, kDateBit)) ++q;
    if (q < end_ && *q == '#') {
        c_->tokenClass = FgNumber;
        return Finish(q + 1);
    }
    return ScanRun(p);
}

int VbNetToken::ScanRadixNumber(const char* p) {
    char radix = UpperAscii(p[1]);
    const char* q = p + 2;
    if (radix == 'H')
        while (q < end_ && Has(q, kHexBit)) ++q;
    else if (radix == 'O')
        while (q < end_ && *q >= '0' && *q <= '7') ++q;
    if (q == p + 2) return ScanRun(p);
    if (q < end_ && IsIntegerSuffix(*q)) ++q;
    c_->tokenClass = FgNumber;
    return Finish(q);
}

int VbNetToken::ScanNumber(const char* p) {
    c_->tokenClass = FgNumber;
    const char* q = p;
    while (q < end_ && Has(q, kDigitBit)) ++q;
    bool real = false;
    if (q < end_ && *q == '.' && end_ - q >= 2 && Has(q + 1, kDigitBit)) {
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
    if (q < end_ && (IsRealSuffix(*q) || (!real && IsIntegerSuffix(*q)))) ++q;
    return Finish(q);
}

int VbNetToken::ScanWord(const char* p) {
    const char* q = p;
    while (q < end_ && Has(q, kWordBit)) ++q;
    std::size_t length = static_cast<std::size_t>(q - p);
    c_->tokenClass = FgIdentifier;
    bool member = (Kinds() & kAfterMember) != 0;
    if (const char* word = s_.CopyWord(p, length)) {
        const KeywordRecord* row = g_vbNetKeywords.Find(word);
        if (!row) row = g_dotNetKeywords.Find(word);
        if (row) {
            int rowClass = row->flags & 0xFF;
            if (member) {
                // A member name takes the class-library class; a keyword there is a plain name.
                if (const KeywordRecord* name = g_dotNetKeywords.Find(word)) rowClass = name->flags & 0xFF;
                if (rowClass == FgKeyword) rowClass = FgIdentifier;
            } else if (c_->aux1 == 1 && (row->flags & kVbDirectiveKind)) {
                rowClass = FgPreprocessor;
            }
            c_->tokenClass = rowClass;
            Mark(row->flags & 0xFF00u);
        }
    }
    int user = s_.UserClass(p, length);
    if (user >= 0) c_->tokenClass = user;
    if (c_->tokenClass == FgIdentifier && q < end_ && Has(q, kTypeCharBit)) ++q;
    return Finish(q);
}

int VbNetToken::ScanRun(const char* p) {
    const char* q = sjis::NextChar(p, end_);
    while (q < end_ && !Has(q, kWordBit | kSpecialBit)) q = sjis::NextChar(q, end_);
    return Finish(q);
}

// If, elif, else and endif lines, ended by an empty entry.
constexpr char kIfdefPatterns[] =
    "^[ \t]*#[ \t]*If\0"
    "^[ \t]*#[ \t]*ElseIf\0"
    "^[ \t]*#[ \t]*Else\0"
    "^[ \t]*#[ \t]*End[ \t]+If\0";

}  // namespace

const LanguageDescriptor kVbNetDescriptor = {"VisualBasic", 0, "'", nullptr, nullptr, 1, nullptr, kIfdefPatterns,
                                             nullptr, "VB.NET", 0, "Rem", nullptr, {0, 0, 0}};

TxVbNetScanner::TxVbNetScanner() {
    caseSensitive = 0;
    foldUpper = 0;
    lineIndependent = 1;
    blockNavigation = 0;
    descriptor = &kVbNetDescriptor;
    ResetKeywords();
    if (!wordBuffer) throw std::bad_alloc();
}

int TxVbNetScanner::ScanToken(ScanContext* context) noexcept {
    context->closed = 0;
    return VbNetToken(*this, context).Scan();
}

bool TxVbNetScanner::IsWordChar(int character) noexcept {
    if (character < 0 || character > 255) return false;
    unsigned char c = static_cast<unsigned char>(character);
    return scanner_text::IsAsciiAlnum(c) || c == '_';
}

const char* TxVbNetScanner::GetHelp(const char* word, int) noexcept {
    if (!word || !*word) return nullptr;
    const KeywordRecord* row = g_vbNetKeywords.Find(word);
    if (!row || !row->help || !*row->help) row = g_dotNetKeywords.Find(word);
    return row && row->help && *row->help ? row->help : nullptr;
}

int TxVbNetScanner::EnumKeywords(const char* prefix, KeywordList* list, int state) noexcept {
    TextScanner::EnumKeywords(prefix, list, state);
    g_vbNetKeywords.AppendCandidates(prefix, list);
    return g_dotNetKeywords.AppendCandidates(prefix, list);
}

// Both tables are built once per process; the word buffer holds the longest name of either.
void TxVbNetScanner::ResetKeywords() noexcept {
    TextScanner::ResetKeywords();
    int vb = g_vbNetKeywords.Build(), dotNet = g_dotNetKeywords.Build();
    int longest = vb > dotNet ? vb : dotNet;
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

const char* TxVbNetScanner::CopyWord(const char* word, std::size_t length) const {
    if (!wordBuffer || length >= static_cast<std::size_t>(wordBufferSize)) return nullptr;
    std::memcpy(wordBuffer, word, length);
    wordBuffer[length] = '\0';
    return wordBuffer;
}
