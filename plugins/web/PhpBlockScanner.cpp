// PHP tokens of page blocks (640 + 25 x inner + code): inner 0 code, 1 a block comment, 2-4 a
// single-, double- or back-quoted string continued; the offsets no block reaches are here-documents.
#include "plugins/web/PhpBlockScanner.h"

#include "plugins/web/HereDocPool.h"
#include "plugins/web/HtmlScanner.h"
#include "plugins/web/PhpKeywords.h"
#include "plugins/web/ServerBlock.h"

#include <cstring>
#include <string_view>

namespace {

// The tables hold no longer name; a longer word is copied nowhere.
constexpr std::size_t kLongestWord = 63;
// These values are part of the state number: a double-quoted string continued in a block of code 3
// has the state 640 + 25 x 3 + 3 = 718, so renumbering them changes every stored state.
enum Inner : int { kCode = 0, kComment = 1, kSingleQuoted = 2, kDoubleQuoted = 3, kBackQuoted = 4 };

constexpr int kPhpBase = 640;
constexpr std::uint16_t kCaseKind = 0x100;

// Server-block codes of a "<%" or "<?" inside a client block's code and strings.
constexpr int kCodeInCode = 14;
constexpr int kCodeInDoubleQuoted = 15;
constexpr int kCodeInSingleQuoted = 16;
constexpr int kCodeInBackQuoted = 17;

// kStarterBit marks the characters at which ScanRun must stop, because ScanCode may begin another
// kind of token there.
enum : unsigned char { kNameBit = 0x01, kDigitBit = 0x02, kHexBit = 0x04, kBlankBit = 0x08, kStarterBit = 0x10 };

struct PhpCharClass {
    unsigned char bits[256] = {};
    constexpr PhpCharClass() {
        for (int c = 'A'; c <= 'Z'; ++c) bits[c] |= kNameBit;
        for (int c = 'a'; c <= 'z'; ++c) bits[c] |= kNameBit;
        // Bytes from 127 up count as name characters, which takes in the lead bytes of double-byte
        // characters.
        for (int c = 127; c <= 255; ++c) bits[c] |= kNameBit;
        bits[static_cast<unsigned char>('_')] |= kNameBit;
        for (int c = '0'; c <= '9'; ++c) bits[c] |= kDigitBit | kHexBit;
        for (int c = 'A'; c <= 'F'; ++c) bits[c] |= kHexBit;
        for (int c = 'a'; c <= 'f'; ++c) bits[c] |= kHexBit;
        for (int c = '\t'; c <= '\r'; ++c) bits[c] |= kBlankBit;
        bits[static_cast<unsigned char>(' ')] |= kBlankBit;
        for (unsigned char c : {'"', '#', '$', '%', '\'', '-', '.', '/', '<', '?', '`'}) bits[c] |= kStarterBit;
    }
};

constexpr PhpCharClass kClass;

// The cast keeps bytes above 127 from becoming negative indexes where char is signed.
bool Has(const char* p, unsigned bits) { return (kClass.bits[static_cast<unsigned char>(*p)] & bits) != 0; }

// The end of the name at p (a name starter), stepping over double-byte characters whole.
const char* NameEnd(const char* p, const char* end) {
    while (p < end && Has(p, kNameBit | kDigitBit)) p = sjis::NextChar(p, end);
    return p;
}

// Whether p..end is a name, optionally followed by one ";".
std::string_view TerminatorName(const char* p, const char* end, bool semicolon) {
    // The name must fill the whole rest of the line. With semicolon set, "EOT" and "EOT;" both
    // give "EOT", while "EOT; " with a trailing blank gives an empty view.
    if (p == end || !Has(p, kNameBit)) return {};
    const char* q = NameEnd(p, end);
    if (q == end || (semicolon && q + 1 == end && *q == ';')) return std::string_view(p, static_cast<std::size_t>(q - p));
    return {};
}

// Scans one token and is then discarded. What must outlive it is kept in the context: state holds
// the inner and block code, bit 0 of aux0 says that "<<<" was just read, and an aux1 of 0 tells
// ScanName not to look its word up.
class PhpToken {
public:
    PhpToken(TxHtmlScanner& page, ScanContext* context, int inner, int code)
        : page_(page), c_(context), end_(context->end), inner_(inner), code_(code) {}

    int Scan();
    int ScanHereDocLine(int offset);

private:
    // Code 0 is a script element, which ends at its end tag; any other code is a server block,
    // which ends at "?>" or "%>".
    bool ClientBlock() const { return code_ == 0; }
    void SetInner(int inner) {
        c_->state = static_cast<std::uint16_t>(kPhpBase + page::kInnerStride * inner + code_);
    }
    int Finish(const char* q) { return page::EndTokenAt(c_, q); }
    // "?>" ends the server blocks of PHP pages, "%>" those of ASP(PHP) pages.
    bool AtServerEnd(const char* p) const {
        if (ClientBlock() || end_ - p < 2 || p[1] != '>') return false;
        return *p == (page_.phpMode ? '?' : '%');
    }
    bool AtBlockEnd(const char* p) const {
        if (ClientBlock()) return *p == '<' && page::IsEndScriptTag(p + 1, end_);
        return AtServerEnd(p);
    }
    // Line comments stop here, so in "// note ?>" the "?>" is left for the next call, which closes
    // the block.
    const char* FindBlockEnd(const char* p) const {
        while (p < end_ && !AtBlockEnd(p)) p = sjis::NextChar(p, end_);
        return p;
    }

    int ScanCode();
    int ScanString(const char* q, char quote, bool continued);
    int ScanComment(const char* q, bool continued);
    int ScanNumber(const char* p);
    int ScanName(const char* p, const char* q);
    int ScanRun(const char* p);

    TxHtmlScanner& page_;
    ScanContext* c_;
    const char* end_;
    int inner_;
    int code_;
};

int InnerOfQuote(char quote) { return quote == '\'' ? kSingleQuoted : quote == '"' ? kDoubleQuoted : kBackQuoted; }
int CodeOfQuote(char quote) {
    return quote == '\'' ? kCodeInSingleQuoted : quote == '"' ? kCodeInDoubleQuoted : kCodeInBackQuoted;
}
char QuoteOfInner(int inner) { return inner == kSingleQuoted ? '\'' : inner == kDoubleQuoted ? '"' : '`'; }

int PhpToken::Scan() {
    c_->tokenStart = c_->cur;
    c_->textStart = c_->cur;
    if (inner_ == kCode) return ScanCode();
    if (c_->cur == end_) return 0;  // an empty line keeps comments and strings open
    ++c_->tokenIndex;
    if (inner_ == kComment) {
        c_->tokenClass = FgComment;
        return ScanComment(c_->cur, true);
    }
    c_->tokenClass = FgString;
    return ScanString(c_->cur, QuoteOfInner(inner_), true);
}

// A here-document line is one token whatever it holds. The terminator must start at the first
// column, since no blanks are skipped; when the pool knows it for this offset, the state in which
// the here-document began comes back.
int PhpToken::ScanHereDocLine(int offset) {
    c_->tokenStart = c_->cur;
    c_->textStart = c_->cur;
    c_->tokenClass = FgString;
    ++c_->tokenIndex;
    std::string_view name = TerminatorName(c_->cur, end_, true);
    int begin = name.empty() ? -1 : page_.hereDocs.Find(offset, name);
    if (begin >= 0) {
        c_->tokenClass = FgIdentifier;
        c_->closed = 1;
        c_->state = static_cast<std::uint16_t>(begin);
    }
    return Finish(end_);
}

// The order of the tests matters: block ends come before all other tokens, and "->", "-->",
// comments and ".5" must be seen before ScanRun would take their first character as plain text.
int PhpToken::ScanCode() {
    const char* p = c_->cur;
    while (p < end_ && Has(p, kBlankBit)) ++p;
    c_->textStart = p;
    c_->tokenClass = FgText;
    if (p == end_) return Finish(p);
    ++c_->tokenIndex;
    std::uint32_t history = static_cast<std::uint32_t>(c_->aux0);
    // The mark moves out of bit 0 with each token, so only the token right after "<<<" is tried as
    // a here-document name. The shift is done unsigned, so a set top bit does no harm.
    c_->aux0 = static_cast<std::int32_t>(history << 1);
    if (history & 1) {
        // The name must reach the end of the line. If it does not, or the pool gives no state, the
        // text is scanned as ordinary code.
        int state = InternPhpHereDoc(page_, p, end_, c_->state);
        if (state) {
            c_->tokenClass = FgIdentifier;
            c_->state = static_cast<std::uint16_t>(state);
            return Finish(end_);
        }
    }
    ++c_->aux1;
    std::ptrdiff_t left = end_ - p;
    char c = *p;
    if (AtServerEnd(p)) {
        // Blanks before the end mark become a token of their own; the next call then starts
        // exactly at the mark and closes the block.
        if (p > c_->tokenStart) return Finish(p);
        return page::CloseServerBlock(c_, p, code_);
    }
    if (c == '\'' || c == '"' || c == '`') {
        c_->tokenClass = FgString;
        return ScanString(p + 1, c, false);
    }
    if (c == '$') {
        const char* q = p + 1;
        // One more "$" is accepted, so "$$name" is a single token. ScanName gets the text with its
        // dollar signs, and a "$" without a name falls to ScanRun.
        if (q < end_ && *q == '$') ++q;
        if (q < end_ && Has(q, kNameBit)) return ScanName(p, NameEnd(q, end_));
        return ScanRun(p);
    }
    if (c == '-' && left >= 2 && p[1] == '>') {
        // The next token raises this to 0, the value at which ScanName skips the lookup: in
        // "$a->count" the word "count" stays an identifier even if the table holds it.
        c_->aux1 = -1;  // a member name is not looked up
        return Finish(p + 2);
    }
    if (c == '-' && ClientBlock() && left >= 3 && std::memcmp(p, "-->", 3) == 0) {
        // Undoes the increment above, so that a comment between "->" and the member name does not
        // use up the mark.
        --c_->aux1;
        c_->tokenClass = FgComment;
        return Finish(p + 3);
    }
    if (c == '/' && left >= 2 && p[1] == '*') {
        --c_->aux1;
        c_->tokenClass = FgComment;
        return ScanComment(p + 2, false);
    }
    if (c == '#' || (c == '/' && left >= 2 && p[1] == '/')) {
        c_->tokenClass = FgComment;
        return Finish(FindBlockEnd(p + 1));
    }
    if (Has(p, kDigitBit) || (c == '.' && left >= 2 && Has(p + 1, kDigitBit))) return ScanNumber(p);
    if (c == '<') {
        if (ClientBlock() && page::IsEndScriptTag(p + 1, end_)) {
            if (p > c_->tokenStart) return Finish(p);
            return page::CloseElementBlock(c_, p);
        }
        if (ClientBlock() && left >= 4 && std::memcmp(p, "<!--", 4) == 0) {
            --c_->aux1;
            c_->tokenClass = FgComment;
            return Finish(p + 4);
        }
        if (left >= 3 && p[1] == '<' && p[2] == '<') {
            c_->aux0 |= 1;  // a here-document name follows
            return Finish(p + 3);
        }
        if (ClientBlock() && c_->state == kPhpBase && page::OpenServerBlock(page_, c_, p, kCodeInCode))
            return static_cast<int>(c_->cur - c_->tokenStart);
    }
    if (Has(p, kNameBit)) return ScanName(p, NameEnd(p, end_));
    return ScanRun(p);
}

// Here q is the first character to examine: past the opening quote, or the token start for a
// continued string. Neither "?>" nor an end tag is looked for, so inside quotes they are string
// text.
int PhpToken::ScanString(const char* q, char quote, bool continued) {
    int continuedInner = InnerOfQuote(quote);
    int blockCode = CodeOfQuote(quote);
    while (q < end_) {
        // A block inside the string: the string goes on after it, in this line or a continued one.
        if (ClientBlock() && *q == '<' && page::OpensServerBlock(page_, q, end_, blockCode)) {
            if (q > c_->tokenStart) {
                // The state is set to the open string first, so the next call comes back here with
                // q at the token start and opens the block.
                SetInner(continuedInner);
                return Finish(q);
            }
            page::OpenServerBlock(page_, c_, q, blockCode);
            return static_cast<int>(c_->cur - c_->tokenStart);
        }
        if (*q == '\\') {
            // The escaped character is skipped whole, so an escaped quote does not close the
            // string. A backslash that ends the line leaves the string open.
            q = q + 1 < end_ ? sjis::NextChar(q + 1, end_) : end_;
            continue;
        }
        if (*q == quote) {
            if (continued) c_->closed = 1;
            SetInner(kCode);
            return Finish(q + 1);
        }
        q = sjis::NextChar(q, end_);
    }
    SetInner(continuedInner);
    return Finish(end_);
}

int PhpToken::ScanComment(const char* q, bool continued) {
    while (q < end_) {
        if (ClientBlock() && *q == '<' && page::IsEndScriptTag(q + 1, end_)) {
            SetInner(kCode);
            return Finish(q);
        }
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

// Takes "0x1F", "12", "1.5" and ".5"; for the last the first digit loop finds nothing and the
// point is taken next. Hex digits return early, so they never reach the exponent step.
int PhpToken::ScanNumber(const char* p) {
    c_->tokenClass = FgNumber;
    const char* q = p;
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

int PhpToken::ScanName(const char* p, const char* q) {
    std::size_t length = static_cast<std::size_t>(q - p);
    c_->tokenClass = FgIdentifier;
    if (c_->aux1 == 0) return Finish(q);
    // Words of the user come first and so override the keyword table.
    int user = page_.UserClass(p, length);
    if (user >= 0) {
        c_->tokenClass = user;
        return Finish(q);
    }
    // The second limit is what keeps the copy inside the buffer: 63 characters and the closing
    // zero.
    if (length > static_cast<std::size_t>(page_.longestKeyword) || length > kLongestWord)
        return Finish(q);
    char word[kLongestWord + 1];
    std::memcpy(word, p, length);
    word[length] = '\0';
    const KeywordRecord* row = g_phpKeywords.Find(word);
    // The low byte of flags is the token class. A row of kind 0x100 counts only if its spelling
    // matches exactly; otherwise the word stays an identifier.
    if (row && (!(row->flags & kCaseKind) || std::strcmp(row->name, word) == 0))
        c_->tokenClass = row->flags & 0xFF;
    return Finish(q);
}

// The first character is taken whatever its class, so the token is never empty and the scan moves
// on even at a lone "$" or "?".
int PhpToken::ScanRun(const char* p) {
    const char* q = p;
    bool first = true;
    while (q < end_ && (first || !Has(q, kNameBit | kDigitBit | kStarterBit))) {
        if (!Has(q, kBlankBit)) ++c_->aux1;
        q = sjis::NextChar(q, end_);
        first = false;
    }
    return Finish(q);
}

}  // namespace

// An offset of 0 from the pool means that no here-document state was given, and it is passed on as
// 0.
int InternPhpHereDoc(TxHtmlScanner& page, const char* p, const char* end, int state) {
    std::string_view name = TerminatorName(p, end, false);
    if (name.empty()) return 0;
    int offset = page.hereDocs.Intern(name, state);
    return offset ? kPhpBase + offset : 0;
}

int ScanPhpBlock(TxHtmlScanner& page, ScanContext* context) {
    int offset = context->state - kPhpBase;
    // Here-document offsets must be sorted out before the division, as they hold no inner and
    // code. An ordinary state such as 718 has offset 78, which splits into inner 3 and code 3.
    if (HereDocPool::IsHereDocOffset(offset)) return PhpToken(page, context, kCode, 0).ScanHereDocLine(offset);
    return PhpToken(page, context, offset / page::kInnerStride, offset % page::kInnerStride).Scan();
}

const char* FindPhpHelp(const char* word) {
    // The 0x100 kind is not tested here, so help does not depend on the exact spelling that
    // ScanName asks for.
    const KeywordRecord* row = g_phpKeywords.Find(word);
    return row ? row->help : nullptr;
}

void AppendPhpCandidates(const char* prefix, KeywordList* list) { g_phpKeywords.AppendCandidates(prefix, list); }
