// PL/SQL tokens of page blocks (768 + 25 x inner + code): inner 0 code, 1 a block comment and 2 a
// single-quoted string continued on the next line.
#include "plugins/web/PlsqlBlockScanner.h"

#include "plugins/web/HtmlScanner.h"
#include "plugins/web/PlsqlKeywords.h"
#include "plugins/web/ServerBlock.h"

#include <cstring>

namespace {

// The tables hold no longer name; a longer word is copied nowhere.
constexpr std::size_t kLongestWord = 63;
enum Inner : int { kCode = 0, kComment = 1, kString = 2 };

constexpr int kPlsqlBase = 768;
// Three inners of 25 codes use 768 to 842; the states from 843 to the end of the range mean
// nothing here.
constexpr int kFirstInvalid = kPlsqlBase + 75;

// kWordBit marks what may continue a word and kLetterBit what may begin one. A "_" has only the
// first, so it cannot start a word.
enum : unsigned char { kLetterBit = 0x01, kWordBit = 0x02, kDigitBit = 0x04, kBlankBit = 0x08, kSpecialBit = 0x10 };

struct PlsqlCharClass {
    unsigned char bits[256] = {};
    constexpr PlsqlCharClass() {
        for (int c = 'A'; c <= 'Z'; ++c) bits[c] |= kLetterBit | kWordBit;
        for (int c = 'a'; c <= 'z'; ++c) bits[c] |= kLetterBit | kWordBit;
        for (int c = '0'; c <= '9'; ++c) bits[c] |= kDigitBit | kWordBit;
        bits[static_cast<unsigned char>('_')] |= kWordBit;
        // A space is no blank here: it joins the class-0 run around it.
        for (int c = '\t'; c <= '\r'; ++c) bits[c] |= kBlankBit;
        // ScanRun stops before these, so that ScanCode can test them at the start of a token.
        for (unsigned char c : {'"', '%', '\'', '-', '.', '/', ';'}) bits[c] |= kSpecialBit;
    }
};

constexpr PlsqlCharClass kClass;

bool Has(const char* p, unsigned bits) { return (kClass.bits[static_cast<unsigned char>(*p)] & bits) != 0; }

bool IsHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }
bool IsBinaryDigit(char c) { return c == '0' || c == '1'; }

// Scans one token and is then discarded. The state carries an open comment or string to the next
// line, and aux0 counts tokens, with 0 telling ScanWord that its word follows a ".".
class PlsqlToken {
public:
    PlsqlToken(TxHtmlScanner& page, ScanContext* context, int inner, int code)
        : page_(page), c_(context), end_(context->end), inner_(inner), code_(code) {}

    int Scan();

private:
    void SetInner(int inner) {
        c_->state = static_cast<std::uint16_t>(kPlsqlBase + page::kInnerStride * inner + code_);
    }
    int Finish(const char* q) { return page::EndTokenAt(c_, q); }
    // The text before "%>" first (back in code), then "%>" itself.
    int EndBlock(const char* p) {
        if (p > c_->tokenStart) {
            // The switch to code matters when a comment or string is cut short: the next call must
            // reach ScanCode, which finds "%>" at the token start and closes the block.
            SetInner(kCode);
            return Finish(p);
        }
        return page::CloseServerBlock(c_, p, code_);
    }
    const char* FindClose(const char* p) const {
        while (p < end_ && !page::AtServerClose(p, end_)) p = sjis::NextChar(p, end_);
        return p;
    }

    int ScanCode();
    int ScanString(const char* q, bool continued);
    int ScanQuotedName(const char* q);
    int ScanComment(const char* q, bool continued);
    int ScanNumber(const char* p);
    int ScanWord(const char* p);
    int ScanRun(const char* p);
    // "B'0101'" or "X'1F'", else null.
    const char* BitString(const char* p) const;

    TxHtmlScanner& page_;
    ScanContext* c_;
    const char* end_;
    int inner_;
    int code_;
};

// An empty line needs no test of its own: the comment and string loops then do not run, and the
// same state is set again.
int PlsqlToken::Scan() {
    c_->tokenStart = c_->cur;
    c_->textStart = c_->cur;
    if (inner_ == kComment) {
        c_->tokenClass = FgComment;
        ++c_->tokenIndex;
        return ScanComment(c_->cur, true);
    }
    if (inner_ == kString) {
        c_->tokenClass = FgCharacter;
        ++c_->tokenIndex;
        return ScanString(c_->cur, true);
    }
    return ScanCode();
}

int PlsqlToken::ScanCode() {
    const char* p = c_->cur;
    while (p < end_ && Has(p, kBlankBit)) ++p;
    c_->textStart = p;
    c_->tokenClass = FgText;
    if (p == end_) return Finish(p);
    ++c_->tokenIndex;
    ++c_->aux0;
    // This comes first, so the end of the block wins over every token that could begin here.
    if (page::AtServerClose(p, end_)) return EndBlock(p);
    std::ptrdiff_t left = end_ - p;
    char c = *p;
    if (c == '\'') {
        c_->tokenClass = FgCharacter;
        return ScanString(p + 1, false);
    }
    if (c == '"') {
        c_->tokenClass = FgIdentifier;
        return ScanQuotedName(p + 1);
    }
    if (c == '-' && left >= 2 && p[1] == '-') {
        c_->tokenClass = FgComment;
        // The comment stops before "%>", so a block can end on the line of its "--" comment.
        return Finish(FindClose(p + 2));
    }
    if (c == '/' && left >= 2 && p[1] == '*') {
        c_->tokenClass = FgComment;
        return ScanComment(p + 2, false);
    }
    if (c == '.') {
        // The order decides the meaning of a point: ".5" is a number, ".." a range, and only a
        // single point marks the next word as qualified.
        if (left >= 2 && Has(p + 1, kDigitBit)) return ScanNumber(p);
        if (left >= 2 && p[1] == '.') return Finish(p + 2);
        c_->aux0 = -1;  // the next word is part of a qualified name
        return Finish(p + 1);
    }
    if (Has(p, kDigitBit)) return ScanNumber(p);
    // This has to precede ScanWord, since B and X are letters and would be taken as words.
    if (const char* q = BitString(p)) {
        c_->tokenClass = FgNumber;
        return Finish(q);
    }
    if (Has(p, kLetterBit)) return ScanWord(p);
    return ScanRun(p);
}

int PlsqlToken::ScanString(const char* q, bool continued) {
    while (q < end_) {
        // A "%>" ends the block even between quotes, so it is tested before the quote.
        if (page::AtServerClose(q, end_)) return EndBlock(q);
        if (*q == '\'') {
            // Two quotes stand for one inside the string, so 'it''s' is a single token. The pair
            // must be tested before the closing quote.
            if (end_ - q >= 2 && q[1] == '\'') {
                q += 2;
                continue;
            }
            if (continued) c_->closed = 1;
            SetInner(kCode);
            return Finish(q + 1);
        }
        q = sjis::NextChar(q, end_);
    }
    SetInner(kString);
    return Finish(end_);
}

// A quoted name does not continue on the next line: the state stays code, and an unclosed name
// ends at "%>" or the line end.
int PlsqlToken::ScanQuotedName(const char* q) {
    while (q < end_) {
        if (page::AtServerClose(q, end_)) return Finish(q);
        if (*q == '"') return Finish(q + 1);
        q = sjis::NextChar(q, end_);
    }
    return Finish(end_);
}

int PlsqlToken::ScanComment(const char* q, bool continued) {
    while (q < end_) {
        if (page::AtServerClose(q, end_)) return EndBlock(q);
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

int PlsqlToken::ScanNumber(const char* p) {
    c_->tokenClass = FgNumber;
    const char* q = p;
    while (q < end_ && Has(q, kDigitBit)) ++q;
    // A point followed by another is left alone, so "1..10" gives the tokens "1", ".." and "10".
    if (q < end_ && *q == '.' && !(end_ - q >= 2 && q[1] == '.')) {
        ++q;
        while (q < end_ && Has(q, kDigitBit)) ++q;
    }
    q = scanner_text::ExponentEnd(q, end_);
    return Finish(q);
}

// The digits must fit the letter and the quote must close on this line. X'1F' is accepted whole;
// B'012' gives null at the 2, so it is scanned as the word B and then a string. No digits at all,
// as in B'', is accepted.
const char* PlsqlToken::BitString(const char* p) const {
    if (end_ - p < 3 || (*p != 'B' && *p != 'X') || p[1] != '\'') return nullptr;
    bool (*digit)(char) = *p == 'B' ? IsBinaryDigit : IsHexDigit;
    const char* q = p + 2;
    while (q < end_ && digit(*q)) ++q;
    return (q < end_ && *q == '\'') ? q + 1 : nullptr;
}

// The word is folded to upper case in a local copy before the lookup. Words that are too long or
// follow a "." stay identifiers.
int PlsqlToken::ScanWord(const char* p) {
    const char* q = p;
    while (q < end_ && Has(q, kWordBit)) ++q;
    std::size_t length = static_cast<std::size_t>(q - p);
    c_->tokenClass = FgIdentifier;
    // The second limit protects the buffer, which has room for 63 characters and the closing zero.
    bool fits = length <= static_cast<std::size_t>(page_.longestKeyword) &&
                length <= kLongestWord;
    if (!fits || c_->aux0 == 0) return Finish(q);
    char word[kLongestWord + 1];
    for (std::size_t i = 0; i < length; ++i) {
        char b = p[i];
        word[i] = (b >= 'a' && b <= 'z') ? static_cast<char>(b - 0x20) : b;
    }
    word[length] = '\0';
    const KeywordRecord* row = g_plsqlKeywords.Find(word);
    if (!row) return Finish(q);
    c_->tokenClass = row->flags & 0xFF;
    if (c_->tokenClass == FgComment) return Finish(FindClose(q));  // REM: a comment word
    return Finish(q);
}

int PlsqlToken::ScanRun(const char* p) {
    // The first character is taken untested, so the token is never empty, even at a "%" or "/"
    // that begins nothing else.
    const char* q = sjis::NextChar(p, end_);
    while (q < end_ && !Has(q, kWordBit | kSpecialBit)) q = sjis::NextChar(q, end_);
    return Finish(q);
}

}  // namespace

int ScanPlsqlBlock(TxHtmlScanner& page, ScanContext* context) {
    int state = context->state;
    // A state with no inner of this language is handled as a line of text, with the base state
    // passed along. Valid ones are split: 825 has offset 57, so inner 2 and code 7.
    if (state >= kFirstInvalid) return page::ScanLineAsText(context, kPlsqlBase);
    int offset = state - kPlsqlBase;
    return PlsqlToken(page, context, offset / page::kInnerStride, offset % page::kInnerStride).Scan();
}

const char* FindPlsqlHelp(const char* word) {
    const KeywordRecord* row = g_plsqlKeywords.Find(word);
    return row ? row->help : nullptr;
}

void AppendPlsqlCandidates(const char* prefix, KeywordList* list) { g_plsqlKeywords.AppendCandidates(prefix, list); }
