// JavaScript tokens, standalone (states 1-4) and in pages (384 + 25 x inner + code): inner 0
// code, 1 a block comment, 2 and 3 a single- or double-quoted string continued by a backslash.
#include "plugins/web/JavaScriptScanner.h"

#include "plugins/web/HtmlScanner.h"
#include "plugins/web/KeywordTable.h"
#include "plugins/web/ScriptKeywords.h"
#include "plugins/web/ServerBlock.h"

#include <cstring>
#include <new>
#include <string_view>

namespace {

enum Inner : int { kCode = 0, kComment = 1, kSingleQuoted = 2, kDoubleQuoted = 3, kInnerCount = 4 };

constexpr int kLongestWord = 15;
constexpr int kClientCode = page::kJavaScriptBase;
// Four inner values of 25 codes each take states 384 to 483, so 484 is the first that Encode
// cannot produce. ScanJavaScriptBlock tests against it before it splits a state.
constexpr int kFirstInvalidEmbedded = page::kJavaScriptBase + page::kInnerStride * kInnerCount;

// Server-block codes of a "<%" inside a client block's code and strings.
constexpr int kCodeInCode = 8;
// The two quote codes run the other way round from kSingleQuoted and kDoubleQuoted, so ScanString
// picks one by the quote character, not by arithmetic on the inner value.
constexpr int kCodeInDoubleQuoted = 9;
constexpr int kCodeInSingleQuoted = 10;

// Bits of aux0, a history of code tokens with the newest in bit 0. After the shift in ScanCode the
// token before sits in bit 1, where it decides whether '/' divides or opens a regular expression.
constexpr std::uint32_t kOperand = 1;
constexpr std::uint32_t kPreviousOperand = 2;

enum : unsigned char { kWordBit = 0x01, kDigitBit = 0x02, kHexBit = 0x04, kBlankBit = 0x08, kStarterBit = 0x10 };

struct JavaScriptCharClass {
    unsigned char bits[256] = {};
    constexpr JavaScriptCharClass() {
        for (int c = 'A'; c <= 'Z'; ++c) bits[c] |= kWordBit;
        for (int c = 'a'; c <= 'z'; ++c) bits[c] |= kWordBit;
        for (int c = '0'; c <= '9'; ++c) bits[c] |= kWordBit | kDigitBit | kHexBit;
        for (int c = 'A'; c <= 'F'; ++c) bits[c] |= kHexBit;
        for (int c = 'a'; c <= 'f'; ++c) bits[c] |= kHexBit;
        bits[static_cast<unsigned char>('$')] |= kWordBit;
        bits[static_cast<unsigned char>('_')] |= kWordBit;
        for (int c = '\t'; c <= '\r'; ++c) bits[c] |= kBlankBit;
        bits[static_cast<unsigned char>(' ')] |= kBlankBit;
        // Characters that can begin a string, comment, number or block mark. ScanOperators ends
        // its run before them so that ScanCode looks at them afresh; without '%' here a run such
        // as ")%>" would swallow the end of a server block.
        for (unsigned char c : {'"', '%', '\'', '-', '.', '/', '<'}) bits[c] |= kStarterBit;
    }
};

constexpr JavaScriptCharClass kClass;

// Bytes from 0x80 up are negative where char is signed; the cast keeps the index within 0 to 255.
bool Has(const char* p, unsigned bits) { return (kClass.bits[static_cast<unsigned char>(*p)] & bits) != 0; }

// Where the scanner runs: standalone, or in a page's client (code 0) or server block.
struct Frame {
    TxHtmlScanner* page;                      // null standalone
    const TxJavaScriptScanner* standalone;    // null in a page
    const TxKeywordRegistry* registry;
    // 0 standalone as well as in a client block, so ClientBlock and ServerBlock test page before
    // they look at it.
    int code;
    int longestWord;
};

// Lives for one call: what must last until the next token goes into the context (state, aux0,
// depth). inner_ keeps the value at entry, and SetInner changes only the context. The frame is
// held by reference and has to outlive the object.
class JavaScriptToken {
public:
    JavaScriptToken(const Frame& frame, ScanContext* context, int inner)
        : f_(frame), c_(context), end_(context->end), inner_(inner) {}

    int Scan();

private:
    bool ClientBlock() const { return f_.page && f_.code == 0; }
    bool ServerBlock() const { return f_.page && f_.code != 0; }
    int Encode(int inner) const {
        return f_.page ? page::kJavaScriptBase + page::kInnerStride * inner + f_.code : inner + 1;
    }
    void SetInner(int inner) { c_->state = static_cast<std::uint16_t>(Encode(inner)); }
    int Finish(const char* q) { return page::EndTokenAt(c_, q); }

    // "</script" in a client block, "%>" in a server block.
    bool AtBlockEnd(const char* p) const {
        if (ClientBlock()) return *p == '<' && page::IsEndScriptTag(p + 1, end_);
        return ServerBlock() && page::AtServerClose(p, end_);
    }
    // The text before the block's end first, then the end itself.
    int EndBlock(const char* p) {
        if (p > c_->tokenStart) {
            SetInner(kCode);
            return Finish(p);
        }
        if (ClientBlock()) return page::CloseElementBlock(c_, p);
        return page::CloseServerBlock(c_, p, f_.code);
    }
    const char* FindBlockEnd(const char* p) const {
        while (p < end_ && !(f_.page && AtBlockEnd(p))) p = sjis::NextChar(p, end_);
        return p;
    }
    void SetOperand(bool operand) {
        std::uint32_t history = static_cast<std::uint32_t>(c_->aux0);
        history = operand ? (history | kOperand) : (history & ~kOperand);
        c_->aux0 = static_cast<std::int32_t>(history);
    }

    int ScanCode();
    int ScanString(const char* q, char quote, bool continued);
    int ScanComment(const char* q, bool continued);
    int ScanRegex(const char* p);
    int ScanNumber(const char* p);
    int ScanWord(const char* p);
    int ScanOperators(const char* p);

    const Frame& f_;
    ScanContext* c_;
    const char* end_;
    int inner_;
};

int JavaScriptToken::Scan() {
    c_->tokenStart = c_->cur;
    c_->textStart = c_->cur;
    switch (inner_) {
    case kComment:
        c_->tokenClass = FgComment;
        ++c_->tokenIndex;
        return ScanComment(c_->cur, true);
    case kSingleQuoted:
    case kDoubleQuoted:
        c_->tokenClass = FgString;
        // With tokenIndex above 0 this is the end of a line whose string piece was already
        // returned, perhaps after a final backslash, so the state is kept for the next line.
        if (c_->cur == end_) {
            if (c_->tokenIndex == 0) SetInner(kCode);  // an empty line ends the string
            return 0;
        }
        ++c_->tokenIndex;
        return ScanString(c_->cur, inner_ == kSingleQuoted ? '\'' : '"', true);
    default:
        return ScanCode();
    }
}

int JavaScriptToken::ScanCode() {
    const char* p = c_->cur;
    while (p < end_ && Has(p, kBlankBit)) ++p;
    c_->textStart = p;
    c_->tokenClass = FgText;
    if (p == end_) return Finish(p);
    ++c_->tokenIndex;
    if (f_.page && AtBlockEnd(p)) return EndBlock(p);
    std::ptrdiff_t left = end_ - p;
    // The HTML comment marks return before the history shift below, so they leave the operand bits
    // as they were.
    if (ClientBlock()) {
        if (left >= 4 && std::memcmp(p, "<!--", 4) == 0) {
            c_->tokenClass = FgComment;
            return Finish(FindBlockEnd(p + 4));
        }
        if (left >= 3 && std::memcmp(p, "-->", 3) == 0) {
            c_->tokenClass = FgComment;
            return Finish(p + 3);
        }
        if (*p == '<' && c_->state == kClientCode && page::OpenServerBlock(*f_.page, c_, p, kCodeInCode))
            return static_cast<int>(c_->cur - c_->tokenStart);
    }
    std::int32_t before = c_->aux0;
    // Makes room for this token's bit, 0 until SetOperand sets it. In "a / b" the word set bit 0,
    // the shift at '/' moves it to bit 1, and the slash is an operator; in "x = /b/" the '=' left
    // 0 there, so ScanRegex runs.
    c_->aux0 = static_cast<std::int32_t>(static_cast<std::uint32_t>(before) << 1);
    char c = *p;
    if (c == '"' || c == '\'') {
        c_->tokenClass = FgString;
        SetOperand(true);
        return ScanString(p + 1, c, false);
    }
    if (c == '/' && left >= 2 && (p[1] == '/' || p[1] == '*')) {
        c_->aux0 = before;  // a comment is not a token of the history
        c_->tokenClass = FgComment;
        if (p[1] == '/') return Finish(FindBlockEnd(p + 2));
        return ScanComment(p + 2, false);
    }
    bool previousOperand = (static_cast<std::uint32_t>(c_->aux0) & kPreviousOperand) != 0;
    // A slash that is the first token of its line goes to ScanOperators whatever the history says.
    if (c == '/' && !previousOperand && c_->tokenIndex != 1) return ScanRegex(p);
    // Digits carry kWordBit too, so this test has to come before the word test. A point counts as
    // a number only with a digit after it: ".5" is one, ".x" is not.
    if (Has(p, kDigitBit) || (c == '.' && left >= 2 && Has(p + 1, kDigitBit))) return ScanNumber(p);
    if (Has(p, kWordBit)) return ScanWord(p);
    return ScanOperators(p);
}

int JavaScriptToken::ScanString(const char* q, char quote, bool continued) {
    int continuedInner = quote == '\'' ? kSingleQuoted : kDoubleQuoted;
    while (q < end_) {
        if (ServerBlock() && page::AtServerClose(q, end_)) return EndBlock(q);
        if (ClientBlock() && *q == '<' && page::OpensServerBlock(*f_.page, q, end_)) {
            // The text before "<%" is returned first, with the string's own state, so the next
            // call resumes in the string with "<%" at tokenStart and opens the block then.
            if (q > c_->tokenStart) {
                SetInner(continuedInner);
                return Finish(q);
            }
            page::OpenServerBlock(*f_.page, c_, q, quote == '"' ? kCodeInDoubleQuoted : kCodeInSingleQuoted);
            return static_cast<int>(c_->cur - c_->tokenStart);
        }
        if (*q == '\\') {
            // A backslash that ends the line is what carries the string over to the next one.
            // Anywhere else it skips the whole character after it, so an escaped quote does not
            // close the string.
            if (q + 1 == end_) {
                SetInner(continuedInner);
                return Finish(end_);
            }
            q = sjis::NextChar(q + 1, end_);
            continue;
        }
        if (*q == quote) {
            // Scan enters a continued string directly, past the operand bit that ScanCode sets for
            // a new one, so the bit is set here.
            if (continued) {
                c_->closed = 1;
                SetOperand(true);
            }
            SetInner(kCode);
            return Finish(q + 1);
        }
        // The second byte of a Shift_JIS character can be 0x5C, the backslash; stepping by whole
        // characters keeps it from being taken for an escape.
        q = sjis::NextChar(q, end_);
    }
    // No backslash at the end of the line, so the string stops here. A string begun in this call
    // needs no change, as the state is still the code state.
    if (continued) SetInner(kCode);
    return Finish(end_);
}

int JavaScriptToken::ScanComment(const char* q, bool continued) {
    while (q < end_) {
        if (f_.page && AtBlockEnd(q)) return EndBlock(q);
        if (*q == '*' && end_ - q >= 2 && q[1] == '/') {
            if (continued) c_->closed = 1;
            SetInner(kCode);
            return Finish(q + 2);
        }
        q = sjis::NextChar(q, end_);
    }
    SetInner(kComment);
    return Finish(end_);
}

int JavaScriptToken::ScanRegex(const char* p) {
    c_->tokenClass = FgRegularExpression;
    const char* q = p + 1;
    while (q < end_) {
        // Plain Finish is enough: the opening '/' is already in the token, so there is text to
        // return, and the state is still code. The next call closes the block.
        if (f_.page && AtBlockEnd(q)) return Finish(q);
        if (*q == '\\') {
            q = q + 1 < end_ ? sjis::NextChar(q + 1, end_) : end_;
            continue;
        }
        if (*q == '/') {
            ++q;
            while (q < end_ && (*q == 'i' || *q == 'g')) ++q;
            return Finish(q);
        }
        q = sjis::NextChar(q, end_);
    }
    return Finish(end_);
}

int JavaScriptToken::ScanNumber(const char* p) {
    c_->tokenClass = FgNumber;
    SetOperand(true);
    const char* q = p;
    // Hexadecimal returns before the exponent step, so the E of "0x1E" is read as a digit and
    // "0x1E+2" stops at the plus.
    if (*q == '0' && end_ - q >= 2 && (q[1] == 'x' || q[1] == 'X')) {
        q += 2;
        while (q < end_ && Has(q, kHexBit)) ++q;
        return Finish(q);
    }
    while (q < end_ && Has(q, kDigitBit)) ++q;
    if (q < end_ && *q == '.') {
        ++q;
        while (q < end_ && Has(q, kDigitBit)) ++q;
    }
    q = scanner_text::ExponentEnd(q, end_);
    return Finish(q);
}

int JavaScriptToken::ScanWord(const char* p) {
    const char* q = p;
    while (q < end_ && Has(q, kWordBit)) ++q;
    std::size_t length = static_cast<std::size_t>(q - p);
    c_->tokenClass = FgIdentifier;
    // No keyword is longer than longestWord, so both lookups are skipped and the word counts as an
    // operand.
    if (length > static_cast<std::size_t>(f_.longestWord)) {
        SetOperand(true);
        return Finish(q);
    }
    std::uint32_t flags = f_.registry ? f_.registry->JavaScriptFlags(std::string_view(p, length)) : 0;
    int user = f_.page ? f_.page->UserClass(p, length) : f_.standalone->UserClass(p, length);
    // The low byte is the token class and 0x100 marks a keyword that acts as an operand, after
    // which '/' divides. A user word without flags is treated as no operand. The user's class
    // replaces the colour below but leaves the bit of a built-in word alone.
    if (flags) {
        c_->tokenClass = static_cast<int>(flags & 0xFF);
        SetOperand((flags & 0x100) != 0);
    } else {
        SetOperand(user < 0);
    }
    if (user >= 0) c_->tokenClass = user;
    return Finish(q);
}

int JavaScriptToken::ScanOperators(const char* p) {
    const char* q = p;
    bool first = true;
    // The first character is taken whatever it is, since ScanCode found no other use for it; this
    // guarantees progress. Later ones join until a word or starter character, so "){" is one
    // token.
    while (q < end_ && (first || !Has(q, kWordBit | kStarterBit))) {
        char b = *q;
        if (b == '{') {
            ++c_->depth;
            SetOperand(false);
        } else if (b == '}') {
            if (c_->depth > 0) --c_->depth;
            SetOperand(true);
        } else if (b == ')' || b == ']') {
            // The last character that is not blank decides: ") " leaves the operand bit set and a
            // following '/' divides, while ");" clears it.
            SetOperand(true);
        } else if (!Has(q, kBlankBit)) {
            SetOperand(false);
        }
        q = sjis::NextChar(q, end_);
        first = false;
    }
    return Finish(q);
}

// Allocates before it frees, so on failure the old buffer and size stay valid. The old contents
// are not copied.
int GrowWordBuffer(char*& buffer, int& size, int wanted) {
    if (size >= wanted) return size;
    char* grown = new (std::nothrow) char[wanted];
    if (!grown) return size;
    delete[] buffer;
    buffer = grown;
    size = wanted;
    return size;
}

}  // namespace

const LanguageDescriptor kJavaScriptDescriptor = {"JavaScript", 0, "//", "/*", "*/", 0, nullptr,
                                                  nullptr, nullptr, "JavaScript", 1, nullptr, nullptr, {0, 0, 0}};

TxJavaScriptScanner::TxJavaScriptScanner() {
    caseSensitive = 1;
    foldUpper = 0;
    lineIndependent = 0;
    blockNavigation = 1;
    descriptor = &kJavaScriptDescriptor;
    ResetKeywords();
    keywordRegistry = TxKeywordRegistry::Acquire();
    // A failed Acquire does not raise the user count. Throwing from the constructor also keeps the
    // destructor, and its Release, from running.
    if (!keywordRegistry) throw std::bad_alloc();
}

TxJavaScriptScanner::~TxJavaScriptScanner() { TxKeywordRegistry::Release(); }

int TxJavaScriptScanner::ScanToken(ScanContext* context) noexcept {
    context->closed = 0;
    if (context->state == 0) context->state = 1;
    int state = context->state;
    // Valid states are 1 to 4, the inner value plus 1 as Encode writes it.
    if (state > kInnerCount) return page::ScanLineAsText(context, kFirstLineState);
    Frame frame{nullptr, this, keywordRegistry, 0, longestKeyword};
    return JavaScriptToken(frame, context, state - 1).Scan();
}

bool TxJavaScriptScanner::IsWordChar(int character) noexcept {
    // The range is checked before the cast, which would otherwise fold 0x141 to 0x41, the letter
    // 'A'.
    if (character < 1 || character > 126) return false;
    unsigned char c = static_cast<unsigned char>(character);
    return scanner_text::IsAsciiAlnum(c) || c == '$' || c == '_';
}

int TxJavaScriptScanner::EnumKeywords(const char* prefix, KeywordList* list, int state) noexcept {
    TextScanner::EnumKeywords(prefix, list, state);
    AppendJavaScriptCandidates(prefix, list);
    return list->Count();
}

void TxJavaScriptScanner::ResetKeywords() noexcept {
    TextScanner::ResetKeywords();
    // ScanWord looks up no word longer than this, so it has to cover the longest built-in keyword.
    longestKeyword = kLongestWord;
    GrowWordBuffer(wordBuffer, wordBufferSize, kLongestWord + 1);
}

int ScanJavaScriptBlock(TxHtmlScanner& page, ScanContext* context) {
    int state = context->state;
    if (state >= kFirstInvalidEmbedded) return page::ScanLineAsText(context, page::kJavaScriptBase);
    // Undoes Encode. State 412 gives offset 28, which is inner 1 and code 3: a block comment
    // inside the server block of code 3.
    int offset = state - page::kJavaScriptBase;
    Frame frame{&page, nullptr, page.keywordRegistry, offset % page::kInnerStride, page.longestKeyword};
    return JavaScriptToken(frame, context, offset / page::kInnerStride).Scan();
}

void AppendJavaScriptCandidates(const char* prefix, KeywordList* list) {
    std::string_view wanted = prefix ? prefix : "";
    for (const JavaScriptKeyword& row : kJavaScriptKeywords) {
        std::string_view name = row.name;
        if (wanted.empty() || (name.size() > wanted.size() && StartsWithName(name, wanted, true)))
            list->Append(name.data(), name.size());
    }
}
