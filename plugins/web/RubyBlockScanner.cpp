// Ruby tokens of eRuby pages (512 + 25 x inner + code): inner 0 code, 1 an "=begin" comment, 2-4 a
// single-, double- or back-quoted string continued; code 0 is a "%" line; the offsets no block
// reaches are here-documents.
#include "plugins/web/RubyBlockScanner.h"

#include "base/Sjis.h"
#include "plugins/web/ERubyScanner.h"
#include "plugins/web/HereDocPool.h"
#include "plugins/web/HtmlMarkup.h"
#include "plugins/web/RubyKeywords.h"
#include "plugins/web/ServerBlock.h"

#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

namespace {

constexpr int kRubyBase = 512;
constexpr int kRubyLine = kRubyBase;  // code 0
// The tables hold no longer name; a longer word is copied nowhere.
constexpr std::size_t kLongestWord = 63;

enum Inner : int { kCode = 0, kComment = 1, kSingleQuoted = 2, kDoubleQuoted = 3, kBackQuoted = 4 };

// aux1 bits: a mark made by one token is seen one bit higher by the next.
constexpr std::uint32_t kMemberMark = 1u << 16;
// A word that sets this mark leaves bit 18; the shift at the next token moves it to bit 19, which
// is kAfterDef.
constexpr std::uint32_t kDefMark = 1u << 18;
constexpr std::uint32_t kAfterDef = 1u << 19;
constexpr std::uint32_t kAliasMark = 1u << 20;
// Bits 17 and 19 are left out, so the member and def marks are seen by one token and then dropped.
// From bit 20 on every bit keeps moving until it leaves at the top.
constexpr std::uint32_t kMovingBits = 0xFFF50000u;
// Bit 17 is the member mark one token later; bits 21 to 31 are the alias mark, which thus keeps
// names from being looked up for the next eleven tokens unless a ";" clears it.
constexpr std::uint32_t kUnlookedName = 0xFFE20000u;
// These low bits do not move, so kModifierBit and kLoopBit stay set from token to token until
// something clears them.
constexpr std::uint32_t kLineBits = 0xFFFFu;
constexpr std::uint32_t kModifierBit = 0x2000u;
constexpr std::uint32_t kLoopBit = 0x4000u;

// The block depth stays a valid int whatever nesting a page holds.
constexpr std::int64_t kDepthCap = std::numeric_limits<std::int32_t>::max() & ~0xFF;
constexpr std::int64_t kDepthFloor = std::numeric_limits<std::int32_t>::min();

enum : unsigned char {
    kBlankBit = 0x01,
    kDigitBit = 0x02,
    kLetterBit = 0x04,
    kHexBit = 0x08,
    kSpecialBit = 0x10,
    // After one of these brackets an operand is complete, which ScanRun records for the token that
    // follows.
    kClosingBit = 0x20,
};

struct RubyCharClass {
    unsigned char bits[256] = {};
    constexpr RubyCharClass() {
        for (int c = '\t'; c <= '\r'; ++c) bits[c] |= kBlankBit;
        bits[static_cast<unsigned char>(' ')] |= kBlankBit;
        for (int c = '0'; c <= '9'; ++c) bits[c] |= kDigitBit | kHexBit;
        for (int c = 'A'; c <= 'Z'; ++c) bits[c] |= kLetterBit;
        for (int c = 'a'; c <= 'z'; ++c) bits[c] |= kLetterBit;
        for (int c = 'A'; c <= 'F'; ++c) bits[c] |= kHexBit;
        for (int c = 'a'; c <= 'f'; ++c) bits[c] |= kHexBit;
        for (unsigned char c : {')', ']', '}'}) bits[c] |= kClosingBit;
        // ScanRun stops before these because ScanCode treats them apart. "=" is not among them, so
        // ScanRun handles it itself.
        for (unsigned char c : {'#', '$', '%', '+', '-', '.', '/', ':', ';', '<', '?', '@', '"', '\'', '`'})
            bits[c] |= kSpecialBit;
    }
};

constexpr RubyCharClass kClass;

bool Has(const char* p, unsigned bits) { return (kClass.bits[static_cast<unsigned char>(*p)] & bits) != 0; }
// Only ASCII counts, so a name ends before a double-byte character.
bool IsNameByte(const char* p) { return Has(p, kLetterBit | kDigitBit) || *p == '_'; }
bool IsPunctuation(const char* p) {
    unsigned char c = static_cast<unsigned char>(*p);
    return c > ' ' && c < 0x7F && !IsNameByte(p);
}

const char* NameEnd(const char* p, const char* end) {
    while (p < end && IsNameByte(p)) ++p;
    return p;
}

// Brackets close with their partner and any other delimiter with itself, which is how the callers
// know whether nesting is possible.
char ClosingOf(char open) {
    switch (open) {
    case '(': return ')';
    case '{': return '}';
    case '[': return ']';
    case '<': return '>';
    default: return open;
    }
}

bool CanDelimit(const char* p) {
    unsigned char c = static_cast<unsigned char>(*p);
    return c > ' ' && c < 0x80 && !Has(p, kLetterBit | kDigitBit);
}

int InnerOfQuote(char quote) { return quote == '\'' ? kSingleQuoted : quote == '"' ? kDoubleQuoted : kBackQuoted; }
char QuoteOfInner(int inner) { return inner == kSingleQuoted ? '\'' : inner == kDoubleQuoted ? '"' : '`'; }

// Scans one token and leaves its findings for the next in the context: aux0 is nonzero after an
// operand, aux1 holds the marks, depth the open blocks and state the open comment, string or
// here-document. The operand flag decides whether "/", "%=" and "<<" are operators, and whether a
// condition word is a modifier.
class RubyToken {
public:
    RubyToken(TxERubyScanner& page, ScanContext* context, int inner, int code)
        : page_(page), c_(context), end_(context->end), inner_(inner), code_(code) {}

    int Scan();
    int ScanHereDocLine(int offset);

private:
    bool ServerBlock() const { return code_ != 0; }
    // On a "%" line "%>" has no special meaning; the line end finishes the code.
    bool AtClose(const char* p) const { return ServerBlock() && page::AtServerClose(p, end_); }
    void SetInner(int inner) { c_->state = static_cast<std::uint16_t>(kRubyBase + page::kInnerStride * inner + code_); }
    int Finish(const char* q) { return page::EndTokenAt(c_, q); }
    int FinishAs(const char* q, int tokenClass, bool operand) {
        c_->tokenClass = tokenClass;
        c_->aux0 = operand ? 1 : 0;
        return Finish(q);
    }
    std::uint32_t Bits() const { return static_cast<std::uint32_t>(c_->aux1); }
    void SetBits(std::uint32_t bits) { c_->aux1 = static_cast<std::int32_t>(bits); }
    // A comment's or string's end on this line: the line end, or a "%>" of a server block.
    const char* RestEnd(const char* q) const;

    int ScanCode();
    int ScanLeftByLine();
    int ScanComment(bool lineStart);
    int ScanString(const char* q, char quote, bool continued);
    int ScanGlobal(const char* p);
    int ScanPercent(const char* p);
    int ScanNumber(const char* p);
    int ScanHereDocOpener(const char* p);
    int ScanName(const char* p);
    int ScanRun(const char* p);
    void ApplyKinds(std::uint16_t flags);
    void AddDepth(std::int64_t depth);

    TxERubyScanner& page_;
    ScanContext* c_;
    const char* end_;
    int inner_;
    int code_;
};

const char* RubyToken::RestEnd(const char* q) const {
    while (q < end_) {
        // "%%" is skipped as a pair, so the text "%%>" does not end the block.
        if (*q == '%' && end_ - q >= 2 && q[1] == '%') {
            q += 2;
            continue;
        }
        if (AtClose(q)) return q;
        q = sjis::NextChar(q, end_);
    }
    return end_;
}

int RubyToken::Scan() {
    c_->tokenStart = c_->cur;
    c_->textStart = c_->cur;
    // Code 0 with an open comment or string can only come from an earlier "%" line, so it is
    // handled before the ordinary cases.
    if (inner_ != kCode && code_ == 0) return ScanLeftByLine();
    if (inner_ == kCode) return ScanCode();
    if (c_->cur == end_) return 0;  // an empty line keeps comments and strings open
    ++c_->tokenIndex;
    // RestEnd and ScanString stop before "%>" with the comment or string still in the state, so
    // the block must be closed here.
    if (AtClose(c_->cur)) return page::CloseServerBlock(c_, c_->cur, code_);
    // "=end" counts only in the first token of a line, which the index just raised shows.
    if (inner_ == kComment) return ScanComment(c_->tokenIndex == 1);
    c_->tokenClass = inner_ == kSingleQuoted ? FgCharacter : FgString;
    return ScanString(c_->cur, QuoteOfInner(inner_), true);
}

// A comment or string that a "%" line left open ends with that line: the next line is markup.
int RubyToken::ScanLeftByLine() {
    const char* p = c_->cur;
    while (p < end_ && Has(p, kBlankBit)) ++p;
    // The state has to be markup before the markup scanner is called. Leading blanks or an empty
    // line are answered here instead, without that call.
    c_->state = page::kMarkupText;
    if (p == c_->cur && p < end_) {
        int length = page::ScanMarkupToken(page_, c_);
        c_->closed = 1;
        return length;
    }
    ++c_->tokenIndex;
    c_->textStart = p;
    c_->tokenClass = FgHTMLDelimiter;
    c_->closed = 1;
    return Finish(p);
}

int RubyToken::ScanComment(bool lineStart) {
    c_->tokenClass = FgComment;
    const char* p = c_->cur;
    // A blank or the line end must follow, so "=ending" does not close the comment. The rest of
    // the "=end" line still gets the comment class, although the state is already code.
    if (lineStart && end_ - p >= 4 && std::memcmp(p, "=end", 4) == 0 && (end_ - p == 4 || Has(p + 4, kBlankBit))) {
        c_->closed = 1;
        SetInner(kCode);
    }
    return Finish(RestEnd(p));
}

// The token ends at the closing quote, at "%>" or at the line end. In the last two cases the
// string stays open in the state. Each way out sets aux0, because a string is an operand and a "/"
// after it divides.
int RubyToken::ScanString(const char* q, char quote, bool continued) {
    int inner = InnerOfQuote(quote);
    while (q < end_) {
        if (*q == '%' && end_ - q >= 2 && q[1] == '%') {
            q += 2;
            continue;
        }
        if (AtClose(q)) {
            SetInner(inner);
            c_->aux0 = 1;
            return Finish(q);
        }
        if (*q == '\\' && end_ - q >= 2) {
            // In single quotes only a backslash or a quote can be escaped; any other backslash is
            // ordinary text. The other quotes use the full escape rules.
            if (quote != '\'') {
                q = SkipRubyEscape(q + 1, end_);
                continue;
            }
            if (q[1] == '\\' || q[1] == '\'') {
                q += 2;
                continue;
            }
        }
        if (*q == quote) {
            if (continued) c_->closed = 1;
            SetInner(kCode);
            c_->aux0 = 1;
            return Finish(q + 1);
        }
        q = sjis::NextChar(q, end_);
    }
    SetInner(inner);
    c_->aux0 = 1;
    return Finish(end_);
}

int RubyToken::ScanCode() {
    const char* p = c_->cur;
    while (p < end_ && Has(p, kBlankBit)) ++p;
    c_->textStart = p;
    c_->tokenClass = FgText;
    std::uint32_t bits = Bits();
    // The marks age once per call, before the token is looked at, so every test below sees the
    // marks of the previous token in their moved position.
    SetBits(((bits & kMovingBits) << 1) | (bits & kLineBits));
    if (p == end_) {
        // Only a call that starts at the line end returns a "%" line to markup. If blanks are
        // left, they are given out first and the state stays.
        if (c_->state == kRubyLine && c_->cur == end_) {
            c_->closed = 1;
            c_->state = page::kMarkupText;
        }
        return Finish(p);
    }
    ++c_->tokenIndex;
    // "=begin" must be the first token of its line, with no blanks before it.
    bool lineStart = c_->tokenIndex == 1 && p == c_->tokenStart;
    std::ptrdiff_t left = end_ - p;
    char c = *p;
    switch (c) {
    case '"':
    case '\'':
    case '`':
        c_->tokenClass = c == '\'' ? FgCharacter : FgString;
        return ScanString(p + 1, c, false);
    case '#':
        return FinishAs(RestEnd(p + 1), FgComment, false);
    case '$':
        return ScanGlobal(p);
    case '%':
        return ScanPercent(p);
    case '/':
        // A "/" can begin a pattern only where no operand precedes it, and only if the pattern
        // closes on this line. In "a / b" the name has set aux0, so it divides.
        if (c_->aux0 == 0) {
            const char* q = SkipRubyPatternLiteral(p, end_);
            if (q != p) return FinishAs(q, FgRegularExpression, true);
        }
        return FinishAs(p + 1, FgText, false);
    case '?':
        // A visible character must follow, so the "?" of "x ? y" stays an operator while "?a" and
        // "?\n" are characters.
        if (left >= 2 && static_cast<unsigned char>(p[1]) >= '!') {
            const char* q = p[1] == '\\' && left >= 3 ? SkipRubyEscape(p + 2, end_) : sjis::NextChar(p + 1, end_);
            return FinishAs(q, FgCharacter, true);
        }
        return FinishAs(p + 1, FgText, false);
    case '+':
    case '-':
        if (left >= 2 && p[1] == c) return FinishAs(p + 2, FgText, true);
        return FinishAs(p + 1, FgText, false);
    case '.':
        if (left >= 2 && Has(p + 1, kDigitBit)) return ScanNumber(p);
        if (left >= 2 && p[1] == '.') return FinishAs(p + 2, FgText, false);
        // The name after the point is a member and is not looked up, so a method that shares its
        // name with a keyword changes neither class nor depth.
        SetBits(Bits() | kMemberMark);
        return FinishAs(p + 1, FgText, false);
    case ':':
        // Both ":name" and "A::B" put a name next that must not be taken for a keyword.
        SetBits(Bits() | kMemberMark);
        return FinishAs(p + (left >= 2 && p[1] == ':' ? 2 : 1), FgText, false);
    case ';':
        // A new statement begins, so the marks and the modifier and loop bits are all cleared.
        SetBits(0);
        return FinishAs(p + 1, FgText, false);
    case '<':
        // Requiring three characters lets ScanHereDocOpener read the one after "<<" without a
        // test. When it answers 0, the "<" falls through to ScanRun.
        if (left >= 3 && p[1] == '<') {
            int length = ScanHereDocOpener(p);
            if (length) return length;
        }
        break;
    case '=':
        if (lineStart && left >= 6 && std::memcmp(p, "=begin", 6) == 0 && (left == 6 || Has(p + 6, kBlankBit))) {
            SetInner(kComment);
            c_->tokenClass = FgComment;
            return Finish(code_ == 0 ? end_ : RestEnd(p + 6));
        }
        // After "=" a condition word begins a value and opens a block again, even if an earlier
        // word had set the bit.
        SetBits(Bits() & ~kModifierBit);
        break;
    default:
        break;
    }
    if (Has(p, kDigitBit)) return ScanNumber(p);
    if (c == '_' || Has(p, kLetterBit)) return ScanName(p);
    if (c == '@') {
        const char* q = p + 1 < end_ && p[1] == '@' ? p + 2 : p + 1;
        if (q < end_ && (Has(q, kLetterBit) || *q == '_')) return ScanName(p);
    }
    return ScanRun(p);
}

int RubyToken::ScanGlobal(const char* p) {
    const char* q = p + 1;
    // Three forms are known: "$-w" with an option name, "$name", and "$" with one punctuation
    // character such as "$!". Anything else leaves the "$" alone.
    if (q < end_ && *q == '-' && q + 1 < end_ && IsNameByte(q + 1)) {
        q = NameEnd(q + 1, end_);
    } else if (q < end_ && IsNameByte(q)) {
        q = NameEnd(q, end_);
    } else if (q < end_ && IsPunctuation(q)) {
        ++q;
    }
    std::size_t length = static_cast<std::size_t>(q - p);
    int tokenClass = FgIdentifier;
    int user = page_.UserClass(p, length);
    if (user >= 0) {
        // Here only the buffer limits the length; longestKeyword is not consulted.
        tokenClass = user;
    } else if (length <= kLongestWord) {
        char word[kLongestWord + 1];
        std::memcpy(word, p, length);
        word[length] = '\0';
        if (const KeywordRecord* row = g_rubyKeywords.Find(word)) tokenClass = row->flags & kRubyClassMask;
    }
    return FinishAs(q, tokenClass, true);
}

int RubyToken::ScanPercent(const char* p) {
    std::ptrdiff_t left = end_ - p;
    // The order is needed: "%%" must come before the close test, or "%%>" would close the block,
    // and the close test before the literals, because ">" could be a delimiter.
    if (left >= 2 && p[1] == '%') return FinishAs(p + 2, FgText, false);
    if (AtClose(p)) return page::CloseServerBlock(c_, p, code_);
    if (left >= 3 && p[1] == 'r' && CanDelimit(p + 2)) {
        const char* q = SkipRubyPatternLiteral(p + 2, end_);
        // A pattern that is not closed on this line is no literal; the "%" then ends up as plain
        // text below.
        if (q != p + 2) return FinishAs(q, FgRegularExpression, true);
    }
    if (left >= 3 && std::strchr("QWqswx", p[1]) && CanDelimit(p + 2))
        return FinishAs(SkipRubyBracketLiteral(p + 2, end_), FgString, true);
    // "%=" after an operand assigns the remainder.
    bool assignment = left >= 2 && p[1] == '=' && c_->aux0 != 0;
    if (left >= 2 && IsPunctuation(p + 1) && !assignment)
        return FinishAs(SkipRubyBracketLiteral(p + 1, end_), FgString, true);
    return FinishAs(p + 1, FgText, false);
}

int RubyToken::ScanNumber(const char* p) {
    const char* q = p;
    int tokenClass = FgNumber;
    if (*q == '0' && end_ - q >= 2 && (q[1] == 'b' || q[1] == 'B')) {
        q += 2;
        while (q < end_ && (Has(q, kDigitBit) || *q == '_')) {
            // A digit above 1 turns the whole token into plain text, so "0b102" is not shown as a
            // number.
            if (*q >= '2' && *q <= '9') tokenClass = FgText;
            ++q;
        }
        return FinishAs(q, tokenClass, true);
    }
    if (*q == '0' && end_ - q >= 2 && (q[1] == 'x' || q[1] == 'X')) {
        q += 2;
        while (q < end_ && (Has(q, kHexBit) || *q == '_')) ++q;
        return FinishAs(q, tokenClass, true);
    }
    while (q < end_ && (Has(q, kDigitBit) || *q == '_')) ++q;
    if (q < end_ && *q == '.' && !(end_ - q >= 2 && q[1] == '.')) {
        const char* r = q + 1;
        // The point belongs to the number only if a digit follows. "3.times" gives "3" and leaves
        // the point to mark "times" as a member; "1..5" leaves the range operator.
        if (r < end_ && Has(r, kDigitBit)) {
            q = r;
            while (q < end_ && (Has(q, kDigitBit) || *q == '_')) ++q;
        }
    }
    q = scanner_text::ExponentEnd(q, end_);
    return FinishAs(q, tokenClass, true);
}

// "<<name", "<<-name" or "<<~name", the name also quoted; 0 when the text is none.
int RubyToken::ScanHereDocOpener(const char* p) {
    const char* q = p + 2;
    bool indented = *q == '-' || *q == '~';
    if (indented) ++q;
    if (!indented && c_->aux0 != 0) return 0;  // a shift
    if (q >= end_) return 0;
    const char* nameStart = q;
    const char* nameEnd;
    const char* tokenEnd;
    if (*q == '"' || *q == '\'' || *q == '`') {
        char quote = *q;
        nameStart = q + 1;
        nameEnd = nameStart;
        while (nameEnd < end_ && *nameEnd != quote) nameEnd = sjis::NextChar(nameEnd, end_);
        // An unclosed or empty quoted name is no here-document.
        if (nameEnd == end_ || nameEnd == nameStart) return 0;
        tokenEnd = nameEnd + 1;
    } else {
        if (!(Has(q, kLetterBit) || *q == '_')) return 0;
        nameEnd = NameEnd(q, end_);
        tokenEnd = nameEnd;
    }
    // The line after a "%" line is markup, so no here-document can follow; the rest of the line is
    // simply shown as a string.
    if (code_ == 0) return FinishAs(end_, FgString, true);
    std::string key(nameStart, static_cast<std::size_t>(nameEnd - nameStart));
    // The added newline cannot occur in a name read from one line, so "<<EOS" and "<<-EOS" get
    // different keys, and the key alone tells ScanHereDocLine whether the terminator may be
    // indented. "<<~" shares the key of "<<-".
    if (indented) key += '\n';
    int state = InternRubyHereDoc(page_, key, c_->state);
    if (state) c_->state = static_cast<std::uint16_t>(state);
    return FinishAs(tokenEnd, FgString, true);
}

int RubyToken::ScanName(const char* p) {
    const char* q = p;
    while (q < end_ && *q == '@') ++q;
    q = NameEnd(q, end_);
    // A final "?" or "!" belongs to the name, as in "empty?", but not when "=" follows: "a!=b"
    // must leave "!=" whole.
    if (q < end_ && (*q == '?' || *q == '!') && !(end_ - q >= 2 && q[1] == '=')) ++q;
    std::size_t length = static_cast<std::size_t>(q - p);
    std::uint32_t bits = Bits();
    // Marked names return before any lookup, so even a word of the user keeps the identifier class
    // there.
    if ((bits & kUnlookedName) || length > static_cast<std::size_t>(page_.longestKeyword) || length > kLongestWord)
        return FinishAs(q, FgIdentifier, true);
    int user = page_.UserClass(p, length);
    if (user >= 0) return FinishAs(q, user, true);
    char word[kLongestWord + 1];
    std::memcpy(word, p, length);
    word[length] = '\0';
    const KeywordRecord* row = g_rubyKeywords.Find(word);
    if (!row) return FinishAs(q, FgIdentifier, true);
    // Returning here keeps a method that is named like a keyword from changing the block depth.
    if (bits & kAfterDef) return FinishAs(q, FgIdentifier, true);  // a method name
    int tokenClass = row->flags & kRubyClassMask;
    // A keyword usually expects an operand after it, so "/" may begin a pattern. Words that open a
    // level or end a block count as operands themselves.
    bool operand = tokenClass != FgKeyword || (row->flags & (kRubyLevelKind | kRubyEndKind));
    if (row->flags & kRubyNoOperandKind) operand = false;
    // This must run before FinishAs, because it reads the aux0 left by the previous token and
    // FinishAs overwrites it.
    ApplyKinds(row->flags);
    return FinishAs(q, tokenClass, operand);
}

// Despite the name the value is stored, not added: the caller passes the complete new depth,
// worked out in 64 bits so that multiplying by 256 cannot overflow.
void RubyToken::AddDepth(std::int64_t depth) {
    if (depth > kDepthCap) depth = kDepthCap;
    if (depth < kDepthFloor) depth = kDepthFloor;
    c_->depth = static_cast<std::int32_t>(depth);
}

// The low byte of depth counts the blocks open in the current level, and the higher bytes keep the
// levels around it. From depth 1 a level word gives (1 + 1) x 256 = 512, an opening word 513, an
// end word 512 again, and the next end word goes back to 1.
void RubyToken::ApplyKinds(std::uint16_t flags) {
    std::uint32_t bits = Bits();
    std::int64_t depth = c_->depth;
    if (flags & kRubyNameMarkKind) bits |= (flags & kRubyOpenKind) ? kDefMark : kAliasMark;
    if (flags & kRubyJumpKind) bits |= kModifierBit;
    // A condition word after an operand, or after a word of the jump kind, only qualifies its
    // statement and needs no end word, so it must not raise the depth.
    bool modifier = c_->aux0 != 0 || (bits & kModifierBit);
    if (flags & kRubyLevelKind) depth = (depth + 1) * 256;
    if (flags & kRubyOpenKind) depth += 1;
    if ((flags & kRubyConditionKind) && !modifier) depth += 1;
    // After a loop word the do word belongs to the loop, and counting it too would need a second
    // end word.
    if ((flags & kRubyDoKind) && !(bits & kLoopBit)) depth += 1;
    if (flags & kRubyLoopKind) bits |= kLoopBit;
    if (flags & kRubyEndKind) {
        // An empty low byte means that the level itself ends. The division restores the outer
        // depth plus one and the next step takes that one off. At depth 0 both steps leave 0, so
        // surplus end words do no harm.
        if ((depth & 0xFF) == 0) depth /= 256;
        if ((depth & 0xFF) != 0) depth -= 1;
    }
    SetBits(bits);
    AddDepth(depth);
}

int RubyToken::ScanRun(const char* p) {
    const char* q = p;
    bool first = true;
    // Starts from the previous value and follows the last character that is not blank: in "a[1] /
    // 2" the run "] " leaves 1, so the "/" divides.
    int operand = c_->aux0;
    while (q < end_ && (first || !(IsNameByte(q) || Has(q, kSpecialBit)))) {
        if (Has(q, kClosingBit))
            operand = 1;
        else if (!Has(q, kBlankBit))
            operand = 0;
        if (*q == '=') SetBits(Bits() & ~kModifierBit);
        q = sjis::NextChar(q, end_);
        first = false;
    }
    c_->aux0 = operand;
    return Finish(q);
}

int RubyToken::ScanHereDocLine(int offset) {
    c_->tokenStart = c_->cur;
    c_->textStart = c_->cur;
    c_->tokenClass = FgString;
    // An empty line gives no token and leaves the here-document open.
    if (c_->cur == end_) return 0;
    ++c_->tokenIndex;
    const char* p = c_->cur;
    while (p < end_ && Has(p, kBlankBit)) ++p;
    std::size_t length = static_cast<std::size_t>(end_ - p);
    std::size_t longest = static_cast<std::size_t>(page_.longestHereDoc);
    // The index test matters on the opening line: text after "<<EOS" is scanned in the new state
    // too, and must not be taken for the terminator. The length test avoids building a key for
    // lines longer than any known one.
    if (c_->tokenIndex == 1 && length > 0 && length <= longest) {
        std::string key(p, length);
        // A plain "<<" terminator stands at the line start; a "<<-" one may be indented.
        int begin = p == c_->cur ? page_.hereDocs.Find(offset, key) : -1;
        // The stored key is one longer than the name because of its newline, hence the strict
        // comparison.
        if (begin < 0 && length < longest) begin = page_.hereDocs.Find(offset, key + '\n');
        if (begin >= 0) {
            c_->closed = 1;
            c_->state = static_cast<std::uint16_t>(begin);
        }
    }
    return Finish(end_);
}

}  // namespace

// Expects p just after the backslash. Takes up to three octal digits, or "x" and up to two hex
// digits, or one character; prefixes such as "M-" and "c" may be chained. In "\M-\C-a" each prefix
// is followed by a backslash, so the loop goes round until it takes the "a".
const char* SkipRubyEscape(const char* p, const char* end) {
    while (p < end) {
        if (*p >= '0' && *p <= '7') {
            const char* q = p;
            while (q < end && q - p < 3 && *q >= '0' && *q <= '7') ++q;
            return q;
        }
        if (*p == 'x') {
            const char* q = p + 1;
            while (q < end && q - p <= 2 && Has(q, kHexBit)) ++q;
            return q;
        }
        const char* body = nullptr;
        if ((*p == 'M' || *p == 'C') && end - p >= 2 && p[1] == '-')
            body = p + 2;
        else if (*p == 'c')
            body = p + 1;
        if (!body) return sjis::NextChar(p, end);
        if (body == end) return end;
        if (*body != '\\') return sjis::NextChar(body, end);
        p = body + 1;
    }
    return end;
}

// Returning p unchanged means no closed pattern was found on this line, which callers use to treat
// the text as an operator.
const char* SkipRubyPatternLiteral(const char* p, const char* end) {
    if (p >= end || !CanDelimit(p)) return p;
    char close = ClosingOf(*p);
    for (const char* q = p + 1; q < end;) {
        if (*q == '\\') {
            q = q + 1 < end ? sjis::NextChar(q + 1, end) : end;
            continue;
        }
        if (*q == close) {
            // Option letters join the token. strchr also finds the closing zero of its list, so a
            // zero byte in the text is ruled out separately.
            ++q;
            while (q < end && std::strchr("ioxpnes", *q) && *q) ++q;
            return q;
        }
        q = sjis::NextChar(q, end);
    }
    return p;
}

// Brackets of the same kind are counted: in "(a (b) c)" the count goes 1, 2, 1, 0, and the literal
// ends at the last one. Equal delimiters cannot nest. An unclosed literal runs to the line end.
const char* SkipRubyBracketLiteral(const char* p, const char* end) {
    if (p >= end) return end;
    char open = *p;
    char close = ClosingOf(open);
    int nesting = 1;
    for (const char* q = p + 1; q < end;) {
        if (*q == '\\') {
            q = q + 1 < end ? sjis::NextChar(q + 1, end) : end;
            continue;
        }
        if (*q == close) {
            if (--nesting == 0) return q + 1;
        } else if (*q == open && open != close) {
            ++nesting;
        }
        q = sjis::NextChar(q, end);
    }
    return end;
}

int InternRubyHereDoc(TxERubyScanner& page, std::string_view key, int state) {
    int offset = page.hereDocs.Intern(key, state);
    if (!offset) return 0;
    // The maximum must grow with each stored key, or ScanHereDocLine would skip the line that ends
    // the here-document.
    if (static_cast<std::int32_t>(key.size()) > page.longestHereDoc)
        page.longestHereDoc = static_cast<std::int32_t>(key.size());
    return kRubyBase + offset;
}

int ScanRubyBlock(TxHtmlScanner& page, ScanContext* context) {
    // The cast is unchecked, so only an eRuby page may be routed here.
    TxERubyScanner& ruby = static_cast<TxERubyScanner&>(page);
    int offset = context->state - kRubyBase;
    // Here-document offsets do not split into inner and code, so they are tested first. State 589
    // has offset 77, which is inner 3 and code 2.
    if (HereDocPool::IsHereDocOffset(offset)) return RubyToken(ruby, context, kCode, 0).ScanHereDocLine(offset);
    return RubyToken(ruby, context, offset / page::kInnerStride, offset % page::kInnerStride).Scan();
}

// Takes one character as the delimiter, so cur must stand on it and not at the line end. The index
// and marks are reset so that earlier tokens do not affect the Ruby code; depth is kept, as a
// block may span several "%" lines.
int OpenRubyLine(ScanContext* context) {
    context->tokenStart = context->cur;
    context->textStart = context->cur;
    context->tokenClass = FgHTMLDelimiter;
    context->closed = 1;
    context->state = kRubyLine;
    context->tokenIndex = 0;
    context->aux0 = 0;
    context->aux1 = 0;
    return page::EndTokenAt(context, context->cur + 1);
}

const char* FindRubyHelp(const char* word) {
    const KeywordRecord* row = g_rubyKeywords.Find(word);
    // An empty help text is answered as null, so callers have one case to test.
    return row && row->help && *row->help ? row->help : nullptr;
}

void AppendRubyCandidates(const char* prefix, KeywordList* list) { g_rubyKeywords.AppendCandidates(prefix, list); }
