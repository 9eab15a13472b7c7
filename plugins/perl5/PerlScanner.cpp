// The Perl 5 scanner. Unfinished constructs carry over in the state: strings (4-6), a format
// body (7), POD (8), here-document bodies (16 + terminator number) and quote-like bodies
// (136 + delimiter index, 216-255 bracketed, 120 more for qr).
#include "plugins/perl5/PerlScanner.h"

#include "plugins/perl5/PerlIndenter.h"
#include "plugins/perl5/PerlKeywords.h"
#include "plugins/perl5/PerlLexing.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace {

// Splits Perl lines into classed tokens, one per call, with the position and memory of the scan
// held in a ScanContext. ScanToken settles what the carried state means and handles whole-line
// bodies and open strings itself; ScanQuoteBody goes on with quote-like bodies and ScanCode picks
// a rule by the token's first byte. In code, aux0 tells that an operand has just ended, aux1
// counts tokens since a block keyword and aux2 keeps that keyword's first byte. The here-document
// and delimiter tables belong to the scanner and give state numbers their meaning, so a state must
// return to the scanner that gave it.
constexpr const char kIncludePattern[] = "^[ \t]*require[ \t]*[\"']([^\"']+)[\"']";

constexpr LanguageDescriptor kPerlDescriptor = {"Perl", 0, "#", nullptr, nullptr, 0, kIncludePattern,
                                                nullptr, nullptr, "Perl5", 1, nullptr, &kPerlIndentProvider, {0, 0, 0}};

// The position of a pair here fixes its states: 216-225 for parentheses, 226-235 for braces,
// 236-245 for square brackets and 246-255 for angle brackets. Both strings must keep the same
// order.
constexpr char kBracketOpen[] = "({[<";
constexpr char kBracketClose[] = ")}]>";
constexpr int kBracketRange = 10;  // nesting depths 1-10 per bracket pair

bool IsHereDocState(int state) { return state >= kPerlFirstHereDoc && state <= kPerlLastHereDoc; }

// Gives the class a token has before a finer rule changes it. The regular expression test must
// come before the last string test, whose open upper range would take those states too.
int DefaultClass(int state) {
    if (state == 2 || state == kPerlData || state == kPerlPod) return FgComment;
    if (state > kPerlLastQuoteBody) return FgRegularExpression;
    if ((state >= kPerlSingleQuoted && state <= kPerlFormatBody) || state >= kPerlFirstHereDoc) return FgString;
    return FgText;
}

const char* SkipBlanks(const char* p, const char* end) {
    while (p < end && IsPerlBlank(*p)) ++p;
    return p;
}

// Past a backslash and the character it escapes, or past one character.
const char* StepEscaped(const char* p, const char* end) {
    // A backslash that ends the line escapes nothing here and is passed as one character, so the
    // step never goes beyond end.
    if (*p == '\\' && p + 1 < end) return sjis::NextChar(p + 1, end);
    return sjis::NextChar(p, end);
}

// The byte after the word must not continue a name, so "=cut" and "=cut here" match but "=cute"
// does not.
bool StartsWithCut(const char* p, const char* end) {
    if (end - p < 4 || std::memcmp(p, "=cut", 4) != 0) return false;
    return end - p == 4 || !IsPerlNamePart(p[4]);
}

bool IsPrintable(char c) { return static_cast<unsigned char>(c) > 0x20 && static_cast<unsigned char>(c) < 0x7F; }

}  // namespace

const LanguageDescriptor kPerlDescriptors[3] = {kPerlDescriptor, kPerlDescriptor, kPerlDescriptor};

TxPerlScanner::TxPerlScanner() {
    caseSensitive = 1;
    foldUpper = 0;
    lineIndependent = 0;
    blockNavigation = 1;
    descriptor = kPerlDescriptors;
    // -1 marks a delimiter without an index yet. The four opening brackets get fixed indexes 80,
    // 90, 100 and 110 at once, so DelimiterState never spends a free index on them.
    std::fill(std::begin(delimiterIndex), std::end(delimiterIndex), -1);
    for (int i = 0; i < 4; ++i)
        delimiterIndex[static_cast<unsigned char>(kBracketOpen[i])] = kPerlFirstBracketBody - kPerlFirstQuoteBody + i * kBracketRange;
    LoadKeywords();
}

void TxPerlScanner::LoadKeywords() {
    for (std::size_t i = 0; i < kPerlKeywordCount; ++i) InsertKeyword(kPerlKeywords[i].name, kPerlKeywords[i].value);
}

// The base class resets first and the Perl words are then inserted again. The method is noexcept,
// so running out of memory has to be caught here.
void TxPerlScanner::ResetKeywords() noexcept {
    PluginScanner::ResetKeywords();
    try {
        LoadKeywords();
    } catch (const std::bad_alloc&) {
        // The scanner goes on with the keywords it could load.
    }
}

// The sigils $, %, & and @ count as part of a word, so a variable keeps its sigil; '*' does not
// count.
bool TxPerlScanner::IsWordChar(int character) noexcept {
    if (character < 0x21 || character > 0x7E) return false;
    char c = static_cast<char>(character);
    return scanner_text::IsAsciiAlnum(static_cast<unsigned char>(c)) || c == '$' || c == '%' || c == '&' || c == '_' ||
           c == '@';
}

const char* TxPerlScanner::GetHelp(const char* word, int) noexcept { return FindPerlKeywordHelp(word); }

// Zero can stand for an unknown terminator because here-document states begin at
// kPerlFirstHereDoc.
int TxPerlScanner::HereDocState(const std::string& terminator) const {
    auto found = hereDocs.find(terminator);
    return found == hereDocs.end() ? 0 : found->second;
}

// A new terminator takes the next free number; once all 120 are given out, numbers are shared in
// turn, so a later here-document still works and a line equal to any terminator of its number ends it.
int TxPerlScanner::EnterHereDoc(const std::string& terminator) {
    auto found = hereDocs.find(terminator);
    if (found != hereDocs.end()) return found->second;
    // The table's size before the insertion gives the number: the first terminator gets 16, the
    // 120th gets 135 and the 121st gets 16 again.
    int state = kPerlFirstHereDoc + static_cast<int>(hereDocs.size() % kPerlHereDocNumbers);
    hereDocs.emplace(terminator, state);
    // ScanToken looks a body line up only if it is no longer than this, which spares long lines
    // the search.
    longestHereDoc = std::max(longestHereDoc, static_cast<int>(terminator.size()));
    return state;
}

// The body state of a quote-like delimiter, or -1 when every non-bracket index is taken.
int TxPerlScanner::DelimiterState(char delimiter) {
    // A reference, so that the index given below is stored in the table and the same delimiter has
    // the same state from then on.
    int& index = delimiterIndex[static_cast<unsigned char>(delimiter)];
    if (index < 0) {
        if (delimiterCount >= kPerlMaxDelimiters) return -1;
        index = delimiterCount;
        // The reverse table lets ScanQuoteBody get the closing character back from the state
        // number.
        delimiterChars[delimiterCount++] = delimiter;
    }
    return kPerlFirstQuoteBody + index;
}

int TxPerlScanner::ScanToken(ScanContext* context) noexcept {
    const char* start = context->cur;
    const char* end = context->end;
    context->tokenStart = start;
    context->textStart = start;
    context->closed = 0;
    int state = context->state;
    // State 0, a state this scanner never gives, or a delimiter it does not know is read as code.
    bool unknownBody = state >= kPerlFirstQuoteBody && state < kPerlFirstBracketBody &&
                       state - kPerlFirstQuoteBody >= delimiterCount;
    // The same test for qr bodies, which lie 120 higher. With two delimiters known, 136 and 137
    // are valid and 138 is not; likewise 256 and 257 are valid and 258 is not.
    bool unknownRegexBody = state > kPerlLastQuoteBody && state < kPerlFirstBracketBody + kPerlRegexShift &&
                            state - kPerlRegexShift - kPerlFirstQuoteBody >= delimiterCount;
    if (state == 0 || state > kPerlLastState || unknownBody || unknownRegexBody) {
        state = kPerlCode;
        context->state = kPerlCode;
    }
    context->tokenClass = DefaultClass(state);
    // tokenIndex is still zero as long as no token has been counted on the line.
    bool firstCall = context->tokenIndex == 0;

    // Body lines are taken whole, and only on the first call. The line that holds <<EOF or the
    // format keyword already carries the new state, but its tokenIndex is above zero, so its
    // remainder falls through to ScanCode.
    if ((IsHereDocState(state) || state == kPerlFormatBody) && firstCall) {
        std::string_view line(start, static_cast<std::size_t>(end - start));
        if (IsHereDocState(state)) {
            if (line.size() <= static_cast<std::size_t>(longestHereDoc)) {
                auto found = hereDocs.find(line);
                // The number must match as well: a line equal to the terminator of another
                // here-document with a different number is plain body text.
                if (found != hereDocs.end() && found->second == state) {
                    context->state = kPerlCode;
                    context->closed = 1;
                }
            }
        } else {
            context->textStart = SkipBlanks(start, end);
            // The whole line is compared, so a dot with blanks around it does not end the format.
            if (line == ".") {
                context->state = kPerlCode;
                context->closed = 1;
            }
        }
        // Counts even an empty line, so a further call on it is not taken for the first.
        context->tokenIndex = 1;
        context->cur = end;
        return static_cast<int>(end - start);
    }
    if (state == 2 || state == kPerlData || state == kPerlPod) {
        context->textStart = SkipBlanks(start, end);
        if (state == kPerlPod && firstCall && StartsWithCut(start, end)) {
            // Only the state changes; the =cut line itself keeps the comment class, and code
            // starts with the next line. The data state has no such exit and lasts to the end of
            // the text.
            context->state = kPerlCode;
            context->closed = 1;
        }
        if (start < end) ++context->tokenIndex;
        context->cur = end;
        return static_cast<int>(end - start);
    }
    if (state >= kPerlSingleQuoted && state <= kPerlBackQuoted) {
        const char* p = SkipBlanks(start, end);
        context->textStart = p;
        // The three states follow the order of this string, single quote first.
        const char quote = "'\"`"[state - kPerlSingleQuoted];
        while (p < end && *p != quote) {
            // In a single-quoted string a backslash escapes only another backslash or the quote;
            // before anything else it is an ordinary character and the next one is looked at on
            // its own.
            if (*p == '\\' && state == kPerlSingleQuoted && !(p + 1 < end && (p[1] == '\\' || p[1] == '\'')))
                ++p;
            else
                p = StepEscaped(p, end);
        }
        // Without a closing quote the state stays as it is, and the string goes on in the next
        // line.
        if (p < end) {
            ++p;
            context->state = kPerlCode;
            context->closed = 1;
            context->aux0 = 1;
        }
        if (p > start) ++context->tokenIndex;
        context->cur = p;
        return static_cast<int>(p - start);
    }
    if (state >= kPerlFirstQuoteBody) return ScanQuoteBody(context, start);
    return ScanCode(context, start);
}

int TxPerlScanner::ScanQuoteBody(ScanContext* context, const char* start) {
    const char* end = context->end;
    int state = context->state;
    bool regex = state > kPerlLastQuoteBody;
    // Both ranges are brought down to one, so the code below handles a qr body like any other; the
    // shift is added back when the state is stored.
    int body = regex ? state - kPerlRegexShift : state;
    const char* p = SkipBlanks(start, end);
    context->textStart = p;
    context->tokenClass = regex ? FgRegularExpression : FgString;
    if (body >= kPerlFirstBracketBody) {
        // The state holds pair and depth together. State 227 gives pair 1, the braces, with base
        // 226 and level 2; if the line ends at level 3, 228 is stored, or 348 for qr.
        int pair = (body - kPerlFirstBracketBody) / kBracketRange;
        int base = kPerlFirstBracketBody + pair * kBracketRange;
        int level = body - base + 1;
        bool closedHere = false;
        while (p < end) {
            char c = *p;
            if (c == kBracketOpen[pair]) {
                // The cap keeps the state within the ten values of its pair; one more level would
                // give the first state of the next pair.
                level = std::min(level + 1, kBracketRange);
            } else if (c == kBracketClose[pair]) {
                if (level == 1) {
                    ++p;
                    closedHere = true;
                    break;
                }
                --level;
            }
            // Stepping over an escaped character keeps a bracket behind a backslash out of the
            // count.
            p = StepEscaped(p, end);
        }
        if (closedHere) {
            context->state = kPerlCode;
            context->closed = 1;
        } else {
            context->state = static_cast<std::uint16_t>(base + level - 1 + (regex ? kPerlRegexShift : 0));
        }
    } else {
        char delimiter = delimiterChars[body - kPerlFirstQuoteBody];
        if (delimiter == '\n') {
            // The operator ended its line: the body closes at once and code goes on.
            context->state = kPerlCode;
            context->closed = 1;
            return ScanCode(context, start);
        }
        while (p < end && *p != delimiter) p = StepEscaped(p, end);
        if (p < end) {
            ++p;
            context->state = kPerlCode;
            context->closed = 1;
        }
    }
    context->aux0 = 1;
    if (p > start) ++context->tokenIndex;
    context->cur = p;
    return static_cast<int>(p - start);
}

// Takes the "<<" at p and its terminator, which is either a name directly behind it or a quoted
// text that may follow blanks. An unclosed quote takes the rest of the line. Returns the end of
// the token; the line's remaining code is scanned by later calls.
const char* TxPerlScanner::ScanHereDocStart(ScanContext* context, const char* p) {
    const char* end = context->end;
    const char* name = p + 2;
    const char* nameEnd = name;
    while (nameEnd < end && IsPerlNamePart(*nameEnd)) ++nameEnd;
    const char* tokenEnd = nameEnd;
    if (nameEnd == name) {
        const char* q = SkipBlanks(name, end);
        if (q < end && (PerlCharClass(*q) & kPerlQuote)) {
            char quote = *q;
            name = q + 1;
            nameEnd = name;
            while (nameEnd < end && *nameEnd != quote) nameEnd = sjis::NextChar(nameEnd, end);
            tokenEnd = nameEnd < end ? nameEnd + 1 : end;
        }
    }
    try {
        // The terminator is entered without its quotes, as ScanToken compares it with the bare
        // text of each line.
        context->state = static_cast<std::uint16_t>(EnterHereDoc(std::string(name, nameEnd)));
    } catch (const std::bad_alloc&) {
        // Without memory for the terminator the body is read as code.
    }
    context->tokenClass = FgString;
    context->aux0 = 1;
    return tokenEnd;
}

// Reads a variable from its '$'. aux0 is set at the start because a variable is an operand, so a
// '/' behind it divides.
const char* TxPerlScanner::ScanVariable(ScanContext* context, const char* p) {
    const char* end = context->end;
    const char* q = p + 1;
    context->aux0 = 1;
    if (q < end && *q == '{') {
        // "${" is a token of its own. What follows is an expression, so aux0 goes back to zero and
        // the brace counts in depth until the operator rule meets its '}'.
        ++context->depth;
        context->aux0 = 0;
        return q + 1;
    }
    if (end - q >= 2 && q[0] == ':' && q[1] == ':') {
        context->tokenClass = FgIdentifier;
        // Only the '$' is taken here; the "::" and the name behind it become tokens of later
        // calls.
        return q;
    }
    if (q < end && IsPerlNameStart(*q)) {
        while (q < end && (IsPerlNamePart(*q) || (*q == '\'' && q + 1 < end && IsPerlNameStart(q[1])))) ++q;
    } else if (q < end && IsPrintable(*q)) {
        // A punctuation or digit variable: $1 and $12 take all their digits, and $#list or $^W
        // take the name behind the mark.
        char mark = *q++;
        if (mark == '#' && q < end && *q == '{') {
            ++context->depth;
            ++q;
        } else if (scanner_text::IsAsciiDigit(static_cast<unsigned char>(mark))) {
            while (q < end && scanner_text::IsAsciiDigit(static_cast<unsigned char>(*q))) ++q;
        } else if (q < end && scanner_text::IsAsciiLetter(static_cast<unsigned char>(*q))) {
            while (q < end && (IsPerlNamePart(*q) || (*q == '\'' && q + 1 < end && IsPerlNameStart(q[1])))) ++q;
        }
    }
    // The sigil is part of the looked-up text, so special variables are found in the keyword table
    // under their full spelling.
    int value = FindKeyword(p, static_cast<std::size_t>(q - p));
    context->tokenClass = value >= 0 ? (value & kPerlClassMask) : FgIdentifier;
    return q;
}

// Takes the operator and its opening delimiter only. For qw(a b) the token is "qw(" with state
// 216, and the next call reads "a b)" in ScanQuoteBody, even on the same line.
const char* TxPerlScanner::ScanQuoteOperator(ScanContext* context, const char* word, const char* wordEnd, bool regex) {
    const char* end = context->end;
    const char* q = SkipBlanks(wordEnd, end);
    if (q < end && sjis::IsLeadByte(static_cast<unsigned char>(*q))) {
        context->tokenClass = FgText;
        return wordEnd;
    }
    // Before a closing bracket the word is a hash key or an argument, as in $h{q} or f(qw).
    if (q < end && (PerlCharClass(*q) & kPerlClosingBracket || *q == '>')) {
        context->tokenClass = FgIdentifier;
        context->aux0 = 1;
        return wordEnd;
    }
    // A line end stands in as '\n', which ScanQuoteBody closes at once on the next line. With no
    // index free the state stays code, and only the operator gets its colour.
    int body = DelimiterState(q < end ? *q : '\n');
    if (body >= 0) context->state = static_cast<std::uint16_t>(body + (regex ? kPerlRegexShift : 0));
    context->tokenClass = regex ? FgRegularExpression : FgString;
    context->aux0 = 1;
    return q < end ? q + 1 : end;
}

const char* TxPerlScanner::ScanIdentifier(ScanContext* context, const char* p) {
    const char* end = context->end;
    // A block keyword leaves aux1 at -1 and ScanCode adds one per token, so zero means that the
    // keyword was the token just before.
    bool afterBlockKeyword = context->aux1 == 0;
    const char* q = p;
    if (*q == '@') ++q;
    while (q < end && IsPerlNamePart(*q)) ++q;
    // A ''' joins package names, except after a quote operator or a keyword (q'...', print'...').
    while (q + 1 < end && *q == '\'' && IsPerlNameStart(q[1])) {
        std::size_t length = static_cast<std::size_t>(q - p);
        if (IsPerlQuoteOperator(p, length)) break;
        if (!afterBlockKeyword) {
            int value = FindKeyword(p, length);
            int tokenClass = value & kPerlClassMask;
            if (value >= 0 && (tokenClass == FgKeyword || tokenClass == FgBuiltinFunction)) break;
        }
        ++q;
        while (q < end && IsPerlNamePart(*q)) ++q;
    }
    const char* after = SkipBlanks(q, end);
    // A word before "=>" is a string even if it is a keyword or a quote operator, so this test has
    // to come before the lookup.
    if (end - after >= 2 && after[0] == '=' && after[1] == '>') {
        context->tokenClass = FgString;
        context->aux0 = 1;
        return q;
    }
    int value = afterBlockKeyword ? -1 : FindKeyword(p, static_cast<std::size_t>(q - p));
    if (value < 0) {
        context->tokenClass = FgIdentifier;
        context->aux0 = 1;
        return q;
    }
    int tokenClass = value & kPerlClassMask;
    if (value & kPerlBlockKeyword) {
        // ScanCode raises this to 0 at the next token. The first byte tells sub from do when a
        // prototype may follow.
        context->aux1 = -1;
        context->aux2 = static_cast<unsigned char>(*p);
    }
    // The change takes effect within the line: the next call already returns the rest of it as
    // data.
    if (value & kPerlEndOfScript) context->state = kPerlData;
    // The word opens a format only as the first token of its line.
    if ((value & kPerlFormat) && context->tokenIndex == 1) context->state = kPerlFormatBody;
    if ((value & kPerlOperatorUnlessAssign) && q < end && *q == '=') {
        context->tokenClass = FgText;
        context->aux0 = 0;
        return q;
    }
    // After a keyword or a word flagged for an operand, '/' opens a pattern, as in split /,/;
    // after other words it divides.
    context->aux0 = (tokenClass == FgKeyword || (value & kPerlOperandFollows)) ? 0 : 1;
    if (tokenClass == FgRegularExpression) {
        // The scan starts at the word, not behind it, because ScanPerlPattern reads the operator
        // letters itself. Getting p back means that no delimiter follows, and the word is a plain
        // name.
        const char* patternEnd = ScanPerlPattern(p, end);
        if (patternEnd == p) {
            context->tokenClass = FgIdentifier;
            return q;
        }
        context->tokenClass = FgRegularExpression;
        return patternEnd;
    }
    // Words of the string class are the quote operators; the two-letter one ending in 'r' gets the
    // regular expression states.
    if (tokenClass == FgString) return ScanQuoteOperator(context, p, q, q - p == 2 && p[1] == 'r');
    context->tokenClass = tokenClass;
    return q;
}

int TxPerlScanner::ScanCode(ScanContext* context, const char* start) {
    const char* end = context->end;
    const char* p = SkipBlanks(start, end);
    context->textStart = p;
    context->tokenClass = FgText;
    // Blanks alone count as no token, so tokenIndex and aux1 stay as they were.
    if (p == end) {
        context->cur = end;
        return static_cast<int>(end - start);
    }
    ++context->tokenIndex;
    ++context->aux1;
    const char c = *p;
    const char next = p + 1 < end ? p[1] : '\0';
    const char* q = nullptr;  // the token's end once a rule took it

    // The control bytes 0x04 and 0x1A end the script as __END__ does, so they also set the data
    // state, while '#' covers just its own line.
    if (c == '#' || c == 0x04 || c == 0x1A) {
        if (c != '#') context->state = kPerlData;
        context->tokenClass = FgComment;
        q = end;
    } else if (c == '"' || c == '`' || c == '\'') {
        q = p + 1;
        while (q < end && *q != c) {
            if (c == '\'' && *q == '\\' && !(q + 1 < end && (q[1] == '\\' || q[1] == '\'')))
                ++q;
            else
                q = StepEscaped(q, end);
        }
        if (q < end)
            ++q;
        else
            context->state = static_cast<std::uint16_t>(c == '\'' ? kPerlSingleQuoted : (c == '"' ? kPerlDoubleQuoted : kPerlBackQuoted));
        context->tokenClass = c == '\'' ? FgCharacter : FgString;
        context->aux0 = 1;
    } else if (c == '$') {
        q = ScanVariable(context, p);
    } else if ((c == '%' || c == '*' || c == '&') && !(c == '&' && next == '&')) {
        const char* r = p + 1;
        if (end - r >= 2 && r[0] == ':' && r[1] == ':') {
            context->tokenClass = FgIdentifier;
            context->aux0 = 1;
            q = r;
        } else {
            if (r < end && *r == '\'') ++r;
            if (r < end && IsPerlNameStart(*r)) {
                while (r < end && (IsPerlNamePart(*r) || *r == '\'')) ++r;
                context->tokenClass = FgIdentifier;
                context->aux0 = 1;
                q = r;
            } else if (c == '*' && !context->aux0 && IsPrintable(next) &&
                       !scanner_text::IsAsciiAlnum(static_cast<unsigned char>(next))) {
                if (next == '{') ++context->depth;
                context->aux0 = 0;
                q = p + 2;
            }
        }
    } else if (scanner_text::IsAsciiDigit(static_cast<unsigned char>(c)) ||
               (c == '.' && scanner_text::IsAsciiDigit(static_cast<unsigned char>(next)))) {
        q = p;
        if (c == '0' && (next == 'x' || next == 'X')) {
            q += 2;
            while (q < end && (PerlCharClass(*q) & (kPerlDigit | kPerlHexLetter | kPerlUnderscore))) ++q;
        } else {
            auto digits = [&] {
                while (q < end && (scanner_text::IsAsciiDigit(static_cast<unsigned char>(*q)) || *q == '_')) ++q;
            };
            digits();
            // A digit must follow the dot, so 1..5 yields 1 and leaves ".." to the operator rule.
            // For .5 the first digits() call takes nothing and the fraction is read here.
            if (q + 1 < end && *q == '.' && scanner_text::IsAsciiDigit(static_cast<unsigned char>(q[1]))) {
                ++q;
                digits();
            }
            if (q < end && (*q == 'e' || *q == 'E')) {
                const char* e = q + 1;
                if (e < end && (*e == '+' || *e == '-')) ++e;
                // The exponent is taken only if it has a digit: 1e-3 is one number, but in 1e the
                // letter is left for the next token.
                if (e < end && scanner_text::IsAsciiDigit(static_cast<unsigned char>(*e))) {
                    q = e;
                    digits();
                }
            }
        }
        context->tokenClass = FgNumber;
        context->aux0 = 1;
    } else if ((c == '/' || c == '?') && !context->aux0) {
        const char* patternEnd = ScanPerlPattern(p, end);
        // A length of zero is an unclosed '?', and a length of one is a lone '/' at the line's
        // end; both become operators.
        if (patternEnd - p > 1) {
            context->tokenClass = FgRegularExpression;
            context->aux0 = 1;
            q = patternEnd;
        }
    } else if (c == '<' && next == '<' && (!context->aux0 || NextIsQuoteChar(p + 2, end))) {
        q = ScanHereDocStart(context, p);
    } else if (c == '=' && context->tokenIndex == 1 && p == start && IsPerlNameStart(next)) {
        const char* word = p + 1;
        const char* wordEnd = word;
        while (wordEnd < end && IsPerlNamePart(*wordEnd)) ++wordEnd;
        // Outside POD a =cut line is a comment by itself and opens nothing.
        if (std::string_view(word, static_cast<std::size_t>(wordEnd - word)) != "cut") context->state = kPerlPod;
        context->tokenClass = FgComment;
        // Takes a prototype such as ($$;@) whole; otherwise "$)" would be read as a variable and
        // hide the closing parenthesis. aux1 is 0 for "sub (" and 1 for "sub name(". If other
        // characters occur, the parenthesis is left to the operator rule.
        q = end;
    } else if (c == '(' && context->aux2 == 's' && context->tokenIndex >= 2 && (context->aux1 == 0 || context->aux1 == 1)) {
        const char* r = p + 1;
        while (r < end && ((*r != '\0' && std::strchr("$%&*;\\@", *r)) || IsPerlBlank(*r))) ++r;
        if (r < end && *r == ')') {
            context->aux0 = 0;
            q = r + 1;
        }
    } else if (c == '-' && scanner_text::IsAsciiLetter(static_cast<unsigned char>(next)) &&
               !(p + 2 < end && IsPerlNamePart(p[2]))) {
        int value = FindKeyword(p, 2);
        if (value >= 0) {
            context->tokenClass = value & kPerlClassMask;
            context->aux0 = 0;
            q = p + 2;
        }
    } else if ((c == '+' || c == '-') && next == c) {
        // Treated as the end of an operand, so that in $i++ / 2 the '/' divides.
        context->aux0 = 1;
        q = p + 2;
    } else if (c == '@') {
        if (end - p >= 3 && p[1] == ':' && p[2] == ':') {
            context->tokenClass = FgIdentifier;
            context->aux0 = 1;
            q = p + 1;
        } else {
            q = ScanIdentifier(context, p);
        }
    } else if (IsPerlNameStart(c)) {
        q = ScanIdentifier(context, p);
    }

    if (!q) {
        // An operator: the byte and what follows up to the next word or token-starting byte;
        // "&&", the range ".." and the defined-or "//" stay whole, so that ".." before a digit is
        // no fraction and the second '/' of "//" no pattern.
        q = ((c == '&' || c == '.' || c == '/') && next == c) ? p + 2 : sjis::NextChar(p, end);
        while (q < end && !(PerlCharClass(*q) & kPerlOwnToken) && !IsPerlNamePart(*q)) q = sjis::NextChar(q, end);
        char lastPrintable = 0;
        // Stepping by whole characters keeps the second byte of a Shift-JIS character from
        // counting as a brace. depth stops at zero when there are more closing braces than opening
        // ones.
        for (const char* r = p; r < q; r = sjis::NextChar(r, end)) {
            if (*r == '{') ++context->depth;
            if (*r == '}' && context->depth > 0) --context->depth;
            if (!IsPerlBlank(*r)) lastPrintable = *r;
        }
        context->tokenClass = FgText;
        // The last visible byte of the run decides: after ") " a '/' divides, after "= " it opens
        // a pattern.
        context->aux0 = (PerlCharClass(lastPrintable) & kPerlClosingBracket) ? 1 : 0;
    }
    context->cur = q;
    // The length includes the leading blanks; textStart marks where the visible text begins.
    return static_cast<int>(q - start);
}
