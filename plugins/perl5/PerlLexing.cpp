// Perl character classes and pattern operators.
#include "plugins/perl5/PerlLexing.h"

#include "base/Sjis.h"

#include <cstring>

namespace {

// Classifies single bytes through a table built at compile time and finds where a pattern operator
// ends within one line. ScanPerlPattern chooses the opening delimiter, the number of parts and the
// option letters from the first bytes; ScanPart then walks each part, and TakeOptions takes the
// letters behind the last one. Nothing is kept between calls, so a pattern left open is settled at
// the line's end.
struct PerlCharTable {
    unsigned char bits[256] = {};
    constexpr PerlCharTable() {
        for (int c = 0x09; c <= 0x0D; ++c) bits[c] |= kPerlBlank;
        Set(" ", kPerlBlank);
        for (int c = '0'; c <= '9'; ++c) bits[c] |= kPerlDigit;
        for (int c = 'A'; c <= 'Z'; ++c) bits[c] |= kPerlLetter;
        for (int c = 'a'; c <= 'z'; ++c) bits[c] |= kPerlLetter;
        for (int c = 'A'; c <= 'F'; ++c) bits[c] |= kPerlHexLetter;
        for (int c = 'a'; c <= 'f'; ++c) bits[c] |= kPerlHexLetter;
        Set("_", kPerlUnderscore);
        Set(")]}", kPerlClosingBracket);
        Set("\"'`", kPerlQuote);
        // These bytes stop the operator run at the end of TxPerlScanner::ScanCode. '=' and '(' are
        // absent, so a run may swallow them.
        Set("\x04\x1A\"'`#$%&*+-./<?@", kPerlOwnToken);
    }
    constexpr void Set(const char* chars, unsigned char bit) {
        for (int i = 0; chars[i]; ++i) bits[static_cast<unsigned char>(chars[i])] |= bit;
    }
};

constexpr PerlCharTable kTable;

// A byte that is no bracket closes itself, which ScanPart takes as a part that cannot nest.
char ClosingOf(char open) {
    switch (open) {
        case '(': return ')';
        case '[': return ']';
        case '{': return '}';
        case '<': return '>';
        default: return open;
    }
}

bool IsOpeningBracket(char c) { return c == '(' || c == '[' || c == '{' || c == '<'; }

// Control bytes, blanks, DEL and bytes 80-FF cannot delimit a pattern; nor can a closing bracket,
// so that $opt{s} and f(y) stay words.
bool CanDelimit(char c) {
    unsigned char b = static_cast<unsigned char>(c);
    return b > 0x20 && b < 0x7F && b != ')' && b != ']' && b != '}' && b != '>';
}

// Scans one delimited part whose opening delimiter is at open; returns the byte after the close,
// or null when the line ends first.
const char* ScanPart(const char* open, const char* end) {
    char opening = *open;
    char closing = ClosingOf(opening);
    bool nests = closing != opening;
    // The opening delimiter counts as level 1, so {a{b}c} goes 1, 2, 1, 0 and ends at the last
    // brace.
    int level = 1;
    for (const char* p = open + 1; p < end;) {
        char c = *p;
        if (c == '\\') {
            p = (p + 1 < end) ? sjis::NextChar(p + 1, end) : end;
            continue;
        }
        // The second byte of a Shift-JIS character can equal a backslash or a bracket, so the
        // character is stepped over whole.
        if (sjis::IsLeadByte(static_cast<unsigned char>(c))) {
            p = sjis::NextChar(p, end);
            continue;
        }
        if (c == closing) {
            if (--level == 0) return p + 1;
        } else if (nests && c == opening) {
            ++level;
        }
        ++p;
    }
    return nullptr;
}

// The test for '\0' is needed because strchr also finds the terminator of the option list.
const char* TakeOptions(const char* p, const char* end, const char* options) {
    while (p < end && *p != '\0' && std::strchr(options, *p)) ++p;
    return p;
}

}  // namespace

unsigned char PerlCharClass(char c) { return kTable.bits[static_cast<unsigned char>(c)]; }

bool IsPerlQuoteOperator(const char* word, std::size_t length) {
    if (length == 1) return word[0] == 'q';
    if (length != 2 || word[0] != 'q') return false;
    return word[1] == 'q' || word[1] == 'w' || word[1] == 'x';
}

bool NextIsQuoteChar(const char* from, const char* end) {
    while (from < end && IsPerlBlank(*from)) ++from;
    return from < end && (PerlCharClass(*from) & kPerlQuote) != 0;
}

const char* ScanPerlPattern(const char* start, const char* end) {
    if (start >= end) return start;
    const char* open = nullptr;
    const char* options = "";
    bool twoParts = false;
    bool questionMark = false;
    std::size_t length = static_cast<std::size_t>(end - start);
    if (*start == '/') {
        open = start;
        options = "gimosx";
    } else if (*start == '?') {
        open = start;
        questionMark = true;
    } else if (length >= 3 && start[0] == 't' && start[1] == 'r') {
        // Three bytes are the minimum, so that a delimiter exists behind the two letters.
        open = start + 2;
        twoParts = true;
        options = "cds";
    } else if (length >= 3 && (*start == 'm' || *start == 's' || *start == 'y')) {
        open = start + 1;
        twoParts = *start != 'm';
        options = *start == 'm' ? "gimosx" : (*start == 's' ? "egimosx" : "cds");
    } else {
        return start;
    }
    if (!CanDelimit(*open)) return start;
    const char* after = ScanPart(open, end);
    // An open '?' is more likely the conditional operator, so it counts as no pattern; the others
    // run to the line's end.
    if (!after) return questionMark ? start : end;
    // In s/a/b/ the first scan returns offset 4 and the second starts at 3, on the shared
    // delimiter, and returns 6. In s{a}{b} the second part has its own opening brace at offset 4
    // and ends at 7.
    if (twoParts) {
        if (IsOpeningBracket(*open)) {
            if (after < end && IsOpeningBracket(*after)) {
                after = ScanPart(after, end);
                if (!after) return end;
            }
        } else {
            // The middle delimiter opens the second part.
            after = ScanPart(after - 1, end);
            if (!after) return end;
        }
    }
    return TakeOptions(after, end, options);
}
