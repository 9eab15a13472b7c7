// C++ and C# tokens. Standalone states: 1 code, 2 a block comment, 3 a string continued (C++ by a
// final backslash, C# a verbatim string), 4 a C++ character constant continued by a final
// backslash. In ASP.NET pages B + 25 x inner + code: inner 0 code, 1 a block comment, 2 a C++
// character constant or a C# verbatim string continued, 3 a C++ string continued, 4 a "<%--"
// comment.
#include "plugins/web/CFamilyNetScanner.h"

#include "plugins/web/AspNetScanner.h"
#include "plugins/web/DotNetKeywords.h"
#include "plugins/web/ServerBlock.h"

#include <cstring>
#include <new>

namespace {

// What a token stands in; each maps to a standalone state and to a block's inner state.
enum Construct : int { kCode, kComment, kString, kCharacter, kVerbatim, kPageComment };

// The token index jumps here after "__declspec", so its argument is token kDeclspecArgument.
constexpr int kDeclspecIndex = 1000000;
// ScanCode adds one per token: after "__declspec" the "(" gets 1000001 and the word behind it
// 1000002.
constexpr int kDeclspecArgument = kDeclspecIndex + 2;

// The two special bits mark bytes at which ScanRun must stop because another token may start
// there, one set for C++ and a larger one for C#. kEscapeBit marks what may follow a backslash in
// a C# literal.
enum : unsigned char {
    kWordBit = 0x01,
    kDigitBit = 0x02,
    kHexBit = 0x04,
    kBlankBit = 0x08,
    kSpecialBit = 0x10,
    kCSharpSpecialBit = 0x20,
    kEscapeBit = 0x40,
};

// Filled at compile time. Bytes from 0x80 up get no bit, so they are neither word characters nor
// stops and end up in runs.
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

// The cast matters where char is signed: a byte such as 0x83 would otherwise give a negative
// index.
bool Has(const char* p, unsigned bits) { return (kClass.bits[static_cast<unsigned char>(*p)] & bits) != 0; }
char UpperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 0x20) : c; }

// Where the tokens are scanned: a standalone source, or a block of an ASP.NET page.
struct Frame {
    // One of standalone and page is set and the other is null; the token methods tell the two
    // settings apart by testing page.
    const CFamilyNetLanguage& language;
    const TxCFamilyNetScanner* standalone;  // null in a page
    const TxAspNetScanner* page;            // null standalone
    // Borrowed from the scanner or the page, which keeps ownership; each lookup overwrites it.
    char* wordBuffer;
    int wordBufferSize;
    int base;  // the block's first state
    int code;  // the block's server code; 0 for a script element
};

// Scans a single token. Scan picks a method by the construct left open, that method sets the class
// and the state to continue in, and Finish ends the token. The frame is held by reference, so it
// must outlive this object; both callers keep it in a local variable.
class CFamilyToken {
public:
    CFamilyToken(const Frame& frame, ScanContext* context)
        : f_(frame), l_(frame.language), c_(context), end_(context->end) {}

    int Scan(Construct construct);

private:
    // Both this and ServerBlock are false for a standalone source, which therefore has no block
    // end to look for.
    bool ClientBlock() const { return f_.page && f_.code == 0; }
    bool ServerBlock() const { return f_.page && f_.code != 0; }
    int Finish(const char* q) { return page::EndTokenAt(c_, q); }
    void SetState(Construct construct) { c_->state = static_cast<std::uint16_t>(Encode(construct)); }
    int Encode(Construct construct) const;
    // The length test comes first so that p[1] is not read beyond the line.
    bool Starts(const char* p, char a, char b) const { return end_ - p >= 2 && p[0] == a && p[1] == b; }

    // "</script" in a client block, "%>" in a server block.
    bool AtBlockEnd(const char* p) const {
        // Reads *p, so callers must have checked that p lies before end_.
        if (ClientBlock()) return *p == '<' && page::IsEndScriptTag(p + 1, end_);
        return ServerBlock() && page::AtServerClose(p, end_);
    }
    // The text before the block's end first (back in code), then the end itself.
    int EndBlock(const char* p) {
        // Closing takes two calls when text precedes the end. For an open string "abc%> the first
        // call returns the text and drops the string by going back to code; the next one starts
        // right at "%>", finds p equal to tokenStart and closes the block.
        if (p > c_->tokenStart) {
            SetState(kCode);
            return Finish(p);
        }
        if (ClientBlock()) return page::CloseElementBlock(c_, p);
        return page::CloseServerBlock(c_, p, f_.code);
    }
    // In a standalone source this runs to the line's end, since AtBlockEnd is false there.
    const char* FindBlockEnd(const char* p) const {
        while (p < end_ && !AtBlockEnd(p)) p = sjis::NextChar(p, end_);
        return p;
    }
    const char* CopyWord(const char* word, std::size_t length) const;
    // A negative result means that the user lists do not hold the word; ScanWord relies on this.
    int UserClass(const char* word, std::size_t length) const {
        return f_.page ? f_.page->UserClass(word, length) : f_.standalone->UserClass(word, length);
    }

    int ScanCode();
    int ScanContinuedLiteral(char quote);
    int ScanLiteral(const char* q, char quote, bool continued);
    int ScanVerbatim(const char* q, bool continued);
    int ScanComment(const char* q, bool continued);
    int ScanPageComment(const char* q);
    int ScanHeaderName(const char* p);
    int ScanNumber(const char* p);
    const char* IntegerSuffixes(const char* q) const;
    int ScanWord(const char* p, const char* q);
    int ScanRun(const char* p);

    const Frame& f_;
    const CFamilyNetLanguage& l_;
    ScanContext* c_;
    const char* end_;
};

// The inverse of StandaloneConstruct and BlockConstruct, so the three must change together.
// Constructs that share a number are told apart by the language when the state is read back. In a
// C# block with base 640 and code 1, an open verbatim string gives 640 + 25 * 2 + 1 = 691.
int CFamilyToken::Encode(Construct construct) const {
    if (!f_.page) {
        switch (construct) {
        case kComment: return 2;
        case kString:
        case kVerbatim: return 3;
        case kCharacter: return 4;
        default: return 1;
        }
    }
    int inner = 0;
    switch (construct) {
    case kComment: inner = 1; break;
    case kCharacter:
    case kVerbatim: inner = 2; break;
    case kString: inner = 3; break;
    case kPageComment: inner = 4; break;
    default: break;
    }
    return f_.base + page::kInnerStride * inner + f_.code;
}

// Continued constructs get their class here because their opening mark, which would have chosen
// it, stood in an earlier line.
int CFamilyToken::Scan(Construct construct) {
    c_->tokenStart = c_->cur;
    c_->textStart = c_->cur;
    switch (construct) {
    case kComment: c_->tokenClass = FgComment; return ScanComment(c_->cur, true);
    case kString: c_->tokenClass = FgString; return ScanContinuedLiteral('"');
    case kCharacter: c_->tokenClass = FgCharacter; return ScanContinuedLiteral('\'');
    case kVerbatim: c_->tokenClass = FgString; return ScanVerbatim(c_->cur, true);
    case kPageComment: c_->tokenClass = FgComment; return ScanPageComment(c_->cur);
    default: return ScanCode();
    }
}

int CFamilyToken::ScanCode() {
    // Code is the default outcome; the methods called below overwrite it only when a construct
    // stays open at the line's end.
    SetState(kCode);
    const char* p = c_->cur;
    while (p < end_ && Has(p, kBlankBit)) ++p;
    // Leading blanks stay part of the token, while textStart marks where its visible text begins.
    c_->textStart = p;
    c_->tokenClass = FgText;
    if (p == end_) return Finish(p);
    // Tested before everything else, or "%>" and "</script" would be taken for operators.
    if (AtBlockEnd(p)) return EndBlock(p);
    std::ptrdiff_t left = end_ - p;
    char c = *p;
    if (ClientBlock() && left >= 3 && std::memcmp(p, "-->", 3) == 0) {
        c_->tokenClass = FgComment;
        return Finish(p + 3);
    }
    if (Starts(p, '/', '/')) {
        c_->tokenClass = FgComment;
        // A line comment does not hide the block's end: in "// note %>" the token stops before
        // "%>", and the next call closes the block.
        return Finish(FindBlockEnd(p + 2));
    }
    if (Starts(p, '/', '*')) {
        c_->tokenClass = FgComment;
        return ScanComment(p + 2, false);
    }
    // Blanks and comments return before this point and are not counted, so a "#" that follows only
    // a comment is still token 1.
    int index = ++c_->tokenIndex;
    if (c == '#' && index == 1) {
        c_->tokenClass = FgPreprocessor;
        // Marks the line as a directive. ScanWord then expects the directive's name as token 2,
        // and a "<" as token 3 opens a header name.
        c_->aux0 = 1;
        return Finish(p + 1);
    }
    if (c == '"' || c == '\'') {
        c_->tokenClass = FgString;
        return ScanLiteral(p + 1, c, false);
    }
    // Must precede the word test, which would otherwise take the prefix as an identifier.
    if (!l_.csharp && (c == 'L' || c == 'l') && left >= 2 && (p[1] == '"' || p[1] == '\'')) {
        c_->tokenClass = FgString;
        return ScanLiteral(p + 2, p[1], false);
    }
    if (l_.csharp && c == '@' && left >= 2) {
        if (p[1] == '"') {
            c_->tokenClass = FgString;
            return ScanVerbatim(p + 2, false);
        }
        // A name after "@" is an identifier even if it spells a keyword, so "@class" skips
        // ScanWord and its tables.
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
    // A point counts as a number only with a digit behind it, so ".5" goes to ScanNumber and a
    // lone "." to ScanRun.
    if (Has(p, kDigitBit) || (c == '.' && left >= 2 && Has(p + 1, kDigitBit))) return ScanNumber(p);
    if (!l_.csharp && c == '<' && c_->aux0 == 1 && index == 3) return ScanHeaderName(p);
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
        // A token index above zero means that ScanLiteral has already read part of this line and
        // left the literal open, so the state must survive. Zero means that the line held nothing.
        if (c_->tokenIndex == 0) SetState(kCode);
        return Finish(end_);
    }
    return ScanLiteral(c_->cur, quote, true);
}

// A quoted literal up to its quote; a backslash escapes the next byte (in C# only an escape
// letter). A C++ literal whose last byte is a backslash goes on in the next line.
int CFamilyToken::ScanLiteral(const char* q, char quote, bool continued) {
    Construct continuedAs = quote == '"' ? kString : kCharacter;
    // A literal opened in this line was counted by ScanCode; a continued one is counted here,
    // which ScanContinuedLiteral depends on at the line's end.
    if (continued) ++c_->tokenIndex;
    while (q < end_) {
        // The block's end wins even inside quotes.
        if (AtBlockEnd(q)) return EndBlock(q);
        if (*q == '\\') {
            if (q + 1 == end_) {
                if (!l_.csharp) SetState(continuedAs);
                return Finish(end_);
            }
            // In C# a backslash before another character, as in "\q", is passed over as an
            // ordinary byte and the scan goes on with the "q".
            if (!l_.csharp || Has(q + 1, kEscapeBit)) {
                q = sjis::NextChar(q + 1, end_);
                continue;
            }
        }
        if (*q == quote) {
            if (continued) {
                // Set only for a literal that began in an earlier line. For one opened in this
                // line ScanCode has already set the state to code.
                c_->closed = 1;
                SetState(kCode);
            }
            return Finish(q + 1);
        }
        // Whole characters are stepped over because the second byte of a Shift JIS character can
        // equal a backslash.
        q = sjis::NextChar(q, end_);
    }
    // Without a final backslash the literal ends with its line, even when no quote closed it.
    if (continued) SetState(kCode);
    return Finish(end_);
}

// A verbatim string: a doubled quote stays inside; open at the line end, it goes on.
int CFamilyToken::ScanVerbatim(const char* q, bool continued) {
    if (continued && q < end_) ++c_->tokenIndex;
    while (q < end_) {
        if (AtBlockEnd(q)) return EndBlock(q);
        if (*q == '"') {
            // In @"a""b" the pair after "a" is skipped in one step and the quote after "b" closes
            // the string. Testing single quotes first would end it at the pair.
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
    // Set at every line end reached while open, including that of an empty line, so unlike a C++
    // literal the string survives empty lines.
    SetState(kVerbatim);
    return Finish(end_);
}

int CFamilyToken::ScanComment(const char* q, bool continued) {
    while (q < end_) {
        if (AtBlockEnd(q)) return EndBlock(q);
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

// A "<%-- --%>" comment of the page: only "--%>" ends it.
int CFamilyToken::ScanPageComment(const char* q) {
    // AtBlockEnd is deliberately not consulted here: a "%>" or "</script" inside the comment is
    // plain text.
    while (q < end_) {
        if (end_ - q >= 4 && std::memcmp(q, "--%>", 4) == 0) {
            c_->closed = 1;
            // The comment belongs to the page, so the state to go back to is derived from the
            // block's code instead of being this block's code state.
            c_->state = static_cast<std::uint16_t>(page::ReturnState(f_.code));
            return Finish(q + 4);
        }
        q = sjis::NextChar(q, end_);
    }
    SetState(kPageComment);
    return Finish(end_);
}

// The header name of an include line, up to and including ">", never past the block's end.
int CFamilyToken::ScanHeaderName(const char* p) {
    c_->tokenClass = FgString;
    const char* q = p + 1;
    while (q < end_ && *q != '>' && !AtBlockEnd(q)) q = sjis::NextChar(q, end_);
    // Without a ">" the name stops at the line's end or before the block's end, which is left for
    // the next call.
    return Finish(q < end_ && *q == '>' ? q + 1 : q);
}

// Integer suffixes: C++ at most one "U" and one of "L", "LL" or "I64"; C# at most one "U" and one "L".
const char* CFamilyToken::IntegerSuffixes(const char* q) const {
    // Each flag lets its suffix occur once, in either order: "UL" and "LU" are both taken whole,
    // while the second "U" of "ULU" stays outside the number. The result equals q when there is no
    // suffix.
    bool unsignedSeen = false, longSeen = false;
    while (q < end_) {
        char u = UpperAscii(*q);
        if (u == 'U' && !unsignedSeen) {
            unsignedSeen = true;
            ++q;
        } else if (u == 'L' && !longSeen) {
            longSeen = true;
            ++q;
            // The second "L" is taken in the same step because longSeen would reject it in the
            // next round.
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
    // Comes first, since the decimal path would stop after the "0". Hex digits are taken before
    // suffixes, so the "F" of 0x1F is a digit.
    if (*q == '0' && end_ - q >= 2 && (q[1] == 'x' || q[1] == 'X')) {
        q += 2;
        while (q < end_ && Has(q, kHexBit)) ++q;
        return Finish(IntegerSuffixes(q));
    }
    while (q < end_ && Has(q, kDigitBit)) ++q;
    bool real = false;
    // For ".5" the digit loop above takes nothing and the number starts here; "1." is real without
    // further digits.
    if (q < end_ && *q == '.') {
        real = true;
        ++q;
        while (q < end_ && Has(q, kDigitBit)) ++q;
    }
    // ExponentEnd hands back q itself when there is no exponent.
    if (const char* e = scanner_text::ExponentEnd(q, end_); e != q) {
        real = true;
        q = e;
    }
    if (q == end_) return Finish(q);
    char u = UpperAscii(*q);
    // In C# these letters may follow whole digits too, as in 5M. In C++ an "L" counts here only
    // after a real number: 1.5L ends at once, while 5L goes on to IntegerSuffixes, which can also
    // take "LL".
    bool realSuffix = l_.csharp ? (u == 'M' || u == 'D' || u == 'F') : (u == 'F' || (real && u == 'L'));
    if (realSuffix) return Finish(q + 1);
    if (real) return Finish(q);
    return Finish(IntegerSuffixes(q));
}

// The tables look up zero-terminated words, which the line's text is not. The length must stay
// below the buffer size to leave room for the zero; a null result makes ScanWord skip the lookup.
const char* CFamilyToken::CopyWord(const char* word, std::size_t length) const {
    if (!f_.wordBuffer || length >= static_cast<std::size_t>(f_.wordBufferSize)) return nullptr;
    std::memcpy(f_.wordBuffer, word, length);
    f_.wordBuffer[length] = '\0';
    return f_.wordBuffer;
}

int CFamilyToken::ScanWord(const char* p, const char* q) {
    std::size_t length = static_cast<std::size_t>(q - p);
    c_->tokenClass = FgIdentifier;
    if (const char* word = CopyWord(p, length)) {
        const KeywordRecord* row = l_.table->Find(word);
        // The language's own row hides a shared .NET row of the same name.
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
            // Moves the count for the tokens that follow; the next two get 1000001 and 1000002.
            if (!l_.csharp && (row->flags & kDeclspecKind)) c_->tokenIndex = kDeclspecIndex;
        }
    }
    // Comes last so that a user's class overrides the tables. It works on the text itself, so
    // words too long for the buffer are covered as well.
    int user = UserClass(p, length);
    if (user >= 0) c_->tokenClass = user;
    return Finish(q);
}

int CFamilyToken::ScanRun(const char* p) {
    unsigned stop = kWordBit | kDigitBit | (l_.csharp ? kCSharpSpecialBit : kSpecialBit);
    // The first character is taken without a test, so a lone stop character such as "/" still
    // makes progress. Blanks are no stops: in "a += b" the run is "+= ", up to the "b".
    const char* q = sjis::NextChar(p, end_);
    while (q < end_ && !Has(q, stop)) q = sjis::NextChar(q, end_);
    return Finish(q);
}

// The construct of a standalone state; false for a state the language does not use.
bool StandaloneConstruct(const CFamilyNetLanguage& language, int state, Construct* construct) {
    // On false the caller must ignore the construct, which may have been written all the same;
    // ScanToken then treats the line as text.
    switch (state) {
    case 0:
    case 1: *construct = kCode; return true;
    case 2: *construct = kComment; return true;
    case 3: *construct = language.csharp ? kVerbatim : kString; return true;
    case 4: *construct = kCharacter; return !language.csharp;
    default: return false;
    }
}

// The construct of a block's inner state; false for one the language does not use.
bool BlockConstruct(const CFamilyNetLanguage& language, int inner, Construct* construct) {
    // Unlike the standalone numbering, 2 is shared by C++ character constants and C# verbatim
    // strings, and 3 belongs to C++ alone.
    switch (inner) {
    case 0: *construct = kCode; return true;
    case 1: *construct = kComment; return true;
    case 2: *construct = language.csharp ? kVerbatim : kCharacter; return true;
    case 3: *construct = kString; return !language.csharp;
    case 4: *construct = kPageComment; return true;
    default: return false;
    }
}

}  // namespace

TxCFamilyNetScanner::TxCFamilyNetScanner(const CFamilyNetLanguage& language) : language_(language) {
    caseSensitive = 1;
    foldUpper = 0;
    lineIndependent = 0;
    blockNavigation = 0;
    descriptor = language.descriptor;
    // ResetKeywords cannot throw, so the buffer is tested afterwards to report a failed
    // allocation.
    ResetKeywords();
    if (!wordBuffer) throw std::bad_alloc();
}

int TxCFamilyNetScanner::ScanToken(ScanContext* context) noexcept {
    // Cleared for each token; only a token that finishes a construct from an earlier line sets it
    // again.
    context->closed = 0;
    Construct construct = kCode;
    if (!StandaloneConstruct(language_, context->state, &construct)) return page::ScanLineAsText(context, kFirstLineState);
    Frame frame{language_, this, nullptr, wordBuffer, wordBufferSize, 0, 0};
    return CFamilyToken(frame, context).Scan(construct);
}

bool TxCFamilyNetScanner::IsWordChar(int character) noexcept {
    // Values outside a byte are refused before the cast, which would wrap them: 321 would become
    // 65, the letter "A".
    if (character < 0 || character > 255) return false;
    unsigned char c = static_cast<unsigned char>(character);
    return scanner_text::IsAsciiAlnum(c) || c == '_';
}

const char* TxCFamilyNetScanner::GetHelp(const char* word, int) noexcept {
    return FindCFamilyNetHelp(language_, word);
}

int TxCFamilyNetScanner::EnumKeywords(const char* prefix, KeywordList* list, int state) noexcept {
    // The base class adds its candidates first and the tables append to the same list, so the
    // count returned covers both.
    TextScanner::EnumKeywords(prefix, list, state);
    AppendCFamilyNetCandidates(language_, prefix, list);
    return list->Count();
}

// The word buffer holds the longest name of either table.
void TxCFamilyNetScanner::ResetKeywords() noexcept {
    TextScanner::ResetKeywords();
    int longest = BuildCFamilyNetTables(language_);
    if (longestKeyword < longest) longestKeyword = longest;
    // Rounds up to a multiple of 16 that leaves room for the zero: 15 gives 16, and 16 gives 32.
    int size = (longest / 16 + 1) * 16;
    if (wordBufferSize < size) {
        // Allocated before the old buffer is freed, so a failure leaves the old pointer and size
        // in step.
        char* buffer = new (std::nothrow) char[size];
        if (!buffer) return;
        delete[] wordBuffer;
        wordBuffer = buffer;
        wordBufferSize = size;
    }
}

int ScanCFamilyNetBlock(TxAspNetScanner& page, const CFamilyNetLanguage& language, ScanContext* context) {
    // Splits the state as Encode built it: 691 gives base 640 and offset 51, hence code 1 and
    // inner 2, a C# verbatim string. A code out of range or an unused inner state makes the line
    // plain text.
    int base = (context->state / page::kRangeSize) * page::kRangeSize;
    int offset = context->state - base;
    int code = offset % page::kInnerStride;
    Construct construct = kCode;
    if (code >= page::kServerCodeCount || !BlockConstruct(language, offset / page::kInnerStride, &construct))
        return page::ScanLineAsText(context, base);
    Frame frame{language, nullptr, &page, page.WordBuffer(), page.WordBufferSize(), base, code};
    return CFamilyToken(frame, context).Scan(construct);
}

const char* FindCFamilyNetHelp(const CFamilyNetLanguage& language, const char* word) {
    if (!word || !*word) return nullptr;
    const KeywordRecord* row = language.table->Find(word);
    // The shared table is also asked when the language knows the word but has no help for it.
    if (!row || !row->help || !*row->help) row = g_dotNetKeywords.Find(word);
    return row && row->help && *row->help ? row->help : nullptr;
}

void AppendCFamilyNetCandidates(const CFamilyNetLanguage& language, const char* prefix, KeywordList* list) {
    language.table->AppendCandidates(prefix, list);
    g_dotNetKeywords.AppendCandidates(prefix, list);
}

int BuildCFamilyNetTables(const CFamilyNetLanguage& language) {
    // Both tables are built on each call, and the larger result lets callers size one buffer for
    // lookups in either.
    int own = language.table->Build(), dotNet = g_dotNetKeywords.Build();
    return own > dotNet ? own : dotNet;
}
