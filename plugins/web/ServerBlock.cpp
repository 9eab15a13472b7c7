// Server blocks and end tags shared by the sub-languages of a page.
#include "plugins/web/ServerBlock.h"

#include "plugins/web/HereDocPool.h"

#include <cstring>

namespace page {

namespace {

constexpr int kPhpBase = 640;

constexpr std::uint16_t kReturnStates[kServerCodeCount] = {
    0,                       // a script or style element ends at its end tag instead
    1,   2,   141, 153, 167,  // markup text, comment, tag, double- and single-quoted value
    256, 281,                // VBScript code and string
    384, 459, 434,           // JavaScript code, double- and single-quoted string
    512, 587, 562,           // Java code, string and character literal
    640, 715, 690, 740,      // PHP code, double-, single- and back-quoted string
    896, 897, 902, 903, 900, 901,  // CSS code, parentheses and strings
};

bool IsNameChar(unsigned char c) {
    return scanner_text::IsAsciiAlnum(c) || c == '.' || c == ':' || c == '_' || c == '-';
}

bool IsEndTag(const char* p, const char* end, const char* name) {
    if (!StartsWithNoCase(p, end, name)) return false;
    const char* after = p + std::strlen(name);
    return after == end || !IsNameChar(static_cast<unsigned char>(*after));
}

void StartBlock(ScanContext* context, const char* p, const char* tokenEnd, int tokenClass, int state) {
    context->textStart = p;
    context->cur = tokenEnd;
    context->tokenClass = tokenClass;
    context->state = static_cast<std::uint16_t>(state);
    context->tokenIndex = 0;
    context->aux0 = 0;
    context->aux1 = 0;
}

}  // namespace

int ReturnState(int code) { return (code > 0 && code < kServerCodeCount) ? kReturnStates[code] : kMarkupText; }

bool StartsWithNoCase(const char* p, const char* end, const char* word) {
    for (; *word; ++word, ++p) {
        if (p >= end) return false;
        unsigned char a = static_cast<unsigned char>(*p), b = static_cast<unsigned char>(*word);
        if (a >= 'A' && a <= 'Z') a = static_cast<unsigned char>(a + 0x20);
        if (b >= 'A' && b <= 'Z') b = static_cast<unsigned char>(b + 0x20);
        if (a != b) return false;
    }
    return true;
}

namespace {

// PHP blocks (range 5 outside ASP.NET) and Ruby blocks (range 4 of eRuby) keep here-documents
// on offsets that a block opened from Java or PHP code or strings would otherwise take.
bool FallsOnHereDoc(const TxHtmlScanner& scanner, int state) {
    int range = state / kRangeSize;
    bool hereDocs = (range == 5 && !scanner.aspNetMode) || (range == 4 && scanner.eRubyMode);
    return hereDocs && HereDocPool::IsHereDocOffset(state % kRangeSize);
}

}  // namespace

bool OpensServerBlock(const TxHtmlScanner& scanner, const char* p, const char* end, int code) {
    if (end - p < 2 || *p != '<') return false;
    if (p[1] == '%' && scanner.serverBase != 0) {
        if (end - p >= 3 && p[2] == '@' && !scanner.eRubyMode) return false;
        if (end - p >= 3 && p[2] == '%' && scanner.eRubyMode) return false;
        bool comment = ((scanner.serverBase == 512 && !scanner.eRubyMode) || scanner.aspNetMode) && end - p >= 4 &&
                       p[2] == '-' && p[3] == '-';
        return !FallsOnHereDoc(scanner, scanner.serverBase + (comment ? 100 : 0) + code);
    }
    return p[1] == '?' && scanner.phpMode && !FallsOnHereDoc(scanner, kPhpBase + code);
}

bool OpenServerBlock(TxHtmlScanner& scanner, ScanContext* context, const char* p, int code) {
    const char* end = context->end;
    if (!OpensServerBlock(scanner, p, end, code)) return false;
    if (context->tokenStart < p) {
        EndTokenAt(context, p);
        return true;
    }
    const char* q = p + 2;
    if (p[1] == '%') {
        int base = scanner.serverBase;
        if (base == 512 || scanner.aspNetMode) {
            // eRuby blocks keep 612 + code for back-quoted strings: "<%--" is a block there.
            if (!scanner.eRubyMode && end - p >= 4 && p[2] == '-' && p[3] == '-') {
                StartBlock(context, p, p + 4, FgComment, base + 100 + code);
                return true;
            }
            char marker = scanner.aspNetMode ? '#' : '!';
            if (q < end && (*q == '=' || *q == marker)) ++q;
        } else if (q < end && (*q == '=' || (base == 768 && *q == '!'))) {
            ++q;
        }
        StartBlock(context, p, q, FgHTMLDelimiter, base + code);
        return true;
    }
    if (IsEndTag(p + 2, end, "php")) {
        q = p + 5;
    } else if (q < end && *q == '=') {
        ++q;
    }
    StartBlock(context, p, q, FgHTMLDelimiter, kPhpBase + code);
    return true;
}

bool IsEndScriptTag(const char* p, const char* end) { return IsEndTag(p, end, "/script"); }
bool IsEndStyleTag(const char* p, const char* end) { return IsEndTag(p, end, "/style"); }

int ScanLineAsText(ScanContext* context, int state) {
    context->tokenStart = context->cur;
    context->textStart = context->cur;
    context->tokenClass = FgText;
    context->closed = 0;
    context->cur = context->end;
    context->state = static_cast<std::uint16_t>(state);
    return static_cast<int>(context->cur - context->tokenStart);
}

bool AtServerClose(const char* p, const char* end) { return end - p >= 2 && p[0] == '%' && p[1] == '>'; }

int CloseServerBlock(ScanContext* context, const char* p, int code) {
    context->textStart = p;
    context->tokenClass = FgHTMLDelimiter;
    context->closed = 1;
    context->state = static_cast<std::uint16_t>(ReturnState(code));
    return EndTokenAt(context, p + 2);
}

int CloseElementBlock(ScanContext* context, const char* p) {
    context->textStart = p;
    context->tokenClass = FgHTMLDelimiter;
    context->state = kEndTagState;
    return EndTokenAt(context, p + 2);
}

int EndTokenAt(ScanContext* context, const char* p) {
    context->cur = p;
    return static_cast<int>(p - context->tokenStart);
}

}  // namespace page
