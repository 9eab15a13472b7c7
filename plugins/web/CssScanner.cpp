// Style-sheet tokens. A state is the first state (1 standalone, 896 in a page) + sub + 2 x kind:
// sub 1 inside "url( )", kind 1 a comment, 2 and 3 a single- or double-quoted string continued.
#include "plugins/web/CssScanner.h"

#include "plugins/web/CssKeywords.h"
#include "plugins/web/HtmlScanner.h"
#include "plugins/web/ServerBlock.h"

#include <cstring>
#include <new>

namespace {

// Cuts style-sheet text into one token per call, for standalone sheets and for the style blocks of
// pages. ScanToken and ScanCssBlock turn the context's state into an offset from 0 to 7 and hand
// it to a CssToken, whose Scan picks the string, comment or code path. What must outlast a call
// lives in the ScanContext: the state, the brace depth, aux0, which is 1 from a property's colon
// to the next semicolon, and aux1, which counts down to the bracket of a url argument. A word's
// class comes from g_cssKeywords unless the user has added the word.
enum Kind : int { kRules = 0, kComment = 1, kSingleQuoted = 2, kDoubleQuoted = 3 };
constexpr int kStateCount = 8;
constexpr int kLongestName = 63;

// Server-block codes of a "<%" in rules, in "url( )" and in strings.
constexpr int kCodeInRules = 18;
constexpr int kCodeInUrl = 19;
// ScanString adds sub to this, so 20 and 21 stand for double quotes and 22 and 23 for single ones.
constexpr int kCodeInDoubleQuoted = 20;
constexpr int kCodeInSingleQuoted = 22;

enum : unsigned char {
    kLetterBit = 0x01,
    kDigitBit = 0x02,
    kHexBit = 0x04,
    kBlankBit = 0x08,
    kDashBit = 0x10,
    kUrlBit = 0x20,
    kSpecialBit = 0x40,
};

struct CssCharClass {
    unsigned char bits[256] = {};
    constexpr CssCharClass() {
        for (int c = 'A'; c <= 'Z'; ++c) bits[c] |= kLetterBit;
        for (int c = 'a'; c <= 'z'; ++c) bits[c] |= kLetterBit;
        for (int c = '0'; c <= '9'; ++c) bits[c] |= kDigitBit | kHexBit;
        for (int c = 'A'; c <= 'F'; ++c) bits[c] |= kHexBit;
        for (int c = 'a'; c <= 'f'; ++c) bits[c] |= kHexBit;
        for (int c = '\t'; c <= '\r'; ++c) bits[c] |= kBlankBit;
        bits[static_cast<unsigned char>(' ')] |= kBlankBit;
        bits[static_cast<unsigned char>('-')] |= kDashBit;
        for (int c = 33; c < 256; ++c) bits[c] |= kUrlBit;
        // Must follow the loop above, which gives the bit to all bytes from 33 up; quotes and
        // brackets end a url argument.
        for (unsigned char c : {'"', '\'', '(', ')'}) bits[c] &= static_cast<unsigned char>(~kUrlBit);
        for (unsigned char c : {'"', '\'', '(', ')', '#', '.', '/', ';', '<', '@'}) bits[c] |= kSpecialBit;
    }
};

constexpr CssCharClass kClass;

bool Has(const char* p, unsigned bits) { return (kClass.bits[static_cast<unsigned char>(*p)] & bits) != 0; }
bool IsNameChar(const char* p) { return Has(p, kLetterBit | kDigitBit | kDashBit); }

// Where the scanner runs: standalone, or in a page's style block.
struct Frame {
    TxHtmlScanner* page;               // null standalone
    const TxCssScanner* standalone;    // null in a page
    int firstState;                    // 1 or 896
};

// Copies the word because Find needs a terminated string; 63 bytes still fit, 64 give null.
const KeywordRecord* FindName(const char* p, std::size_t length) {
    if (length > static_cast<std::size_t>(kLongestName)) return nullptr;
    char name[kLongestName + 1];
    std::memcpy(name, p, length);
    name[length] = '\0';
    return g_cssKeywords.Find(name);
}

class CssToken {
public:
    // The low bit of the offset is sub and the rest the kind: offset 5 means sub 1 and kind 2, a
    // single-quoted string continued inside a url argument.
    CssToken(const Frame& frame, ScanContext* context, int offset)
        : f_(frame), c_(context), end_(context->end), sub_(offset & 1), kind_(offset >> 1) {}

    int Scan();

private:
    int Finish(const char* q) { return page::EndTokenAt(c_, q); }
    void SetState(int sub, int kind) { c_->state = static_cast<std::uint16_t>(f_.firstState + sub + 2 * kind); }
    bool AtBlockEnd(const char* p) const { return f_.page && *p == '<' && page::IsEndStyleTag(p + 1, end_); }
    // Pending text goes out as its own token first, so the next call finds the end tag at its
    // start and closes the block.
    int EndBlock(const char* p) {
        if (p > c_->tokenStart) {
            SetState(sub_, kRules);
            return Finish(p);
        }
        return page::CloseElementBlock(c_, p);
    }
    // A "<" that opens a server block; the text before it comes first in the given state.
    bool OpensBlock(const char* p) const { return f_.page && *p == '<' && page::OpensServerBlock(*f_.page, p, end_); }
    // The given kind is stored when pending text goes out first, so that a string is still a
    // string when the next call arrives at the block.
    int OpenBlock(const char* p, int kind, int code) {
        if (p > c_->tokenStart) {
            SetState(sub_, kind);
            return Finish(p);
        }
        page::OpenServerBlock(*f_.page, c_, p, code);
        return static_cast<int>(c_->cur - c_->tokenStart);
    }
    int UserClass(const char* p, std::size_t length) const {
        return f_.page ? f_.page->UserKeywordClass(p, length) : f_.standalone->UserClass(p, length);
    }

    int ScanCode();
    int ScanString(const char* q, char quote, bool continued);
    int ScanComment(const char* q, bool continued);
    int ScanNumber(const char* p);
    int ScanWord(const char* p);
    int ScanRun(const char* p);

    const Frame& f_;
    ScanContext* c_;
    const char* end_;
    int sub_;
    int kind_;
};

int CssToken::Scan() {
    c_->tokenStart = c_->cur;
    c_->textStart = c_->cur;
    switch (kind_) {
    case kComment:
        c_->tokenClass = FgComment;
        ++c_->tokenIndex;
        return ScanComment(c_->cur, true);
    case kSingleQuoted:
    case kDoubleQuoted:
        c_->tokenClass = FgString;
        // An empty token here keeps the state. ScanString would reach the end at once and fall
        // back to rules, losing a string that a trailing backslash carries over.
        if (c_->cur == end_) return 0;
        ++c_->tokenIndex;
        return ScanString(c_->cur, kind_ == kSingleQuoted ? '\'' : '"', true);
    default:
        return ScanCode();
    }
}

// The order of the tests matters: page delimiters come before quotes, quotes before url text, and
// url text before comments, so a slash and star inside a url argument stay part of it.
int CssToken::ScanCode() {
    const char* p = c_->cur;
    while (p < end_ && Has(p, kBlankBit)) ++p;
    c_->textStart = p;
    c_->tokenClass = FgText;
    if (p == end_) return Finish(p);
    ++c_->tokenIndex;
    // ScanWord leaves 2 here when a bracket touches a url word, so the very next token sees 1 and
    // may open the argument; a later bracket finds a lower value.
    --c_->aux1;
    std::ptrdiff_t left = end_ - p;
    if (f_.page) {
        if (AtBlockEnd(p)) return EndBlock(p);
        // Inside a page's style block the comment marks are coloured alone; the rules between them
        // are scanned as usual.
        if ((left >= 4 && std::memcmp(p, "<!--", 4) == 0) || (left >= 3 && std::memcmp(p, "-->", 3) == 0)) {
            c_->tokenClass = FgComment;
            return Finish(p + (*p == '<' ? 4 : 3));
        }
        if (OpensBlock(p)) return OpenBlock(p, kRules, sub_ ? kCodeInUrl : kCodeInRules);
    }
    char c = *p;
    if (c == '"' || c == '\'') {
        c_->tokenClass = FgString;
        return ScanString(p + 1, c, false);
    }
    if (sub_ == 1 && Has(p, kUrlBit)) {
        c_->tokenClass = FgHTMLURL;
        const char* q = p;
        while (q < end_ && Has(q, kUrlBit) && !AtBlockEnd(q) && !OpensBlock(q)) q = sjis::NextChar(q, end_);
        return Finish(q > p ? q : sjis::NextChar(p, end_));
    }
    if (c == '/' && left >= 2 && p[1] == '*') {
        c_->tokenClass = FgComment;
        return ScanComment(p + 2, false);
    }
    // Outside a property's value this begins a selector, not a colour. q - p counts the mark
    // itself, so up to six hex digits are taken: #12345678 gives #123456.
    if (c == '#' && c_->aux0) {
        const char* q = p + 1;
        while (q < end_ && q - p <= 6 && Has(q, kHexBit)) ++q;
        if (q > p + 1) {
            c_->tokenClass = FgNumber;
            return Finish(q);
        }
    }
    if (c == '(' && c_->aux1 == 1) {
        SetState(1, kRules);
        return Finish(p + 1);
    }
    if (c == ')' && sub_ == 1) {
        SetState(0, kRules);
        return Finish(p + 1);
    }
    if (Has(p, kDigitBit) || (c == '.' && left >= 2 && Has(p + 1, kDigitBit))) return ScanNumber(p);
    if (Has(p, kLetterBit) || c == '@') return ScanWord(p);
    // The value is over, so the words that follow are judged as property names again.
    if (c == ';') c_->aux0 = 0;
    return ScanRun(p);
}

// q stands after the opening quote, or at the cursor when the string is continued. The string goes
// on past the line if the line's last byte is an escaping backslash; otherwise it ends with the
// line.
int CssToken::ScanString(const char* q, char quote, bool continued) {
    int continuedKind = quote == '\'' ? kSingleQuoted : kDoubleQuoted;
    while (q < end_) {
        if (OpensBlock(q)) {
            int code = quote == '"' ? kCodeInDoubleQuoted : kCodeInSingleQuoted;
            return OpenBlock(q, continuedKind, code + sub_);
        }
        if (*q == '\\') {
            if (q + 1 == end_) {
                SetState(sub_, continuedKind);
                return Finish(end_);
            }
            q = sjis::NextChar(q + 1, end_);
            continue;
        }
        if (*q == quote) {
            if (continued) c_->closed = 1;
            SetState(sub_, kRules);
            return Finish(q + 1);
        }
        // Steps by whole characters, since the second byte of a Shift_JIS character can equal a
        // backslash.
        q = sjis::NextChar(q, end_);
    }
    if (continued) SetState(sub_, kRules);
    return Finish(end_);
}

// A fresh comment is entered past its two opening bytes, so their star cannot also serve to close
// it.
int CssToken::ScanComment(const char* q, bool continued) {
    while (q < end_) {
        if (AtBlockEnd(q)) return EndBlock(q);
        if (*q == '*' && end_ - q >= 2 && q[1] == '/') {
            if (continued) c_->closed = 1;
            SetState(sub_, kRules);
            return Finish(q + 2);
        }
        q = sjis::NextChar(q, end_);
    }
    SetState(sub_, kComment);
    return Finish(end_);
}

int CssToken::ScanNumber(const char* p) {
    c_->tokenClass = FgNumber;
    const char* q = p;
    while (q < end_ && Has(q, kDigitBit)) ++q;
    if (q < end_ && *q == '.') {
        ++q;
        while (q < end_ && Has(q, kDigitBit)) ++q;
    }
    if (q < end_ && *q == '%') return Finish(q + 1);
    // Reads one character more than a unit may have, so that a longer word shows: 10pixels gives
    // length 5, and the token ends after 10.
    const char* unitEnd = q;
    while (unitEnd < end_ && IsNameChar(unitEnd) && unitEnd - q <= 4) ++unitEnd;
    std::size_t length = static_cast<std::size_t>(unitEnd - q);
    if (length > 0 && length <= 4 && (unitEnd == end_ || !IsNameChar(unitEnd))) {
        const KeywordRecord* unit = FindName(q, length);
        if (unit && (unit->flags & kCssUnitKind)) q = unitEnd;
    }
    return Finish(q);
}

int CssToken::ScanWord(const char* p) {
    const char* q = p + 1;
    while (q < end_ && IsNameChar(q)) ++q;
    std::size_t length = static_cast<std::size_t>(q - p);
    c_->tokenClass = FgIdentifier;
    if (const KeywordRecord* row = FindName(p, length)) {
        unsigned flags = row->flags;
        c_->tokenClass = static_cast<int>(flags & 0xFF);
        // The colon decides: with one, blanks allowed before it, the word is a property and aux0
        // starts its value. Without one it counts as a value word if the row is of both kinds and
        // a value is open, else as an identifier.
        if (flags & kCssPropertyKind) {
            const char* r = q;
            while (r < end_ && Has(r, kBlankBit)) ++r;
            if (r < end_ && *r == ':')
                c_->aux0 = 1;
            else
                c_->tokenClass = ((flags & kCssValueKind) && c_->aux0) ? FgSystemSymbol : FgIdentifier;
        } else if ((flags & kCssValueKind) && !c_->aux0) {
            c_->tokenClass = FgIdentifier;
        }
        if ((flags & kCssUrlKind) && sub_ == 0 && q < end_ && *q == '(') c_->aux1 = 2;
    }
    int user = length <= static_cast<std::size_t>(kLongestName) ? UserClass(p, length) : -1;
    // Replaces just the class; aux0 and aux1 as set from the table row stay in force.
    if (user >= 0) c_->tokenClass = user;
    return Finish(q);
}

// Takes the first character whatever it is, so the token is not empty, then goes on to the next
// byte that may begin another kind of token.
int CssToken::ScanRun(const char* p) {
    const char* q = p;
    bool first = true;
    while (q < end_) {
        if (!first) {
            if (sub_ == 1 ? Has(q, kUrlBit | kSpecialBit)
                          : Has(q, kLetterBit | kDigitBit | kDashBit | kSpecialBit))
                break;
        }
        first = false;
        char b = *q;
        q = sjis::NextChar(q, end_);
        if (sub_ == 1) continue;
        if (b == '{') {
            ++c_->depth;
        } else if (b == '}') {
            if (c_->depth <= 0) {
                c_->depth = 0;
                break;
            }
            --c_->depth;
        }
    }
    return Finish(q);
}

}  // namespace

const LanguageDescriptor kCssDescriptor = {"CSS", 0, nullptr, "/*", "*/", 0, "^[ \t]*@import[ \t]*\"([^\"]+)\"",
                                           nullptr, nullptr, "CSS", 0, nullptr, nullptr, {0, 0, 0}};

TxCssScanner::TxCssScanner() {
    caseSensitive = 0;
    foldUpper = 0;
    lineIndependent = 0;
    blockNavigation = 1;
    descriptor = &kCssDescriptor;
    ResetKeywords();
    // ResetKeywords cannot throw and just returns when its buffer fails, so the failure is raised
    // here.
    if (!wordBuffer) throw std::bad_alloc();
}

TxCssScanner::~TxCssScanner() {
    if (keywordRegistry) TxKeywordRegistry::Release();
}

int TxCssScanner::ScanToken(ScanContext* context) noexcept {
    context->closed = 0;
    // State 0 is read as 1, after which 1 to 8 become offsets 0 to 7.
    if (context->state == 0) context->state = 1;
    int state = context->state;
    if (state > kStateCount) return page::ScanLineAsText(context, kFirstLineState);
    Frame frame{nullptr, this, 1};
    return CssToken(frame, context, state - 1).Scan();
}

bool TxCssScanner::IsWordChar(int character) noexcept {
    if (character == '#') return true;
    if (character < 33 || character > 126) return false;
    unsigned char c = static_cast<unsigned char>(character);
    return scanner_text::IsAsciiAlnum(c) || c == '-';
}

const char* TxCssScanner::GetHelp(const char* word, int) noexcept { return FindCssHelp(word); }

int TxCssScanner::EnumKeywords(const char* prefix, KeywordList* list, int state) noexcept {
    if (!prefix) return 0;
    if (!keywordRegistry) keywordRegistry = TxKeywordRegistry::Acquire();
    TextScanner::EnumKeywords(prefix, list, state);
    AppendCssCandidates(prefix, list);
    return list->Count();
}

void TxCssScanner::ResetKeywords() noexcept {
    TextScanner::ResetKeywords();
    int longest = g_cssKeywords.Build();
    if (longestKeyword < longest) longestKeyword = longest;
    if (wordBufferSize < longest + 1) {
        // Allocated before the old buffer is freed, so a failure leaves that one usable.
        char* buffer = new (std::nothrow) char[longest + 1];
        if (!buffer) return;
        delete[] wordBuffer;
        wordBuffer = buffer;
        wordBufferSize = longest + 1;
    }
}

int ScanCssBlock(TxHtmlScanner& page, ScanContext* context) {
    int offset = context->state - page::kCssBase;
    if (offset >= kStateCount) return page::ScanLineAsText(context, page::kCssBase);
    Frame frame{&page, nullptr, page::kCssBase};
    return CssToken(frame, context, offset).Scan();
}

const char* FindCssHelp(const char* word) {
    if (!word) return nullptr;
    const KeywordRecord* row = g_cssKeywords.Find(word);
    if (!row || !row->help) return nullptr;
    // Help text made of blanks alone counts as none.
    for (const char* p = row->help; *p; ++p)
        if (!scanner_text::IsBlank(static_cast<unsigned char>(*p))) return row->help;
    return nullptr;
}

void AppendCssCandidates(const char* prefix, KeywordList* list) { g_cssKeywords.AppendCandidates(prefix, list); }
