// VBScript tokens. aux0 carries kind bits: the upper half is set by the current token and moved
// to the lower half when the next token starts, so each word sees what came just before it.
#include "plugins/web/VBScriptScanner.h"

#include "plugins/web/HtmlScanner.h"
#include "plugins/web/ScriptKeywords.h"
#include "plugins/web/ServerBlock.h"

#include <cstring>
#include <new>
#include <string_view>

namespace {

// Cuts VBScript text into coloured tokens, one per call, both for standalone sources and for the
// client and server blocks of a page. ScanToken and ScanVBScriptBlock describe the surroundings in
// a Frame and hand it to a short-lived VBScriptToken, whose Scan steps over blanks, handles block
// ends and comments, then picks a routine by the first character. What one token must tell the
// next lives in the ScanContext: aux0 holds word kinds, aux1 the position in the statement, depth
// the block nesting, and state the enclosing block or split string. Tokens must therefore be
// scanned in text order.
constexpr int kLongestWord = 24;
constexpr int kWordBufferSize = 32;
// Upper limit on words looked up at all: ScanWord folds into a buffer of this size plus one, and
// longer words skip the user's words too.
constexpr int kLongestPageWord = 63;
constexpr int kClientCode = page::kVBScriptBase;
constexpr int kClientString = page::kVBScriptBase + page::kInnerStride;  // 281

// Server-block codes of a "<%" inside a client block's code and strings.
constexpr int kCodeInCode = 6;
// The code is added to the server language's base state and ReturnState turns it back when the
// block closes: 6 restores 256 and 7 restores 281, so both values must match the rows of
// kReturnStates.
constexpr int kCodeInString = 7;

// Kind bits of the word table, as the current token sets them (upper half of aux0).
constexpr std::uint32_t kEndKind = 0x20000;
constexpr std::uint32_t kRemKind = 0x40000;
constexpr std::uint32_t kPositionKind = 0x80000;
constexpr std::uint32_t kStatementKind = 0x100000;
constexpr std::uint32_t kAsKind = 0x200000;
constexpr std::uint32_t kOnKind = 0x2000000;
constexpr std::uint32_t kResumeKind = 0x4000000;
constexpr std::uint32_t kExitKind = 0x8000000;
constexpr std::uint32_t kBlockKind = 0x10000000;
constexpr std::uint32_t kIfKind = 0x20000000;
// Marks of the scanner's own: a member name follows, and a directive line.
constexpr std::uint32_t kMemberMark = 0x40000000;
constexpr std::uint32_t kDirectiveMark = 0x80000000;
// "Class" carries the kind of "End" in the table; it opens a block as "Sub" does.
constexpr std::uint32_t kClassFlags = 0x20008;

// The codes of the low byte that position resolves.
enum : int { kDateCode = 64, kTimeCode = 65, kStringCode = 66, kErrorCode = 67, kNextCode = 68 };

enum : unsigned char {
    kLetterBit = 0x01,
    kDigitBit = 0x02,
    kHexBit = 0x04,
    kBlankBit = 0x08,
    kUnderscoreBit = 0x10,
    kSpecialBit = 0x20,
};

// One lookup per byte replaces chains of comparisons. Bytes above 126 have no bits, so double-byte
// text falls to ScanRun.
struct VBScriptCharClass {
    unsigned char bits[256] = {};
    constexpr VBScriptCharClass() {
        for (int c = 'A'; c <= 'Z'; ++c) bits[c] |= kLetterBit;
        for (int c = 'a'; c <= 'z'; ++c) bits[c] |= kLetterBit;
        for (int c = '0'; c <= '9'; ++c) bits[c] |= kDigitBit | kHexBit;
        for (int c = 'A'; c <= 'F'; ++c) bits[c] |= kHexBit;
        for (int c = 'a'; c <= 'f'; ++c) bits[c] |= kHexBit;
        for (int c = '\t'; c <= '\r'; ++c) bits[c] |= kBlankBit;
        bits[static_cast<unsigned char>(' ')] |= kBlankBit;
        bits[static_cast<unsigned char>('_')] |= kUnderscoreBit;
        // The characters at which ScanRun must stop, because Scan may have to begin a new token
        // there, such as a string, a comment, a number, a member name or a block end.
        for (unsigned char c : {'"', '\'', '-', '.', '/', ':', '<', '#', '%', '&'}) bits[c] |= kSpecialBit;
    }
};

constexpr VBScriptCharClass kClass;

bool Has(const char* p, unsigned bits) { return (kClass.bits[static_cast<unsigned char>(*p)] & bits) != 0; }
bool IsWordPart(const char* p) { return Has(p, kLetterBit | kDigitBit | kUnderscoreBit); }

char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 0x20) : c; }

// Where the scanner runs: standalone, or in a page's client (code 0) or server block.
struct Frame {
    // Exactly one of page and standalone is set; UserClass relies on this when it picks the one to
    // ask.
    TxHtmlScanner* page;                    // null standalone
    const TxVBScriptScanner* standalone;    // null in a page
    const TxKeywordRegistry* registry;
    int code;
    int longestWord;
};

class VBScriptToken {
public:
    VBScriptToken(const Frame& frame, ScanContext* context) : f_(frame), c_(context), end_(context->end) {}

    int Scan();
    int ScanClientString();

private:
    bool ClientBlock() const { return f_.page && f_.code == 0; }
    bool ServerBlock() const { return f_.page && f_.code != 0; }
    int Finish(const char* q) { return page::EndTokenAt(c_, q); }
    // The unsigned view matters for the shift in Scan: with kDirectiveMark in the top bit, a
    // signed shift would fill the upper half with ones and set every kind.
    std::uint32_t Kinds() const { return static_cast<std::uint32_t>(c_->aux0); }
    void Mark(std::uint32_t bits) { c_->aux0 = static_cast<std::int32_t>(Kinds() | bits); }
    // Tests the previous token's kinds. For example, a word that marks 0x20000 leaves 0x2 in the
    // lower half once the next token starts, and kEndKind >> 16 is that 0x2.
    bool After(std::uint32_t kind) const { return (Kinds() & (kind >> 16)) != 0; }

    // Reads *p, so p must lie before end_. Standalone text has no block end.
    bool AtBlockEnd(const char* p) const {
        if (ClientBlock()) return *p == '<' && page::IsEndScriptTag(p + 1, end_);
        return ServerBlock() && page::AtServerClose(p, end_);
    }
    // Works in two calls when text precedes the end: the first returns that text and keeps the
    // block's code state, and the next starts right at the end mark and makes it a token of its
    // own.
    int EndBlock(const char* p) {
        if (p > c_->tokenStart) {
            c_->state = static_cast<std::uint16_t>(page::kVBScriptBase + f_.code);
            return Finish(p);
        }
        if (ClientBlock()) return page::CloseElementBlock(c_, p);
        return page::CloseServerBlock(c_, p, f_.code);
    }
    const char* FindBlockEnd(const char* p) const {
        while (p < end_ && !(f_.page && AtBlockEnd(p))) p = sjis::NextChar(p, end_);
        return p;
    }
    int UserClass(const char* p, std::size_t length) const {
        return f_.page ? f_.page->UserKeywordClass(p, length) : f_.standalone->UserClass(p, length);
    }

    int ScanString(const char* q);
    int ScanNumber(const char* p);
    int ScanWord(const char* p);
    int ScanRun(const char* p);
    bool NextIsAssignmentOrAs(const char* q) const;
    void ChangeDepth(std::uint32_t flags);

    // Held by reference, so the Frame must outlive this object; both callers keep it in a local
    // variable.
    const Frame& f_;
    ScanContext* c_;
    const char* end_;
};

int VBScriptToken::Scan() {
    const char* p = c_->cur;
    c_->tokenStart = p;
    while (p < end_ && Has(p, kBlankBit)) ++p;
    c_->textStart = p;
    // Moves the last token's kinds down and clears the upper half for this one. It must come
    // before any Mark or After call.
    c_->aux0 = static_cast<std::int32_t>(Kinds() >> 16);
    // Marks the directive again on each token, since a kind otherwise lasts for one token.
    if (After(kDirectiveMark)) Mark(kDirectiveMark);
    if (After(kRemKind)) {
        const char* commentEnd = FindBlockEnd(p);
        // An empty comment falls through, so that a block end directly after the word is still
        // recognised below and the scan does not stall on an empty token.
        if (commentEnd > c_->tokenStart) {
            c_->tokenClass = FgComment;
            return Finish(commentEnd);
        }
    }
    c_->tokenClass = FgText;
    // Trailing blanks leave before the counters move, so they count neither as a token nor as part
    // of a statement.
    if (p == end_) return Finish(p);
    ++c_->tokenIndex;
    // Counts tokens since the statement began; ScanWord takes the value 1 to mean the first word.
    ++c_->aux1;
    std::ptrdiff_t left = end_ - p;
    if (f_.page) {
        if (AtBlockEnd(p)) return EndBlock(p);
        if (ClientBlock()) {
            if (left >= 4 && std::memcmp(p, "<!--", 4) == 0) {
                c_->tokenClass = FgComment;
                return Finish(FindBlockEnd(p + 4));
            }
            if (left >= 3 && std::memcmp(p, "-->", 3) == 0) {
                c_->tokenClass = FgComment;
                return Finish(p + 3);
            }
            // With blanks before the "<", this call returns just the blanks and the next one opens
            // the block.
            if (*p == '<' && page::OpenServerBlock(*f_.page, c_, p, kCodeInCode))
                return static_cast<int>(c_->cur - c_->tokenStart);
        }
    }
    char c = *p;
    if (c == '"') {
        c_->tokenClass = FgString;
        return ScanString(p + 1);
    }
    if (c == '\'') {
        c_->tokenClass = FgComment;
        return Finish(FindBlockEnd(p + 1));
    }
    if (c == '#') {
        // As the first token "#" starts a directive; later in the line it opens a date such as
        // #1/2/2000#, which needs its closing "#" or becomes plain text.
        if (c_->tokenIndex == 1) {
            c_->tokenClass = FgPreprocessor;
            Mark(kDirectiveMark);
            return Finish(p + 1);
        }
        const char* q = p + 1;
        while (q < end_ && *q != '#') q = sjis::NextChar(q, end_);
        if (q < end_) {
            c_->tokenClass = FgNumber;
            return Finish(q + 1);
        }
        return ScanRun(p);
    }
    if (c == '&' && left >= 3) {
        char radix = LowerAscii(p[1]);
        const char* q = p + 2;
        if (radix == 'h')
            while (q < end_ && Has(q, kHexBit)) ++q;
        else if (radix == 'o')
            while (q < end_ && *q >= '0' && *q <= '7') ++q;
        // At least one digit is required: "&hFF" is a number, while in "&hz" the "&" becomes a run
        // and "hz" a word.
        if (q > p + 2) {
            c_->tokenClass = FgNumber;
            return Finish(q);
        }
    }
    // Tested before the member mark, so that ".5" is a number and not a "." followed by a member
    // name.
    if (Has(p, kDigitBit) || (c == '.' && left >= 2 && Has(p + 1, kDigitBit))) return ScanNumber(p);
    if (c == '.') Mark(kMemberMark);
    // The next token will raise this to 1 and count as the first of a new statement.
    if (c == ':') c_->aux1 = 0;
    if (Has(p, kLetterBit)) return ScanWord(p);
    return ScanRun(p);
}

// A string up to its closing quote or the line end; in a page it stops before the block's end,
// and in a client block before a "<" that opens a server block.
int VBScriptToken::ScanString(const char* q) {
    while (q < end_) {
        if (ServerBlock() && page::AtServerClose(q, end_)) return EndBlock(q);
        if (ClientBlock() && *q == '<' && page::OpensServerBlock(*f_.page, q, end_)) {
            if (q > c_->tokenStart) {
                // The state remembers that the string is still open, so the next call resumes in
                // ScanClientString, which finds the "<" at its own start and opens the server
                // block.
                c_->state = kClientString;
                return Finish(q);
            }
            page::OpenServerBlock(*f_.page, c_, q, kCodeInString);
            return static_cast<int>(c_->cur - c_->tokenStart);
        }
        if (*q == '"') {
            // Holds just for a string resumed after a server block; one that was never split has
            // left the state at code.
            if (c_->state == kClientString) {
                c_->closed = 1;
                c_->state = kClientCode;
            }
            return Finish(q + 1);
        }
        q = sjis::NextChar(q, end_);
    }
    // A string does not run on into the next line, so an unclosed one returns to code here.
    if (c_->state == kClientString) c_->state = kClientCode;
    return Finish(end_);
}

// The rest of a string that a server block interrupted.
int VBScriptToken::ScanClientString() {
    c_->tokenStart = c_->cur;
    c_->textStart = c_->cur;
    c_->tokenClass = FgString;
    // The server block ended at the line end, so nothing of the string is left and it counts as
    // finished.
    if (c_->cur == end_) {
        c_->state = kClientCode;
        return 0;
    }
    ++c_->tokenIndex;
    return ScanString(c_->cur);
}

// Accepts digits on either side of the point or on both, as in "12", "1.5", "1." and ".5", then an
// exponent.
int VBScriptToken::ScanNumber(const char* p) {
    c_->tokenClass = FgNumber;
    const char* q = p;
    while (q < end_ && Has(q, kDigitBit)) ++q;
    if (q < end_ && *q == '.') {
        ++q;
        while (q < end_ && Has(q, kDigitBit)) ++q;
    }
    q = scanner_text::ExponentEnd(q, end_);
    return Finish(q);
}

// Recognises a word used as a name, as in "x = 1" or "x As Date". The "as" must be a whole word:
// "assign" does not count.
bool VBScriptToken::NextIsAssignmentOrAs(const char* q) const {
    while (q < end_ && Has(q, kBlankBit)) ++q;
    if (q < end_ && *q == '=') return true;
    return end_ - q >= 2 && LowerAscii(q[0]) == 'a' && LowerAscii(q[1]) == 's' && (end_ - q == 2 || !IsWordPart(q + 2));
}

// An opening word adds 2 because its closing takes two words, each lowering by 1: from depth 0,
// "Sub" gives 2, "End" 1 and the second "Sub" 0. "If" adds nothing when it opens, so "End If"
// gives back the 1 that "End" took. After an exit word nothing changes, and depth never drops
// below 0 here.
void VBScriptToken::ChangeDepth(std::uint32_t flags) {
    if (After(kExitKind)) return;
    bool afterEnd = After(kEndKind);
    auto lower = [this] {
        if (c_->depth > 0) --c_->depth;
    };
    if (flags == kClassFlags || (flags & kBlockKind)) {
        if (afterEnd)
            lower();
        else
            c_->depth += 2;
    } else if (flags & kEndKind) {
        lower();
    } else if ((flags & kIfKind) && afterEnd && c_->depth > 0) {
        ++c_->depth;
    }
}

int VBScriptToken::ScanWord(const char* p) {
    const char* q = p;
    while (q < end_ && IsWordPart(q)) ++q;
    std::size_t length = static_cast<std::size_t>(q - p);
    c_->tokenClass = FgIdentifier;
    bool member = After(kMemberMark);
    std::size_t longest = static_cast<std::size_t>(f_.longestWord < kLongestPageWord ? f_.longestWord : kLongestPageWord);
    // A member name may match a keyword without being one, so after "." the table is not asked.
    // The user's words below still are.
    if (length <= longest && !member) {
        char lower[kLongestPageWord + 1];
        for (std::size_t i = 0; i < length; ++i) lower[i] = LowerAscii(p[i]);
        std::uint32_t flags = f_.registry ? f_.registry->VBScriptFlags(std::string_view(lower, length)) : 0;
        if (flags && After(kDirectiveMark)) {
            c_->tokenClass = FgPreprocessor;
        } else if (flags) {
            int rowClass = static_cast<int>(flags & 0xFF);
            bool first = c_->aux1 == 1;
            bool rem = (flags & kRemKind) != 0;
            int tokenClass = rowClass;
            // Words before "=" or "As" are names even when the table has them. A comment word
            // keeps its role whatever follows, and after "As" a type name keeps its own.
            if (!rem && !After(kAsKind) && NextIsAssignmentOrAs(q)) {
                tokenClass = FgIdentifier;
            } else if (flags & kPositionKind) {
                // Position decides: "Date" is a statement when first, a type after "As" and
                // otherwise a function, while "Next" is a keyword when first or directly after a
                // word of the resume kind.
                switch (rowClass) {
                case FgKeyword: tokenClass = first ? FgKeyword : FgIdentifier; break;
                case FgBuiltinFunction: tokenClass = first ? FgIdentifier : FgBuiltinFunction; break;
                case kDateCode:
                case kStringCode:
                    tokenClass = (rowClass == kDateCode && first) ? FgKeyword
                                 : After(kAsKind)                 ? FgSystemType
                                                                  : FgBuiltinFunction;
                    break;
                case kTimeCode: tokenClass = first ? FgKeyword : FgBuiltinFunction; break;
                case kErrorCode: tokenClass = (first || After(kOnKind)) ? FgKeyword : FgBuiltinFunction; break;
                case kNextCode: tokenClass = (first || After(kResumeKind)) ? FgKeyword : FgIdentifier; break;
                default: break;
                }
            }
            if (tokenClass == FgKeyword) {
                ChangeDepth(flags);
                // Just words that ended up as keywords pass their kinds on, so a name spelled like
                // one does not affect its successor. The scanner's own two marks are masked out,
                // as a table row must not set them.
                Mark(flags & 0xFFFF0000u & ~(kMemberMark | kDirectiveMark));
                if (flags & kStatementKind) c_->aux1 = 0;
            } else if (tokenClass == FgSystemType && !After(kAsKind)) {
                tokenClass = FgIdentifier;
            }
            c_->tokenClass = tokenClass;
        }
    }
    // The user's class replaces the colour alone; kinds and depth set above stay as they are.
    int user = length <= static_cast<std::size_t>(kLongestPageWord) ? UserClass(p, length) : -1;
    if (user >= 0) c_->tokenClass = user;
    return Finish(q);
}

int VBScriptToken::ScanRun(const char* p) {
    // Takes the first character whatever it is, so a token always advances. Stepping by whole
    // characters matters because the second byte of a Shift-JIS pair can equal an ASCII letter or
    // "_", which would start a word inside the character.
    const char* q = sjis::NextChar(p, end_);
    while (q < end_ && !Has(q, kLetterBit | kDigitBit | kUnderscoreBit | kSpecialBit)) q = sjis::NextChar(q, end_);
    return Finish(q);
}

}  // namespace

const LanguageDescriptor kVBScriptDescriptor = {"VBScript", 0, "'", nullptr, nullptr, 0, nullptr,
                                                nullptr, nullptr, "VBScript", 0, "REM", nullptr, {0, 0, 0}};

TxVBScriptScanner::TxVBScriptScanner() {
    caseSensitive = 0;
    foldUpper = 0;
    lineIndependent = 1;
    blockNavigation = 1;
    descriptor = &kVBScriptDescriptor;
    ResetKeywords();
    // ResetKeywords is noexcept and returns quietly when memory runs out, so the missing buffer is
    // detected here, before the registry is acquired and would need releasing.
    if (!wordBuffer) throw std::bad_alloc();
    keywordRegistry = TxKeywordRegistry::Acquire();
    if (!keywordRegistry) throw std::bad_alloc();
}

// Balances the Acquire in the constructor.
TxVBScriptScanner::~TxVBScriptScanner() { TxKeywordRegistry::Release(); }

int TxVBScriptScanner::ScanToken(ScanContext* context) noexcept {
    context->closed = 0;
    Frame frame{nullptr, this, keywordRegistry, 0, longestKeyword};
    return VBScriptToken(frame, context).Scan();
}

bool TxVBScriptScanner::IsWordChar(int character) noexcept {
    // The range is checked before narrowing: 321 would otherwise wrap to 65 and pass as "A".
    if (character < 1 || character > 126) return false;
    unsigned char c = static_cast<unsigned char>(character);
    return scanner_text::IsAsciiAlnum(c) || c == '_';
}

const char* TxVBScriptScanner::GetHelp(const char* word, int) noexcept { return FindVBScriptHelp(word); }

int TxVBScriptScanner::EnumKeywords(const char* prefix, KeywordList* list, int state) noexcept {
    TextScanner::EnumKeywords(prefix, list, state);
    AppendVBScriptCandidates(prefix, list);
    return list->Count();
}

void TxVBScriptScanner::ResetKeywords() noexcept {
    TextScanner::ResetKeywords();
    longestKeyword = kLongestWord;
    // Replaces a buffer that is too small and keeps the old one if the allocation fails.
    if (wordBufferSize < kWordBufferSize) {
        char* buffer = new (std::nothrow) char[kWordBufferSize];
        if (!buffer) return;
        delete[] wordBuffer;
        wordBuffer = buffer;
        wordBufferSize = kWordBufferSize;
    }
}

// States 256 to 279 are code with block code 0 to 23, and 281 upwards is a client string. The one
// between, 280, matches no code, so its line becomes plain text and the state returns to 256.
int ScanVBScriptBlock(TxHtmlScanner& page, ScanContext* context) {
    Frame frame{&page, nullptr, page.keywordRegistry, 0, page.longestKeyword};
    int state = context->state;
    if (state >= kClientString) return VBScriptToken(frame, context).ScanClientString();
    frame.code = state - page::kVBScriptBase;
    if (frame.code >= page::kServerCodeCount) return page::ScanLineAsText(context, page::kVBScriptBase);
    return VBScriptToken(frame, context).Scan();
}
