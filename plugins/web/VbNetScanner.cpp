// Visual Basic .NET tokens. aux0 holds the flags of the last word: shifted right by 8 when a token
// starts, so its low byte tells each token the kinds of the word before it. aux1 is 1 on a
// directive line. In ASP.NET pages 512 + code is code and 612 + code a "<%--" comment.
#include "plugins/web/VbNetScanner.h"

#include "plugins/web/AspNetScanner.h"
#include "plugins/web/DotNetKeywords.h"
#include "plugins/web/ServerBlock.h"

#include <cstring>
#include <new>

namespace {

// The kinds of the previous word once aux0 is shifted.
constexpr std::uint32_t kAfterMember = kVbMemberKind >> 8;

// The page's states are laid out from here: 512 + 3 is code of server block 3, and four strides
// on, 612 + 3 is a page comment inside that same block. ScanVbNetBlock takes the two apart again.
constexpr int kBlockBase = 512;
constexpr int kPageCommentBase = kBlockBase + 4 * page::kInnerStride;
// Server-block code of a "<%" in a client block's code: it comes back to state 512.
constexpr int kCodeInCode = 11;

// One character may carry several bits: "A" is a letter, a hex digit, a word character and, for
// "AM", part of a date. kSpecialBit marks where ScanRun must stop so that Scan looks at the
// character afresh: in ").Text" the "." would otherwise vanish into the run of ")" and Text would
// not be seen as a member name.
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

// The cast keeps bytes from 0x80 up from indexing below the table; they have no bits set.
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

// Where the tokens are scanned: a standalone source, or a block of an ASP.NET page.
struct Frame {
    // One of standalone and page is set, the other null. Since code is 0 for a standalone source
    // too, ClientBlock and ServerBlock test page first.
    const TxVbNetScanner* standalone;  // null in a page
    TxAspNetScanner* page;             // null standalone
    char* wordBuffer;
    int wordBufferSize;
    int code;  // the block's server code; 0 for a script element
};

class VbNetToken {
public:
    // Keeps a reference to the frame, which must outlive the token object.
    VbNetToken(const Frame& frame, ScanContext* context) : f_(frame), c_(context), end_(context->end) {}

    int Scan();
    int ScanPageComment();

private:
    bool ClientBlock() const { return f_.page && f_.code == 0; }
    bool ServerBlock() const { return f_.page && f_.code != 0; }
    int Finish(const char* q) { return page::EndTokenAt(c_, q); }
    std::uint32_t Kinds() const { return static_cast<std::uint32_t>(c_->aux0); }
    // Bits set at 8 to 15 reach the next token, because Scan shifts them down into its low byte.
    void Mark(std::uint32_t bits) { c_->aux0 = static_cast<std::int32_t>(Kinds() | bits); }

    // "</script" in a client block, "%>" in a server block.
    bool AtBlockEnd(const char* p) const {
        // Reads *p, so callers check p < end_ first. In a standalone source the answer is false
        // throughout.
        if (ClientBlock()) return *p == '<' && page::IsEndScriptTag(p + 1, end_);
        return ServerBlock() && page::AtServerClose(p, end_);
    }
    // The text before the block's end first (back in code), then the end itself.
    int EndBlock(const char* p) {
        // With text before the mark, the token stops at p and the state stays in this block's
        // code, so the next call starts right on the mark and closes the block. In "x  %>" the
        // blanks come out first, then "%>".
        if (p > c_->tokenStart) {
            c_->state = static_cast<std::uint16_t>(kBlockBase + f_.code);
            return Finish(p);
        }
        if (ClientBlock()) return page::CloseElementBlock(c_, p);
        return page::CloseServerBlock(c_, p, f_.code);
    }
    const char* FindBlockEnd(const char* p) const {
        while (p < end_ && !AtBlockEnd(p)) p = sjis::NextChar(p, end_);
        return p;
    }
    // The rest of the line, up to the block's end, as a comment.
    int ScanComment(const char* p) {
        c_->tokenClass = FgComment;
        if (p < end_ && AtBlockEnd(p)) return EndBlock(p);
        return Finish(FindBlockEnd(p));
    }
    const char* CopyWord(const char* word, std::size_t length) const;
    // Added words are folded; the word is folded to compare.
    int UserClass(const char* word, std::size_t length) const {
        return f_.page ? f_.page->UserKeywordClass(word, length) : f_.standalone->UserClass(word, length);
    }

    int ScanString(const char* q);
    int ScanDate(const char* p);
    int ScanRadixNumber(const char* p);
    int ScanNumber(const char* p);
    int ScanWord(const char* p);
    int ScanRun(const char* p);

    const Frame& f_;
    ScanContext* c_;
    const char* end_;
};

// Picks the token by its first character after the blanks. The order of the tests matters: the
// block's end comes before everything a "%" or "<" could begin, and numbers come before the member
// dot.
int VbNetToken::Scan() {
    const char* p = c_->cur;
    c_->tokenStart = p;
    c_->textStart = p;
    while (p < end_ && Has(p, kBlankBit)) ++p;
    c_->textStart = p;
    // Tested before the shift, as the word marked the bit in its unshifted place. This path does
    // not shift aux0, so the flag still holds for what follows.
    if (Kinds() & kVbRemKind) return ScanComment(p);
    c_->tokenClass = FgText;
    // The last word's kinds move from bits 8-15 to 0-7, and those of the word before it drop out,
    // so a kind lasts for one token.
    c_->aux0 = static_cast<std::int32_t>(Kinds() >> 8);
    if (p == end_) return Finish(p);
    if (AtBlockEnd(p)) return EndBlock(p);
    std::ptrdiff_t left = end_ - p;
    char c = *p;
    if (ClientBlock()) {
        if (left >= 3 && std::memcmp(p, "-->", 3) == 0) {
            c_->tokenClass = FgComment;
            return Finish(p + 3);
        }
        // OpenServerBlock has moved cur when it succeeds, so the length is taken from there. When
        // it declines, the "<" goes on as ordinary text.
        if (c == '<' && c_->state == kBlockBase && page::OpenServerBlock(*f_.page, c_, p, kCodeInCode))
            return static_cast<int>(c_->cur - c_->tokenStart);
    }
    ++c_->tokenIndex;
    if (c == '"') {
        c_->tokenClass = FgString;
        return ScanString(p + 1);
    }
    if (c == '#') {
        // As the first token, "#" opens a directive, and aux1 lets ScanWord class the words after
        // it as preprocessor words. Further along it can only begin a date.
        if (c_->tokenIndex == 1) {
            c_->tokenClass = FgPreprocessor;
            c_->aux1 = 1;
            return Finish(p + 1);
        }
        return ScanDate(p);
    }
    // The shortest such number is three characters long, as in "&H1".
    if (c == '&' && left >= 3) return ScanRadixNumber(p);
    if (c == '\'') {
        c_->tokenClass = FgComment;
        return Finish(FindBlockEnd(p));
    }
    // ".5" is a number, so a "." that gets past this line is a member dot, and the mark below
    // applies to the word after it.
    if (Has(p, kDigitBit) || (c == '.' && left >= 2 && Has(p + 1, kDigitBit))) return ScanNumber(p);
    if (c == '.') Mark(kVbMemberKind);
    if (Has(p, kLetterBit) || c == '_') return ScanWord(p);
    return ScanRun(p);
}

// A "<%-- --%>" comment of the page: only "--%>" ends it.
int VbNetToken::ScanPageComment() {
    c_->tokenStart = c_->cur;
    c_->textStart = c_->cur;
    c_->tokenClass = FgComment;
    for (const char* q = c_->cur; q < end_; q = sjis::NextChar(q, end_)) {
        if (end_ - q >= 4 && std::memcmp(q, "--%>", 4) == 0) {
            c_->closed = 1;
            c_->state = static_cast<std::uint16_t>(page::ReturnState(f_.code));
            return Finish(q + 4);
        }
    }
    return Finish(end_);
}

// A string up to its quote (a doubled quote starts the next string); a "c" right after the quote
// makes it a character literal.
int VbNetToken::ScanString(const char* q) {
    // A block's end counts even inside an open string: the text so far stays a string and the next
    // call closes the block. Without a closing quote the string runs to end_.
    while (q < end_ && *q != '"') {
        if (AtBlockEnd(q)) return EndBlock(q);
        q = sjis::NextChar(q, end_);
    }
    if (q == end_) return Finish(end_);
    ++q;
    if (q < end_ && (*q == 'c' || *q == 'C')) ++q;
    return Finish(q);
}

// "#5:30 PM#" is a number. If another character comes before the closing "#", the opening one
// falls back to a plain run. Neither "<" nor "%" is a date character, so the search cannot pass a
// block's end.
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
    // No digits followed, so the "&" is an operator: in "&Count" it becomes a run that stops
    // before "C".
    if (q == p + 2) return ScanRun(p);
    // "%" is a suffix as well as the start of "%>". In "&HFF%>" the number must end at "FF", or
    // the block would not close.
    if (q < end_ && IsIntegerSuffix(*q) && !AtBlockEnd(q)) ++q;
    c_->tokenClass = FgNumber;
    return Finish(q);
}

int VbNetToken::ScanNumber(const char* p) {
    c_->tokenClass = FgNumber;
    const char* q = p;
    while (q < end_ && Has(q, kDigitBit)) ++q;
    bool real = false;
    // The "." needs a digit after it, so "1.ToString" gives the number "1" and leaves the dot to
    // mark a member.
    if (q < end_ && *q == '.' && end_ - q >= 2 && Has(q + 1, kDigitBit)) {
        real = true;
        ++q;
        while (q < end_ && Has(q, kDigitBit)) ++q;
    }
    if (const char* e = scanner_text::ExponentEnd(q, end_); e != q) {
        real = true;
        q = e;
    }
    // An integer suffix fits only a number without fraction or exponent: "10L" is one token,
    // "1.5L" ends after "1.5". Real suffixes fit both.
    if (q < end_ && (IsRealSuffix(*q) || (!real && IsIntegerSuffix(*q))) && !AtBlockEnd(q)) ++q;
    return Finish(q);
}

// Classes the word in steps, the later overruling the earlier: plain identifier, table row, then
// the user's own words.
int VbNetToken::ScanWord(const char* p) {
    const char* q = p;
    while (q < end_ && Has(q, kWordBit)) ++q;
    std::size_t length = static_cast<std::size_t>(q - p);
    c_->tokenClass = FgIdentifier;
    bool member = (Kinds() & kAfterMember) != 0;
    if (const char* word = CopyWord(p, length)) {
        // The Visual Basic table wins when both hold the word, and its row also supplies the kinds
        // marked for the next token.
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
    int user = UserClass(p, length);
    if (user >= 0) c_->tokenClass = user;
    // Only a word still classed as an identifier takes a type character, as in "count%"; in
    // "count%>" the "%" is left for the block's end.
    if (c_->tokenClass == FgIdentifier && q < end_ && Has(q, kTypeCharBit) && !AtBlockEnd(q)) ++q;
    return Finish(q);
}

// The tables look up a terminated string, so the word is copied; the next call overwrites it. A
// word that leaves no room for the terminator gives null and skips the lookup.
const char* VbNetToken::CopyWord(const char* word, std::size_t length) const {
    if (!f_.wordBuffer || length >= static_cast<std::size_t>(f_.wordBufferSize)) return nullptr;
    std::memcpy(f_.wordBuffer, word, length);
    f_.wordBuffer[length] = '\0';
    return f_.wordBuffer;
}

int VbNetToken::ScanRun(const char* p) {
    // Takes the first character whatever it is, so a fallback from ScanDate or ScanRadixNumber
    // still moves on. Whole-character steps matter because the second byte of a Shift-JIS
    // character can equal an ASCII letter.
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
    // ResetKeywords cannot throw and returns quietly when memory runs out, so the failure is
    // raised here.
    if (!wordBuffer) throw std::bad_alloc();
}

int TxVbNetScanner::ScanToken(ScanContext* context) noexcept {
    context->closed = 0;
    Frame frame{this, nullptr, wordBuffer, wordBufferSize, 0};
    return VbNetToken(frame, context).Scan();
}

bool TxVbNetScanner::IsWordChar(int character) noexcept {
    // Rejects values outside a byte before the cast, which would otherwise wrap them onto some
    // other character.
    if (character < 0 || character > 255) return false;
    unsigned char c = static_cast<unsigned char>(character);
    return scanner_text::IsAsciiAlnum(c) || c == '_';
}

const char* TxVbNetScanner::GetHelp(const char* word, int) noexcept { return FindVbNetHelp(word); }

int TxVbNetScanner::EnumKeywords(const char* prefix, KeywordList* list, int state) noexcept {
    TextScanner::EnumKeywords(prefix, list, state);
    AppendVbNetCandidates(prefix, list);
    return list->Count();
}

// The word buffer holds the longest name of either table.
void TxVbNetScanner::ResetKeywords() noexcept {
    TextScanner::ResetKeywords();
    int longest = BuildVbNetTables();
    if (longestKeyword < longest) longestKeyword = longest;
    // Rounds up to a multiple of 16 above the longest name, leaving room for the terminator: 15
    // gives 16, while 16 gives 32.
    int size = (longest / 16 + 1) * 16;
    if (wordBufferSize < size) {
        // The old buffer is freed only once the new one exists, so a failed allocation leaves a
        // usable one. Nothing is copied over, as each word is written anew.
        char* buffer = new (std::nothrow) char[size];
        if (!buffer) return;
        delete[] wordBuffer;
        wordBuffer = buffer;
        wordBufferSize = size;
    }
}

// Splits the state, which must be 512 or more. With a stride of 25, state 615 has offset 103,
// hence code 3, and lies in the comment range.
int ScanVbNetBlock(TxAspNetScanner& page, ScanContext* context) {
    int offset = context->state - kBlockBase;
    int code = offset % page::kInnerStride;
    bool pageComment = context->state >= kPageCommentBase;
    if (code >= page::kServerCodeCount || (offset >= page::kInnerStride && !pageComment) ||
        context->state >= kPageCommentBase + page::kInnerStride) {
        // A state that fits neither range, such as 540, turns the rest of the text into one plain
        // token and goes back to 512, so that the next call starts from a valid state.
        context->tokenStart = context->textStart = context->cur;
        context->tokenClass = FgText;
        context->state = kBlockBase;
        return page::EndTokenAt(context, context->end);
    }
    Frame frame{nullptr, &page, page.WordBuffer(), page.WordBufferSize(), code};
    VbNetToken token(frame, context);
    return pageComment ? token.ScanPageComment() : token.Scan();
}

const char* FindVbNetHelp(const char* word) {
    if (!word || !*word) return nullptr;
    const KeywordRecord* row = g_vbNetKeywords.Find(word);
    // A Visual Basic row without help does not end the search; the .NET names are tried as well.
    if (!row || !row->help || !*row->help) row = g_dotNetKeywords.Find(word);
    return row && row->help && *row->help ? row->help : nullptr;
}

void AppendVbNetCandidates(const char* prefix, KeywordList* list) {
    g_vbNetKeywords.AppendCandidates(prefix, list);
    g_dotNetKeywords.AppendCandidates(prefix, list);
}

// ResetKeywords sizes the word buffer from this result, so it has to cover both tables.
int BuildVbNetTables() {
    int vb = g_vbNetKeywords.Build(), dotNet = g_dotNetKeywords.Build();
    return vb > dotNet ? vb : dotNet;
}
