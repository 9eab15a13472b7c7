// The markup sub-language of every page: one token per call over states 1, 2 and 128-175.
#include "plugins/web/HtmlMarkup.h"

#include "plugins/web/HtmlKeywords.h"
#include "plugins/web/ServerBlock.h"

#include <cstring>
#include <string>

namespace page {

namespace {

// Cuts markup into one token per call; the context's state says whether the scanner stands in
// text, a comment, a tag or a quoted value. ScanMarkupToken makes a MarkupToken, whose Scan skips
// blanks and then goes by state and first byte to the method that sets the class, the next state
// and the cursor. Names found in g_htmlKeywords steer the state through a tag, so that ScanGreater
// knows at its end whether text, a script or a style sheet follows. The help and completion
// functions at the end read the same table without a context.
enum : int {
    kElementName = 128,
    kEndTagName = 129,
    kInstructionName = 130,
    kDeclarationComment = 131,
    kAfterLanguage = 132,
    kLanguageValue = 133,
    kAfterScriptType = 134,
    kScriptTypeValue = 135,
    kAfterStyleType = 136,
    kStyleTypeValue = 137,
    kDirective = 138,
    kInstruction = 139,
    kDeclaration = 140,
    kInTag = 141,
    kScriptTag = 142,
    kStyleTag = 143,
    kCssTag = 149,
    kFirstDoubleQuoted = 150,
    kLastDoubleQuoted = 163,
    kLastSingleQuoted = 175,
    // An opening quote adds the shift to a tag state and the closing one subtracts it: 141 becomes
    // 153 in double quotes or 167 in single ones, then 141 again.
    kDoubleQuoteShift = 12,
    kSingleQuoteShift = 26,
    kDoubleQuotedTagValue = 153,
    kSingleQuotedTagValue = 167,
};

constexpr std::size_t kLongestName = 63;

enum : unsigned char {
    kBlank = 0x01,
    kLetter = 0x02,
    kDigit = 0x04,
    kHex = 0x08,
    kNamePunct = 0x10,
    kUrlPunct = 0x20,
    kSpecial = 0x40,
};

struct MarkupCharClass {
    unsigned char bits[256] = {};
    constexpr MarkupCharClass() {
        for (int c = '\t'; c <= '\r'; ++c) bits[c] |= kBlank;
        bits[static_cast<unsigned char>(' ')] |= kBlank;
        for (int c = 'A'; c <= 'Z'; ++c) bits[c] |= kLetter;
        for (int c = 'a'; c <= 'z'; ++c) bits[c] |= kLetter;
        for (int c = '0'; c <= '9'; ++c) bits[c] |= kDigit | kHex;
        for (int c = 'A'; c <= 'F'; ++c) bits[c] |= kHex;
        for (int c = 'a'; c <= 'f'; ++c) bits[c] |= kHex;
        for (unsigned char c : {'.', ':', '_', '-'}) bits[c] |= kNamePunct;
        for (unsigned char c : {'%', '\'', '/', '=', '?', '-'}) bits[c] |= kUrlPunct;
        for (unsigned char c : {'&', '"', '<', '>'}) bits[c] |= kSpecial;
    }
};

constexpr MarkupCharClass kClass;

bool Has(const char* p, unsigned bits) { return (kClass.bits[static_cast<unsigned char>(*p)] & bits) != 0; }
bool IsNameChar(const char* p) { return Has(p, kLetter | kDigit | kNamePunct); }
// Keeps a longer word such as "important" from passing for "import". p must not lie past end, so
// callers test the match first.
bool NameEndsAt(const char* p, const char* end) { return p == end || !IsNameChar(p); }

int DefaultClass(int state) {
    if (state == kMarkupComment || state == kDeclarationComment) return FgComment;
    if (state >= kElementName && state < kFirstDoubleQuoted) return FgHTMLTag;
    if (state >= kFirstDoubleQuoted && state <= kLastSingleQuoted) return FgString;
    return FgText;
}

bool IsKnownState(int state) {
    return state == kMarkupText || state == kMarkupComment || (state >= kElementName && state <= kLastSingleQuoted);
}

// After the first byte or word the token goes on: in text up to a special byte, elsewhere up to
// the next byte that can begin something.
const char* RunEnd(int state, const char* q, const char* end) {
    // Where q already stands at a stop it comes back unmoved, so callers pass a position after the
    // first unit to be sure of progress.
    unsigned stops = state == kMarkupText ? kSpecial : (kLetter | kDigit | kNamePunct | kUrlPunct | kSpecial);
    while (q < end && !Has(q, stops)) q = sjis::NextChar(q, end);
    return q;
}

// Steps by bytes, which works for two dashes because the second byte of a Shift_JIS character is
// 0x40 or higher.
const char* Find(const char* from, const char* end, const char* what) {
    std::size_t length = std::strlen(what);
    for (const char* p = from; end - p >= static_cast<std::ptrdiff_t>(length); ++p)
        if (std::memcmp(p, what, length) == 0) return p;
    return nullptr;
}

// Lives for one call. state_ begins as the state on entry, while the context already takes the
// next one; a method that goes on to RunEnd after a change updates state_ too, as the stop bytes
// depend on it.
class MarkupToken {
public:
    MarkupToken(TxHtmlScanner& scanner, ScanContext* context)
        : scanner_(scanner), c_(context), end_(context->end), state_(context->state) {}

    int Scan();

private:
    int Finish(const char* q) {
        c_->cur = q;
        return static_cast<int>(q - c_->tokenStart);
    }
    int Take(const char* q, int tokenClass, int state) {
        c_->tokenClass = tokenClass;
        c_->state = static_cast<std::uint16_t>(state);
        return Finish(q);
    }
    // A token that ends a tag, a comment or a value.
    int Close(const char* q, int tokenClass, int state) {
        c_->closed = 1;
        return Take(q, tokenClass, state);
    }
    // Clears what the tag left in the shared fields, so that a script or style block after it
    // starts with aux0 and aux1 at 0.
    int EndTag(const char* q, int state) {
        c_->tokenIndex = 0;
        c_->aux0 = 0;
        c_->aux1 = 0;
        return Close(q, FgHTMLDelimiter, state);
    }
    // The run rule after the first unit; a run that ends in the script and style attribute
    // states leaves them for the tag.
    int Run(const char* q) {
        q = RunEnd(state_, q, end_);
        if (state_ >= kAfterLanguage && state_ <= kStyleTypeValue) c_->state = kInTag;
        return Finish(q);
    }

    int ScanDeclarationComment(const char* p);
    int ScanComment(const char* p);
    int ScanQuote(const char* p);
    int ScanQuotedTagValue(const char* p);
    int ScanEntity(const char* p);
    int ScanLess(const char* p);
    int ScanTextLess(const char* p);
    int ScanGreater(const char* p);
    int ScanValueWord(const char* p);
    int ScanName(const char* p, const char* nameEnd);
    bool ScanUnquotedType(const char* p);

    TxHtmlScanner& scanner_;
    ScanContext* c_;
    const char* end_;
    int state_;
};

int MarkupToken::Scan() {
    const char* p = c_->cur;
    c_->tokenStart = p;
    c_->closed = 0;
    while (p < end_ && Has(p, kBlank)) ++p;
    c_->textStart = p;
    c_->tokenClass = DefaultClass(state_);
    ++c_->tokenIndex;
    if (p == end_) return Finish(p);
    // Comments come before the switch, since quotes and entities mean nothing inside them.
    if (state_ == kDeclarationComment) return ScanDeclarationComment(p);
    if (state_ == kMarkupComment) return ScanComment(p);
    // Null on the last byte of the line, so each two-byte test below checks it before reading on.
    const char* next = p + 1 < end_ ? p + 1 : nullptr;
    switch (*p) {
    case '"':
    case '\'':
        return ScanQuote(p);
    case '&':
        return ScanEntity(p);
    case '<':
        return ScanLess(p);
    case '>':
        return ScanGreater(p);
    case '/':
        // Goes to text even from a script or style tag, as an element closed this way has no
        // content.
        if (next && *next == '>' && state_ >= kInTag && state_ <= kCssTag) return EndTag(p + 2, kMarkupText);
        break;
    case '=':
        // The value state is one above its attribute's state: 132 leads to 133, 134 to 135, 136 to
        // 137.
        if (state_ == kAfterLanguage || state_ == kAfterScriptType || state_ == kAfterStyleType)
            return Take(p + 1, FgHTMLTag, state_ + 1);
        break;
    case '?':
        if (next && *next == '>' && (state_ == kInstructionName || state_ == kInstruction))
            return Close(p + 2, FgHTMLDelimiter, kMarkupText);
        // ScanTextLess takes just the bracket before this word, so the question mark is read here
        // as the first byte of an element name.
        if (state_ == kElementName && StartsWithNoCase(p + 1, end_, "import") && NameEndsAt(p + 7, end_))
            return ScanName(p, p + 7);
        break;
    case '%':
        if (next && *next == '>' && state_ == kDirective) return Close(p + 2, FgHTMLDelimiter, kMarkupText);
        break;
    case '-':
        if (next && *next == '-' && state_ == kDeclaration) {
            // A comment closed on this line returns to the declaration at once; else the state
            // carries it to the next line.
            const char* close = Find(p + 2, end_, "--");
            if (close) return Take(close + 2, FgComment, kDeclaration);
            return Take(end_, FgComment, kDeclarationComment);
        }
        break;
    default:
        break;
    }
    if (Has(p, kLetter)) {
        if (state_ >= kElementName && state_ < kFirstDoubleQuoted) {
            if ((state_ == kScriptTypeValue || state_ == kStyleTypeValue) && ScanUnquotedType(p))
                return static_cast<int>(c_->cur - c_->tokenStart);
            const char* q = p;
            while (q < end_ && IsNameChar(q)) ++q;
            return ScanName(p, q);
        }
        if (state_ >= kFirstDoubleQuoted) return ScanValueWord(p);
    }
    // The first character is taken whatever it is, so the token moves on even at a byte where
    // RunEnd would stop.
    return Run(sjis::NextChar(p, end_));
}

int MarkupToken::ScanDeclarationComment(const char* p) {
    const char* close = Find(p, end_, "--");
    if (close) return Close(close + 2, FgComment, kDeclaration);
    return Finish(end_);
}

int MarkupToken::ScanComment(const char* p) {
    for (const char* q = p; q < end_; q = sjis::NextChar(q, end_)) {
        if (*q == '-' && end_ - q >= 3 && q[1] == '-' && q[2] == '>') return Close(q + 3, FgComment, kMarkupText);
        // A server block may open inside a comment. OpenServerBlock sets the cursor itself, so the
        // length is read back from the context.
        if (*q == '<' && OpenServerBlock(scanner_, c_, q, 2)) return static_cast<int>(c_->cur - c_->tokenStart);
    }
    return Finish(end_);
}

// The tests run in this order: a quote in text, a closing quote, an opening quote, one that may
// hold a language name, and last the other kind of quote inside a value, which is plain content.
int MarkupToken::ScanQuote(const char* p) {
    bool doubleQuote = *p == '"';
    if (state_ < kElementName) return Take(p + 1, FgText, state_);
    if (doubleQuote && state_ >= kFirstDoubleQuoted && state_ <= kLastDoubleQuoted)
        return Close(p + 1, FgString, state_ - kDoubleQuoteShift);
    if (!doubleQuote && state_ > kLastDoubleQuoted) return Close(p + 1, FgString, state_ - kSingleQuoteShift);
    if (state_ >= kDirective && state_ <= kCssTag) {
        c_->tokenClass = FgString;
        // The tag is remembered in the sum: a script tag, 142, becomes 154 or 168, and the closing
        // quote brings 142 back.
        c_->state = static_cast<std::uint16_t>(state_ + (doubleQuote ? kDoubleQuoteShift : kSingleQuoteShift));
        state_ = c_->state;
        return Finish(RunEnd(state_, p + 1, end_));
    }
    if (state_ < kDirective) return ScanQuotedTagValue(p);
    return Run(p + 1);
}

// A quote in 128-137: a value that may name the language of a script or style element.
int MarkupToken::ScanQuotedTagValue(const char* p) {
    char quote = *p;
    bool doubleQuote = quote == '"';
    // Accepts a name when the closing quote follows it directly; -1 lets the loops try the next
    // entry, so "javascript" does not match the start of "javascript1.2".
    auto whole = [&](const char* valueEnd, int state) {
        return valueEnd < end_ && *valueEnd == quote ? Take(valueEnd + 1, FgString, state) : -1;
    };
    int taken = -1;
    if (state_ == kLanguageValue && end_ - p > 2) {
        for (std::uint32_t i = 0; taken < 0 && i < scanner_.scriptLanguageCount; ++i) {
            const ScriptLanguageEntry& entry = scanner_.scriptLanguages[i];
            if (StartsWithNoCase(p + 1, end_, entry.name)) taken = whole(p + 1 + entry.nameLength, entry.tagState);
        }
    } else if (state_ == kScriptTypeValue && end_ - p > 7 && StartsWithNoCase(p + 1, end_, "text/")) {
        for (std::uint32_t i = 0; taken < 0 && i < scanner_.scriptLanguageCount; ++i) {
            const ScriptLanguageEntry& entry = scanner_.scriptLanguages[i];
            // p + 6 lies past the quote and the five bytes of the prefix.
            if (StartsWithNoCase(p + 6, end_, entry.name)) taken = whole(p + 6 + entry.nameLength, entry.tagState);
        }
    } else if (state_ == kStyleTypeValue && StartsWithNoCase(p + 1, end_, "text/css")) {
        taken = whole(p + 9, kCssTag);
    }
    if (taken >= 0) return taken;
    // An unlisted value leads back to 141 at its closing quote, so text follows the tag and not a
    // script or style sheet.
    int state = doubleQuote ? kDoubleQuotedTagValue : kSingleQuotedTagValue;
    // Gives 151 or 165, from which the closing quote returns to 139, inside the instruction,
    // instead of 141, inside a tag.
    if (state_ == kInstructionName) state -= 2;
    c_->tokenClass = FgString;
    c_->state = static_cast<std::uint16_t>(state);
    state_ = state;
    return Finish(RunEnd(state_, p + 1, end_));
}

// An unquoted "text/..." after "type=" selects the language as a quoted value does.
bool MarkupToken::ScanUnquotedType(const char* p) {
    // False leaves the context as it was, so Scan can read the word as a name instead.
    if (!StartsWithNoCase(p, end_, "text/")) return false;
    const char* name = p + 5;
    if (state_ == kStyleTypeValue) {
        if (!StartsWithNoCase(name, end_, "css") || !NameEndsAt(name + 3, end_)) return false;
        Take(name + 3, FgHTMLTag, kCssTag);
        return true;
    }
    for (std::uint32_t i = 0; i < scanner_.scriptLanguageCount; ++i) {
        const ScriptLanguageEntry& entry = scanner_.scriptLanguages[i];
        const char* after = name + entry.nameLength;
        if (StartsWithNoCase(name, end_, entry.name) && NameEndsAt(after, end_)) {
            Take(after, FgHTMLTag, entry.tagState);
            return true;
        }
    }
    return false;
}

int MarkupToken::ScanEntity(const char* p) {
    // Illegal until shown to be an entity; within a quoted value the string class stays instead.
    if (state_ < kFirstDoubleQuoted) c_->tokenClass = FgHTMLIllegalCharacter;
    const char* q = p + 1;
    bool entity = false;
    if (q < end_ && Has(q, kLetter)) {
        // Up to nine characters are read though eight is the limit, so that a ninth shows the name
        // is too long.
        const char* name = q;
        while (q < end_ && Has(q, kLetter | kDigit) && q - name < 9) ++q;
        std::size_t length = static_cast<std::size_t>(q - name);
        entity = (q == end_ || !Has(q, kLetter | kDigit)) && length <= 8 && scanner_.keywordRegistry &&
                 scanner_.keywordRegistry->IsEntityName(std::string_view(name, length));
    } else if (q < end_ && *q == '#') {
        ++q;
        bool hex = q < end_ && *q == 'x';
        if (hex) ++q;
        const char* digits = q;
        while (q < end_ && Has(q, hex ? kHex : kDigit)) ++q;
        entity = q > digits;
    }
    // Just the ampersand is taken, so what follows it is scanned afresh.
    if (!entity) return Finish(p + 1);
    if (q < end_ && *q == ';') ++q;
    c_->tokenClass = FgHTMLEntity;
    return Finish(q);
}

int MarkupToken::ScanLess(const char* p) {
    if (state_ == kMarkupText) return ScanTextLess(p);
    if (state_ == kInTag && OpenServerBlock(scanner_, c_, p, 3)) return static_cast<int>(c_->cur - c_->tokenStart);
    if ((state_ == kDoubleQuotedTagValue && OpenServerBlock(scanner_, c_, p, 4)) ||
        (state_ == kSingleQuotedTagValue && OpenServerBlock(scanner_, c_, p, 5)))
        return static_cast<int>(c_->cur - c_->tokenStart);
    if (state_ < kFirstDoubleQuoted) return Take(p + 1, FgHTMLIllegalCharacter, state_);
    return Run(p + 1);
}

int MarkupToken::ScanTextLess(const char* p) {
    if (OpenServerBlock(scanner_, c_, p, 1)) return static_cast<int>(c_->cur - c_->tokenStart);
    std::ptrdiff_t left = end_ - p;
    // A zero stands for a byte past the line end and fails the comparisons below.
    char c1 = left > 1 ? p[1] : '\0';
    char c2 = left > 2 ? p[2] : '\0';
    bool letter1 = left > 1 && Has(p + 1, kLetter);
    bool letter2 = left > 2 && Has(p + 2, kLetter);
    bool comment = c1 == '!' && c2 == '-' && left > 3 && p[3] == '-';
    bool opener = (c1 == '%' && c2 == '@') || c1 == '?' || (c1 == '/' && letter2) || letter1 || (c1 == '!' && !comment);
    // Blanks before the bracket go out first as a text token with the state unchanged; the next
    // call comes back with p at the token start.
    if (opener && p > c_->tokenStart) return Finish(p);
    if (c1 == '%' && c2 == '@') return Take(p + 3, FgHTMLDelimiter, kDirective);
    if (c1 == '?') {
        if (StartsWithNoCase(p + 2, end_, "import") && NameEndsAt(p + 8, end_))
            return Take(p + 1, FgHTMLDelimiter, kElementName);
        return Take(p + 2, FgHTMLDelimiter, letter2 ? kInstructionName : kInstruction);
    }
    if (comment) return Take(p + 4, FgComment, kMarkupComment);
    if (c1 == '!') return Take(p + 2, FgHTMLDelimiter, kDeclaration);
    if (c1 == '/' && letter2) return Take(p + 2, FgHTMLDelimiter, kEndTagName);
    if (letter1) return Take(p + 1, FgHTMLDelimiter, kElementName);
    // A bracket right before a server block opens a tag whose name the block will write, so the
    // scanner skips the name state and goes straight into the tag.
    if (OpensServerBlock(scanner_, p + 1, end_)) return Take(p + 1, FgHTMLDelimiter, kInTag);
    if (c1 == '/' && OpensServerBlock(scanner_, p + 2, end_)) return Take(p + 2, FgHTMLDelimiter, kInTag);
    return Take(p + 1, FgHTMLIllegalCharacter, state_);
}

int MarkupToken::ScanGreater(const char* p) {
    if (state_ >= kInTag && state_ <= kCssTag) {
        int state = kMarkupText;
        // A script tag that named no language counts as JavaScript.
        if (state_ == kScriptTag) state = kJavaScriptBase;
        if (state_ == kStyleTag) state = kCssBase;
        // States 144 to 149 select ranges 2 to 7: for 149, 7 times 128 is 896, where the
        // style-sheet states begin.
        if (state_ > kStyleTag) state = (state_ - 142) * kRangeSize;
        return EndTag(p + 1, state);
    }
    if (state_ == kElementName || state_ == kEndTagName || (state_ >= kAfterLanguage && state_ <= kStyleTypeValue) ||
        state_ == kDeclaration)
        return EndTag(p + 1, kMarkupText);
    if (state_ < kElementName) return Take(p + 1, FgHTMLIllegalCharacter, state_);
    return Run(p + 1);
}

// A word inside a quoted value: a URL when it names a known scheme before a colon.
int MarkupToken::ScanValueWord(const char* p) {
    const char* q = p;
    while (q < end_ && Has(q, kLetter) && q - p < 7) ++q;
    std::size_t length = static_cast<std::size_t>(q - p);
    // The loop reads up to seven letters, one more than the longest scheme, "mailto", so a longer
    // word fails here.
    if (length <= 6 && q < end_ && *q == ':') {
        char scheme[8] = {};
        for (std::size_t i = 0; i < length; ++i) scheme[i] = static_cast<char>(p[i] | 0x20);
        static const char* const kSchemes[] = {"http", "https", "ftp", "file", "mailto", "news"};
        for (const char* known : kSchemes) {
            if (std::strcmp(scheme, known) != 0) continue;
            char quote = state_ > kLastDoubleQuoted ? '\'' : '"';
            // Stops at a bracket too, so that the next call can test it for a server block.
            const char* u = q;
            while (u < end_ && *u != quote && *u != '<') u = sjis::NextChar(u, end_);
            c_->tokenClass = FgHTMLURL;
            return Finish(u);
        }
    }
    while (q < end_ && (Has(q, kLetter) || IsNameChar(q) || *q == '_')) ++q;
    return Run(q);
}

// An element, attribute or declaration name in a tag.
int MarkupToken::ScanName(const char* p, const char* nameEnd) {
    std::size_t length = static_cast<std::size_t>(nameEnd - p);
    const KeywordRecord* row = nullptr;
    if (length <= kLongestName) {
        char name[kLongestName + 1];
        for (std::size_t i = 0; i < length; ++i) {
            char c = p[i];
            name[i] = (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 0x20) : c;
        }
        name[length] = '\0';
        row = FindHtmlKeyword(name);
        // Outside ASP.NET pages such a row counts as not found, and the name is treated like an
        // unknown one.
        if (row && (row->flags & kHtmlAspNetKind) && !scanner_.aspNetMode) row = nullptr;
    }
    int user = length <= kLongestName ? scanner_.UserKeywordClass(p, length) : -1;
    int state = state_;
    int tokenClass = c_->tokenClass;
    if (row) {
        unsigned flags = row->flags;
        int rowClass = static_cast<int>(flags & 0xFF);
        // A row with kHtmlElementKind serves as element and attribute alike; another one serves as
        // what its class says, and in the other place gets the plain tag class.
        int elementClass = ((flags & kHtmlElementKind) || rowClass == FgHTMLElementName) ? FgHTMLElementName : FgHTMLTag;
        int attributeClass =
            ((flags & kHtmlElementKind) || rowClass == FgHTMLAttributeName) ? FgHTMLAttributeName : FgHTMLTag;
        auto attribute = [&](int next) {
            state = next;
            tokenClass = attributeClass;
        };
        switch (state_) {
        case kElementName:
            // Remembered in the state so that later attributes can choose the language and
            // ScanGreater the block.
            if (flags & kHtmlScriptKind) {
                state = kScriptTag;
                tokenClass = FgHTMLElementName;
            } else if (flags & kHtmlStyleKind) {
                state = kStyleTag;
                tokenClass = FgHTMLElementName;
            } else {
                state = kInTag;
                tokenClass = elementClass;
            }
            break;
        case kEndTagName:
            state = kInTag;
            tokenClass = elementClass;
            break;
        case kInstructionName:
            state = kInstruction;
            tokenClass = elementClass;
            break;
        case kLanguageValue: {
            const ScriptLanguageEntry* listed = nullptr;
            // The lengths must be equal, so a listed name that is just the start of the word does
            // not count.
            for (std::uint32_t i = 0; !listed && (flags & kHtmlScriptLanguageKind) && i < scanner_.scriptLanguageCount; ++i)
                if (length == scanner_.scriptLanguages[i].nameLength &&
                    StartsWithNoCase(p, nameEnd, scanner_.scriptLanguages[i].name))
                    listed = &scanner_.scriptLanguages[i];
            if (listed) {
                state = listed->tagState;
                tokenClass = FgHTMLTag;
            } else {
                attribute(kInTag);
            }
            break;
        }
        case kAfterLanguage:
        case kAfterScriptType:
        case kScriptTypeValue:
        case kAfterStyleType:
        case kStyleTypeValue:
            attribute(kInTag);
            break;
        case kScriptTag:
            // These two attributes open the path to a language value; others keep the script
            // state, so a "src" before "type" changes nothing.
            if (flags & kHtmlLanguageKind)
                attribute(kAfterLanguage);
            else if (flags & kHtmlTypeKind)
                attribute(kAfterScriptType);
            else
                attribute(state_);
            break;
        case kStyleTag:
            attribute((flags & kHtmlTypeKind) ? kAfterStyleType : state_);
            break;
        case kDeclaration:
            tokenClass = (flags & kHtmlDoctypeKind) ? FgHTMLElementName : FgHTMLTag;
            break;
        default:
            attribute(state_);
            break;
        }
    } else if (state_ == kElementName || (state_ == kEndTagName && user < 0)) {
        // An unknown element still has its name behind it, so what follows is read as attributes.
        state = kInTag;
    } else if (state_ == kInstructionName) {
        state = kInstruction;
    }
    c_->state = static_cast<std::uint16_t>(state);
    // The user's class replaces the table's, yet the state chosen above from the row stays.
    if (user >= 0) {
        c_->tokenClass = user;
        return Finish(nameEnd);
    }
    c_->tokenClass = tokenClass;
    // A known name is a token by itself; an unknown one also takes the bytes up to the next stop,
    // such as blanks.
    if (row) return Finish(nameEnd);
    state_ = state;
    return Finish(RunEnd(state_, nameEnd, end_));
}

}  // namespace

int ScanMarkupToken(TxHtmlScanner& scanner, ScanContext* context) {
    // A state outside 1, 2 and 128 to 175 has no method here, so the line goes out as text.
    if (!IsKnownState(context->state)) return ScanLineAsText(context);
    return MarkupToken(scanner, context).Scan();
}

const char* MarkupHelp(const char* word, bool aspNet) {
    // word must not be null. Tag marks around the name are taken off first, so a name given with
    // its brackets and slash is looked up bare.
    std::string name(word);
    if (name.compare(0, 2, "</") == 0)
        name.erase(0, 2);
    else if (!name.empty() && name[0] == '<')
        name.erase(0, 1);
    if (!name.empty() && name.back() == '>') name.pop_back();
    if (name.empty()) return nullptr;
    const KeywordRecord* row = FindHtmlKeyword(name.c_str());
    if (!row || !row->help || !*row->help || ((row->flags & kHtmlAspNetKind) && !aspNet)) return nullptr;
    return row->help;
}

// A prefix that begins with a tag opener narrows the list to element names and is completed to a
// whole tag: for a row named "table", the opener and "ta" yield the opener, the name and a closing
// bracket.
void AppendMarkupCandidates(const char* prefix, KeywordList* list, bool aspNet) {
    std::string_view rest = prefix;
    std::string_view opener;
    if (rest.compare(0, 2, "</") == 0)
        opener = rest.substr(0, 2);
    else if (!rest.empty() && rest[0] == '<')
        opener = rest.substr(0, 1);
    rest.remove_prefix(opener.size());
    g_htmlKeywords.Build();
    for (std::size_t i = 0; i < g_htmlKeywords.RowCount(); ++i) {
        const KeywordRecord& row = g_htmlKeywords.Row(i);
        if ((row.flags & kHtmlAspNetKind) && !aspNet) continue;
        bool element = (row.flags & kHtmlElementKind) || (row.flags & 0xFF) == FgHTMLElementName;
        if (!opener.empty() && !element) continue;
        std::string_view name = row.name;
        // A name equal to what is already typed is left out, as it would add nothing; with nothing
        // typed after the opener, this test lets the name pass.
        if (!rest.empty() && !(name.size() > rest.size() && StartsWithName(name, rest, false))) continue;
        if (opener.empty()) {
            list->Append(name.data(), name.size());
        } else {
            std::string text = std::string(opener) + std::string(name) + ">";
            list->Append(text.data(), text.size());
        }
    }
}

}  // namespace page
