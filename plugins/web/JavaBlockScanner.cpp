// Java tokens of page blocks (512 + 25 x inner + code): inner 0 code, 1 a block comment, 2 and 3
// a character literal or string continued by a final backslash, 4 a "<%-- --%>" comment.
#include "plugins/web/JavaBlockScanner.h"

#include "plugins/web/HtmlScanner.h"
#include "plugins/web/JavaKeywords.h"
#include "plugins/web/ServerBlock.h"

#include <cstring>

namespace {

// The tables hold no longer name; a longer word is copied nowhere.
constexpr std::size_t kLongestWord = 63;
// These numbers are multiplied into the stored state, so changing one changes the meaning of
// states kept between lines.
enum Inner : int { kCode = 0, kComment = 1, kCharacter = 2, kString = 3, kPageComment = 4 };

constexpr int kJavaBase = 512;
// Five inner values times 25 codes give 125 states, so 512 to 636 are valid.
constexpr int kFirstInvalid = kJavaBase + 125;

// Server-block codes of a "<%" inside a client block's code, string and character literal.
constexpr int kCodeInCode = 11;
constexpr int kCodeInString = 12;
constexpr int kCodeInCharacter = 13;

enum : unsigned char { kWordBit = 0x01, kDigitBit = 0x02, kHexBit = 0x04, kBlankBit = 0x08, kStarterBit = 0x10 };

// Bytes from 0x80 up get no bits, so a double-byte character is neither word, digit nor blank and
// ends up in ScanRun.
struct JavaCharClass {
    unsigned char bits[256] = {};
    constexpr JavaCharClass() {
        for (int c = 'A'; c <= 'Z'; ++c) bits[c] |= kWordBit;
        for (int c = 'a'; c <= 'z'; ++c) bits[c] |= kWordBit;
        for (int c = '0'; c <= '9'; ++c) bits[c] |= kDigitBit | kHexBit;
        for (int c = 'A'; c <= 'F'; ++c) bits[c] |= kHexBit;
        for (int c = 'a'; c <= 'f'; ++c) bits[c] |= kHexBit;
        bits[static_cast<unsigned char>('$')] |= kWordBit;
        bits[static_cast<unsigned char>('_')] |= kWordBit;
        for (int c = '\t'; c <= '\r'; ++c) bits[c] |= kBlankBit;
        bits[static_cast<unsigned char>(' ')] |= kBlankBit;
        // Characters that may open a literal, comment, number or block mark, or close a block.
        // ScanRun stops before them so that ScanCode can test them at a token start: "==-1" gives
        // "==", "-" and "1".
        for (unsigned char c : {'"', '%', '\'', '-', '.', '/', '<'}) bits[c] |= kStarterBit;
    }
};

constexpr JavaCharClass kClass;

bool Has(const char* p, unsigned bits) { return (kClass.bits[static_cast<unsigned char>(*p)] & bits) != 0; }

// Lives for one token. inner_ and code_ are the state split on entry and do not change; a new
// state goes straight to the context.
class JavaToken {
public:
    JavaToken(TxHtmlScanner& page, ScanContext* context, int inner, int code)
        : page_(page), c_(context), end_(context->end), inner_(inner), code_(code) {}

    int Scan();

private:
    // Code 0 is Java in a script element, which ends at the end script tag; any other code is a
    // server block, which ends at its server close.
    bool ClientBlock() const { return code_ == 0; }
    void SetInner(int inner) {
        // The code is kept, so the block still knows how to end. A string in a block with code 3
        // gives 512 + 25 x 3 + 3 = 590.
        c_->state = static_cast<std::uint16_t>(kJavaBase + page::kInnerStride * inner + code_);
    }
    int Finish(const char* q) { return page::EndTokenAt(c_, q); }
    bool AtBlockEnd(const char* p) const {
        if (ClientBlock()) return *p == '<' && page::IsEndScriptTag(p + 1, end_);
        return page::AtServerClose(p, end_);
    }
    // The text before the block's end first (back in code), then the end itself.
    int EndBlock(const char* p) {
        // Closing takes two calls when anything precedes the end. For two blanks before "%>", the
        // first call returns the blanks and the second, now starting at "%>", closes the block.
        // Setting the inner state to code makes that second call go through ScanCode, even after a
        // comment.
        if (p > c_->tokenStart) {
            SetInner(kCode);
            return Finish(p);
        }
        if (ClientBlock()) return page::CloseElementBlock(c_, p);
        return page::CloseServerBlock(c_, p, code_);
    }
    const char* FindBlockEnd(const char* p) const {
        while (p < end_ && !AtBlockEnd(p)) p = sjis::NextChar(p, end_);
        return p;
    }

    int ScanCode();
    int ScanLiteral(const char* q, char quote, bool continued);
    int ScanComment(const char* q, bool continued);
    int ScanPageComment(const char* q);
    int ScanNumber(const char* p);
    int ScanWord(const char* p);
    int ScanRun(const char* p);

    TxHtmlScanner& page_;
    ScanContext* c_;
    const char* end_;
    int inner_;
    int code_;
};

int JavaToken::Scan() {
    c_->tokenStart = c_->cur;
    c_->textStart = c_->cur;
    switch (inner_) {
    case kComment:
        c_->tokenClass = FgComment;
        ++c_->tokenIndex;
        return ScanComment(c_->cur, true);
    case kCharacter:
    case kString:
        c_->tokenClass = inner_ == kCharacter ? FgCharacter : FgString;
        // After a final backslash the scan reaches this point on the same line with tokenIndex
        // above 0, and the state must survive for the next line. Only a line that has had no token
        // ends the literal.
        if (c_->cur == end_) {
            if (c_->tokenIndex == 0) SetInner(kCode);  // an empty line ends the literal
            return 0;
        }
        ++c_->tokenIndex;
        return ScanLiteral(c_->cur, inner_ == kCharacter ? '\'' : '"', true);
    case kPageComment:
        c_->tokenClass = FgComment;
        ++c_->tokenIndex;
        return ScanPageComment(c_->cur);
    default:
        return ScanCode();
    }
}

int JavaToken::ScanCode() {
    const char* p = c_->cur;
    while (p < end_ && Has(p, kBlankBit)) ++p;
    c_->textStart = p;
    c_->tokenClass = FgText;
    if (p == end_) return Finish(p);
    ++c_->tokenIndex;
    // Tested before all other tokens; otherwise the first character of the end mark would be taken
    // as an operator.
    if (AtBlockEnd(p)) return EndBlock(p);
    std::ptrdiff_t left = end_ - p;
    if (ClientBlock()) {
        // Only the mark itself becomes a comment token; what follows on the line is scanned as
        // code.
        if (left >= 4 && std::memcmp(p, "<!--", 4) == 0) {
            c_->tokenClass = FgComment;
            return Finish(p + 4);
        }
        if (left >= 3 && std::memcmp(p, "-->", 3) == 0) {
            c_->tokenClass = FgComment;
            return Finish(p + 3);
        }
        // On success the call has already moved the cursor and changed the state, so the length is
        // read back from the cursor. Otherwise "<" goes on to ScanRun as an operator.
        if (*p == '<' && c_->state == kJavaBase && page::OpenServerBlock(page_, c_, p, kCodeInCode))
            return static_cast<int>(c_->cur - c_->tokenStart);
    }
    char c = *p;
    if (c == '"' || c == '\'') {
        c_->tokenClass = c == '"' ? FgString : FgCharacter;
        return ScanLiteral(p + 1, c, false);
    }
    if (c == '/' && left >= 2 && (p[1] == '/' || p[1] == '*')) {
        c_->tokenClass = FgComment;
        // A line comment also stops at the block's end, so "// note %>" still closes the server
        // block. It needs no state of its own, as it never passes the line end.
        if (p[1] == '/') return Finish(FindBlockEnd(p + 2));
        return ScanComment(p + 2, false);
    }
    // ".5" is a number, while a point with no digit after it is left to ScanRun.
    if (Has(p, kDigitBit) || (c == '.' && left >= 2 && Has(p + 1, kDigitBit))) return ScanNumber(p);
    if (Has(p, kWordBit)) return ScanWord(p);
    return ScanRun(p);
}

int JavaToken::ScanLiteral(const char* q, char quote, bool continued) {
    int continuedInner = quote == '\'' ? kCharacter : kString;
    int blockCode = quote == '\'' ? kCodeInCharacter : kCodeInString;
    while (q < end_) {
        // The server close wins over an open quote: in a server block, the literal in "abc %> ends
        // before the close mark and the state returns to code.
        if (!ClientBlock() && page::AtServerClose(q, end_)) {
            if (q > c_->tokenStart) {
                SetInner(kCode);
                return Finish(q);
            }
            return EndBlock(q);
        }
        // A block inside the literal: the literal goes on after it, in this line or a continued one.
        if (ClientBlock() && *q == '<' && page::OpensServerBlock(page_, q, end_, blockCode)) {
            // The text before "<%" is returned first with the literal marked as continued. The
            // next call then starts exactly at "<%" and opens the block below.
            if (q > c_->tokenStart) {
                SetInner(continuedInner);
                return Finish(q);
            }
            page::OpenServerBlock(page_, c_, q, blockCode);
            return static_cast<int>(c_->cur - c_->tokenStart);
        }
        // A backslash at the line end carries the literal to the next line. Elsewhere the
        // character after it is skipped whole, so an escaped quote does not end the literal.
        if (*q == '\\') {
            if (q + 1 == end_) {
                SetInner(continuedInner);
                return Finish(end_);
            }
            q = sjis::NextChar(q + 1, end_);
            continue;
        }
        if (*q == quote) {
            if (continued) c_->closed = 1;
            SetInner(kCode);
            return Finish(q + 1);
        }
        // Stepping by whole characters matters here: the second byte of a Shift-JIS character can
        // be 0x5C, the same value as a backslash.
        q = sjis::NextChar(q, end_);
    }
    // Without a final backslash an unclosed literal ends with its line, and the next line starts
    // as code.
    SetInner(kCode);
    return Finish(end_);
}

int JavaToken::ScanComment(const char* q, bool continued) {
    while (q < end_) {
        if (AtBlockEnd(q)) return EndBlock(q);
        if (*q == '*' && end_ - q >= 2 && q[1] == '/') {
            if (continued) c_->closed = 1;
            SetInner(kCode);
            return Finish(q + 2);
        }
        q = sjis::NextChar(q, end_);
    }
    // Also reached on an empty line, where the length is 0 and the comment goes on.
    SetInner(kComment);
    return Finish(end_);
}

// Only "--%>" ends this comment; end script tags and a plain "%>" are passed over. Here code_
// tells ReturnState which state to go back to, and does not choose between client and server
// block.
int JavaToken::ScanPageComment(const char* q) {
    while (q < end_) {
        if (end_ - q >= 4 && std::memcmp(q, "--%>", 4) == 0) {
            c_->closed = 1;
            c_->state = static_cast<std::uint16_t>(page::ReturnState(code_));
            return Finish(q + 4);
        }
        q = sjis::NextChar(q, end_);
    }
    return Finish(end_);
}

// In "0x1FL" the hex loop takes 1F and the suffix loop takes L. Any letters right after the digits
// join the token, so "12abc" is one number.
int JavaToken::ScanNumber(const char* p) {
    c_->tokenClass = FgNumber;
    const char* q = p;
    if (*q == '0' && end_ - q >= 2 && (q[1] == 'x' || q[1] == 'X')) {
        q += 2;
        while (q < end_ && Has(q, kHexBit)) ++q;
    } else {
        while (q < end_ && Has(q, kDigitBit)) ++q;
        if (q < end_ && *q == '.') {
            ++q;
            while (q < end_ && Has(q, kDigitBit)) ++q;
        }
        q = scanner_text::ExponentEnd(q, end_);
    }
    while (q < end_ && scanner_text::IsAsciiLetter(static_cast<unsigned char>(*q))) ++q;  // suffixes
    return Finish(q);
}

int JavaToken::ScanWord(const char* p) {
    const char* q = p;
    while (q < end_ && Has(q, kWordBit | kDigitBit)) ++q;
    std::size_t length = static_cast<std::size_t>(q - p);
    c_->tokenClass = FgIdentifier;
    // The second limit guards the 64-byte copy below even if longestKeyword is larger. A longer
    // word stays a plain identifier.
    if (length > static_cast<std::size_t>(page_.longestKeyword) || length > kLongestWord)
        return Finish(q);
    // The user's exact spelling comes before the built-in table, so a user word can give a Java
    // keyword another class.
    int user = page_.UserClass(p, length);
    if (user >= 0) {
        c_->tokenClass = user;
        return Finish(q);
    }
    char word[kLongestWord + 1];
    std::memcpy(word, p, length);
    word[length] = '\0';
    // The low byte of the flags is the token class.
    if (const KeywordRecord* row = g_javaKeywords.Find(word)) c_->tokenClass = row->flags & 0xFF;
    return Finish(q);
}

int JavaToken::ScanRun(const char* p) {
    // The first character is taken without a test, so a starter that opened nothing, such as a
    // lone "/", still moves the scan on. Blanks do not stop the run: "= (" before a name is one
    // token.
    const char* q = sjis::NextChar(p, end_);
    while (q < end_ && !Has(q, kWordBit | kDigitBit | kStarterBit)) q = sjis::NextChar(q, end_);
    return Finish(q);
}

}  // namespace

int ScanJavaBlock(TxHtmlScanner& page, ScanContext* context) {
    int state = context->state;
    if (state >= kFirstInvalid) return page::ScanLineAsText(context, kJavaBase);
    // State 540 gives offset 28, which splits into inner 1, a block comment, and code 3.
    int offset = state - kJavaBase;
    return JavaToken(page, context, offset / page::kInnerStride, offset % page::kInnerStride).Scan();
}

const char* FindJavaHelp(const char* word) {
    const KeywordRecord* row = g_javaKeywords.Find(word);
    return row ? row->help : nullptr;
}

void AppendJavaCandidates(const char* prefix, KeywordList* list) { g_javaKeywords.AppendCandidates(prefix, list); }
