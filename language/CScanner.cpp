// The C scanner: one token per call, states for comments and literals continued over lines.
#include "language/CScanner.h"

#include "language/BuiltinScannerDescriptors.h"

namespace {

using namespace scanner_text;

bool IsWordStart(unsigned char c) { return IsAsciiLetter(c) || c == '_'; }
bool IsWordPart(unsigned char c) { return IsAsciiAlnum(c) || c == '_'; }
bool IsHexDigit(unsigned char c) { return IsAsciiDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }

// The characters that end a plain token.
bool StopsPlain(unsigned char c) {
    // A '.' is here because it may open a number such as .5, and '<' because it may open an
    // include name. Blanks are not, so a plain token runs on across spaces.
    return IsWordPart(c) || c == '"' || c == '#' || c == '\'' || c == '.' || c == '/' || c == '<';
}

// Directives are stored with '#' joined to the word, the form ScanNormal rebuilds before its
// lookup. "#include" is left out because LoadCKeywords gives it a class of its own.
const char* const kCKeywords[] = {
    "#define", "#elif",  "#else",    "#endif", "#error",   "#if",      "#ifdef",  "#ifndef", "#import",
    "#line",   "#pragma", "#undef",  "asm",    "auto",     "break",    "case",    "char",    "const",
    "continue", "default", "do",     "double", "else",     "enum",     "extern",  "float",   "for",
    "goto",    "if",     "inline",   "int",    "long",     "register", "return",  "short",   "signed",
    "sizeof",  "static", "struct",   "switch", "typedef",  "union",    "unsigned", "void",   "volatile",
    "while",
};

// True when the last character of [p, end) is a backslash of its own (not a trail byte).
bool EndsWithBackslash(const char* p, const char* end) {
    // The walk has to start at the front: the second byte of a Shift-JIS character can equal a
    // backslash, so the last byte alone proves nothing. An empty range leaves last null and gives
    // false.
    const char* last = nullptr;
    for (; p < end; p = sjis::NextChar(p, end)) last = p;
    return last && *last == '\\';
}

struct LiteralEnd {
    const char* end;
    bool closed;     // the closing character was found
    bool continued;  // a backslash is the line's last character
};

// Scans a literal body from p up to and including close; a backslash takes the next character.
LiteralEnd ScanLiteral(const char* p, const char* end, char close) {
    while (p < end) {
        if (*p == close) return {p + 1, true, false};
        if (*p == '\\') {
            if (p + 1 == end) return {end, false, true};
            // Stepping over the whole escaped character keeps \" from closing the string: in a\"b"
            // the scan ends after the second quote.
            p = sjis::NextChar(p + 1, end);
            continue;
        }
        p = sjis::NextChar(p, end);
    }
    return {end, false, false};
}

void ChangeDepth(ScanContext* context, char brace) {
    if (brace == '{') ++context->depth;
    // The depth stops at zero, so a surplus '}' cannot drive it negative and upset the count for
    // later braces.
    if (brace == '}' && context->depth > 0) --context->depth;
}

}  // namespace

TxCScanner::TxCScanner() : TxCScanner(&kCDescriptor) {}

TxCScanner::TxCScanner(const LanguageDescriptor* languageDescriptor) : TextScanner(languageDescriptor) {
    lineIndependent = 0;
    blockNavigation = 1;
    LoadCKeywords();
}

void TxCScanner::LoadCKeywords() {
    // FgText serves as a marker here: ScanNormal recognises "#include" by it and then lets '<'
    // open a file name. Another class would turn that off.
    InsertKeyword("#include", FgText);
    for (const char* word : kCKeywords) InsertKeyword(word, FgKeyword);
}

void TxCScanner::LoadKeywords() { LoadCKeywords(); }

void TxCScanner::ResetKeywords() noexcept {
    TextScanner::ResetKeywords();
    // The function is noexcept, so a bad_alloc that escaped from the loading would end the
    // program.
    try {
        LoadKeywords();
    } catch (const std::bad_alloc&) {
        // The scanner goes on with the keywords it could load.
    }
}

bool TxCScanner::IsWordChar(int character) noexcept {
    // The range is tested before the cast, since a negative or large value would otherwise wrap to
    // some other byte. '#' counts here although IsWordPart refuses it.
    return character >= 0 && character < 0x80 && (IsWordPart(static_cast<unsigned char>(character)) || character == '#');
}

int TxCScanner::ScanToken(ScanContext* context) noexcept {
    context->tokenStart = context->cur;
    context->closed = 0;
    // The index goes up before the scan, so the first token sees 1. Comment branches take the step
    // back where a directive may still follow.
    bool firstToken = ++context->tokenIndex == 1;
    switch (context->state) {
    case 0:
    case kNormal:
        context->state = kNormal;
        ScanNormal(context, firstToken);
        break;
    case kBlockComment:
    case kContinuedLineComment:
    case kContinuedCharacter:
    case kContinuedString:
    case kContinuedIncludeName:
        ScanContinued(context, firstToken);
        break;
    default:
        // An unknown state costs one line at most: the rest becomes text and the next call starts
        // from kNormal.
        context->textStart = context->cur;
        context->tokenClass = FgText;
        context->cur = context->end;
        context->state = kNormal;
        break;
    }
    // The length counts from tokenStart and so includes leading blanks, which textStart leaves
    // out.
    return static_cast<int>(context->cur - context->tokenStart);
}

void TxCScanner::ScanContinued(ScanContext* context, bool firstToken) {
    const char* p = context->cur;
    const char* end = context->end;
    context->textStart = p;
    if (context->state == kBlockComment) {
        context->tokenClass = FgComment;
        // An empty line may come as (nullptr, 0): compare distances, never form nullptr + 1.
        for (const char* q = p; end - q > 1; q = sjis::NextChar(q, end)) {
            if (q[0] == '*' && q[1] == '/') {
                context->cur = q + 2;
                context->state = kNormal;
                context->closed = 1;
                --context->tokenIndex;
                return;
            }
        }
        context->cur = end;
        return;
    }
    // A continued construct has already settled the state when the line's own token ended it.
    if (!firstToken && p == end) return;
    if (context->state == kContinuedLineComment) {
        context->tokenClass = FgComment;
        context->cur = end;
        // An empty continuation line has no backslash, so it ends the comment here.
        if (!EndsWithBackslash(p, end)) {
            context->state = kNormal;
            context->closed = 1;
        }
        return;
    }
    // The closing character is not stored between lines; the state alone tells which one to look
    // for.
    char close = context->state == kContinuedCharacter ? '\'' : context->state == kContinuedString ? '"' : '>';
    context->tokenClass = context->state == kContinuedCharacter ? FgCharacter : FgString;
    LiteralEnd literal = ScanLiteral(p, end, close);
    context->cur = literal.end;
    // Both a found closing character and a line that just ends return to kNormal. Only a trailing
    // backslash carries the literal on.
    if (!literal.continued) {
        context->state = kNormal;
        context->closed = 1;
    }
}

void TxCScanner::ScanNormal(ScanContext* context, bool firstToken) {
    const char* p = context->cur;
    const char* end = context->end;
    while (p < end && IsBlank(static_cast<unsigned char>(*p))) ++p;
    context->textStart = p;
    context->tokenClass = FgText;
    if (p == end) {
        context->cur = p;
        return;
    }
    unsigned char c = static_cast<unsigned char>(*p);
    // At the end of the line next is 0, which matches none of the two-character tests below.
    unsigned char next = p + 1 < end ? static_cast<unsigned char>(p[1]) : 0;

    if (c == '#' && firstToken) {
        context->tokenClass = FgPreprocessor;
        const char* q = p + 1;
        while (q < end && IsBlank(static_cast<unsigned char>(*q))) ++q;
        const char* word = q;
        while (q < end && IsWordPart(static_cast<unsigned char>(*q))) ++q;
        // By default only '#' and the blanks after it are consumed, so an unknown word is scanned
        // by the next call as an ordinary one. A known directive moves cur past the word.
        context->cur = word;
        std::size_t length = static_cast<std::size_t>(q - word);
        // The directive is looked up as '#' and its word; longer words cannot be keywords.
        char directive[64];
        // The extra 1 is for the '#'. The buffer limit admits words of up to 62 characters.
        if (length > 0 && length + 1 <= static_cast<std::size_t>(longestKeyword) && length + 1 < sizeof directive) {
            directive[0] = '#';
            for (std::size_t i = 0; i < length; ++i) directive[i + 1] = word[i];
            int found = FindKeyword(directive, length + 1);
            if (found >= 0) {
                context->cur = q;
                if (found == FgText) context->aux0 = 1;
            }
        }
        return;
    }
    if (c == '/' && next == '/') {
        context->tokenClass = FgComment;
        context->cur = end;
        if (EndsWithBackslash(p, end)) context->state = kContinuedLineComment;
        return;
    }
    if (c == '/' && next == '*') {
        context->tokenClass = FgComment;
        --context->tokenIndex;
        for (const char* q = p + 2; q + 1 < end; q = sjis::NextChar(q, end)) {
            if (q[0] == '*' && q[1] == '/') {
                context->cur = q + 2;
                return;
            }
        }
        context->cur = end;
        context->state = kBlockComment;
        return;
    }
    // Digits come first, then any letters as a suffix: 0x1FUL takes 1F, then UL.
    if (c == '0' && (next == 'x' || next == 'X')) {
        context->tokenClass = FgNumber;
        const char* q = p + 2;
        while (q < end && IsHexDigit(static_cast<unsigned char>(*q))) ++q;
        while (q < end && IsAsciiLetter(static_cast<unsigned char>(*q))) ++q;
        context->cur = q;
        return;
    }
    if (IsAsciiDigit(c) || (c == '.' && IsAsciiDigit(next))) {
        context->tokenClass = FgNumber;
        // For 1.5e-3f the steps take 1, then .5, then e-3, then the suffix f. For .5 the first
        // loop takes nothing.
        const char* q = p;
        while (q < end && IsAsciiDigit(static_cast<unsigned char>(*q))) ++q;
        if (q < end && *q == '.') {
            ++q;
            while (q < end && IsAsciiDigit(static_cast<unsigned char>(*q))) ++q;
        }
        if (q < end && (*q == 'e' || *q == 'E')) {
            ++q;
            if (q < end && (*q == '+' || *q == '-')) ++q;
            while (q < end && IsAsciiDigit(static_cast<unsigned char>(*q))) ++q;
        }
        while (q < end && IsAsciiLetter(static_cast<unsigned char>(*q))) ++q;
        context->cur = q;
        return;
    }
    const char* quote = p;
    // The prefix stays in the token while quote moves to the delimiter. This must precede the word
    // branch, which would take the L as an identifier.
    if (c == 'L' && (next == '\'' || next == '"')) ++quote;
    if (*quote == '"' || *quote == '\'' || (c == '<' && context->aux0 == 1)) {
        char close = *quote == '<' ? '>' : *quote;
        context->tokenClass = close == '\'' ? FgCharacter : FgString;
        LiteralEnd literal = ScanLiteral(quote + 1, end, close);
        context->cur = literal.end;
        if (literal.continued)
            context->state = close == '\'' ? kContinuedCharacter : close == '"' ? kContinuedString : kContinuedIncludeName;
        return;
    }
    if (IsWordStart(c)) {
        const char* q = p;
        while (q < end && IsWordPart(static_cast<unsigned char>(*q))) ++q;
        int found = FindKeyword(p, static_cast<std::size_t>(q - p));
        // A negative result means no keyword; otherwise the result is itself the token class.
        context->tokenClass = found >= 0 ? found : FgIdentifier;
        context->cur = q;
        return;
    }
    // Plain text: this character and everything up to the next character that starts a token.
    ChangeDepth(context, *p);
    // The first character is taken without a test, so a lone '/' or '<' still moves the scan
    // forward. Comments and literals never come this far, so their braces leave the depth alone.
    const char* q = sjis::NextChar(p, end);
    while (q < end) {
        unsigned char b = static_cast<unsigned char>(*q);
        if (b < 0x80 && StopsPlain(b)) break;
        ChangeDepth(context, *q);
        // Moving by whole characters keeps a Shift-JIS second byte equal to '{' or '}' from being
        // counted as a brace.
        q = sjis::NextChar(q, end);
    }
    context->cur = q;
}
