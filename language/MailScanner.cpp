// The mail scanner: a quoted line is one colour; addresses and URLs stand out everywhere.
#include "language/MailScanner.h"

#include "language/BuiltinScannerDescriptors.h"

#include <cstring>

// Splits a mail line into coloured tokens, one ScanToken call each. The first call on a line
// compares its start with the configured quote mark and the fixed quoting characters, and keeps
// the result in the context's aux0, which later calls read for their default colour. The context
// must therefore be reset before each line and the line scanned from its start. Addresses, URLs
// and keywords replace that default for their own token only.
const char* g_mailQuoteMark = "> ";

namespace {

using namespace scanner_text;

constexpr int kInitialLongestKeyword = 8;

bool IsMailBlank(unsigned char c) { return c == '\0' || IsBlank(c); }
bool IsWordStart(unsigned char c) { return IsAsciiAlnum(c); }
bool IsWordPart(unsigned char c) {
    return IsAsciiAlnum(c) || c == '+' || c == '-' || c == '.' || c == '_' || c == '~';
}
bool IsUrlPart(unsigned char c) {
    return IsWordPart(c) || c == '%' || c == '&' || c == '/' || c == ':' || c == '=' || c == '?' || c == '|' ||
           c == '@';
}

// The remaining length is tested first so that the comparison cannot read past end; a zero length
// matches everywhere.
bool StartsWith(const char* p, const char* end, const char* prefix, std::size_t length) {
    return static_cast<std::size_t>(end - p) >= length && std::memcmp(p, prefix, length) == 0;
}

// A full-width space, or a quoting character of its own.
bool IsFullWidthSpace(const char* p, const char* end) { return StartsWith(p, end, "　", 2); }
// The length 2 counts Shift-JIS bytes, so the full-width literals must be compiled in that
// encoding.
bool StartsQuoted(const char* p, const char* end) {
    return StartsWith(p, end, ">", 1) || StartsWith(p, end, "|", 1) || StartsWith(p, end, "＞", 2) ||
           StartsWith(p, end, "｜", 2);
}

const char* const kUrlSchemes[] = {"ftp", "http", "https", "imap", "ldap", "file", "news", "nntp", "mailto", "prospero"};

}  // namespace

// Keeps the address of the option pointer, not the text, so that variable must outlive the
// scanner.
TxMailScanner::TxMailScanner(const char* const* quoteOption)
    : TextScanner(&kMailDescriptor), quoteOption_(quoteOption) {
    longestKeyword = kInitialLongestKeyword;
    wordBuffer = new char[16];
    wordBufferSize = 16;
    RefreshQuoteMark();
}

void TxMailScanner::ResetKeywords() noexcept {
    TextScanner::ResetKeywords();
    longestKeyword = kInitialLongestKeyword;
}

// The range test comes before the narrowing cast: 0x8140 would otherwise be cut to 0x40, '@', and
// pass.
bool TxMailScanner::IsWordChar(int character) noexcept {
    return character >= 33 && character <= 126 && IsUrlPart(static_cast<unsigned char>(character));
}

// Rereads the option, so a changed mark takes effect at the next line. A failed allocation leaves
// the mark empty, as no exception may leave this function.
void TxMailScanner::RefreshQuoteMark() noexcept {
    const char* option = quoteOption_ ? *quoteOption_ : nullptr;
    if (!option) option = "";
    if (quoteMark_ == option) return;
    try {
        quoteMark_ = option;
    } catch (const std::bad_alloc&) {
        quoteMark_.clear();
    }
}

// The comparison is exact, including case: "http" is found, "HTTP" is not.
bool TxMailScanner::IsUrlScheme(const char* word, std::size_t length) const {
    if (length >= static_cast<std::size_t>(wordBufferSize)) return false;
    std::string_view candidate(word, length);
    for (const char* scheme : kUrlSchemes)
        if (candidate == scheme) return true;
    return false;
}

int TxMailScanner::ScanToken(ScanContext* context) noexcept {
    const char* p = context->cur;
    const char* end = context->end;
    context->tokenStart = p;
    context->closed = 0;
    bool firstToken = context->tokenIndex++ == 0;
    while (p < end) {
        if (IsMailBlank(static_cast<unsigned char>(*p)))
            ++p;
        else if (IsFullWidthSpace(p, end))
            p += 2;
        else
            break;
    }
    context->textStart = p;
    if (firstToken) {
        RefreshQuoteMark();
        // An empty mark is skipped because it would match every line.
        if ((!quoteMark_.empty() && StartsWith(p, end, quoteMark_.data(), quoteMark_.size())) || StartsQuoted(p, end))
            context->aux0 = 1;
    }
    int tokenClass = context->aux0 ? FgComment : FgText;

    // A plain word also takes what follows up to the next word start: in "  abc, def" the first
    // token is 7 bytes long with its text at 2. Stepping by whole characters keeps a trail byte
    // that looks like a letter from starting a word.
    if (p < end && IsWordStart(static_cast<unsigned char>(*p))) {
        const char* word = p;
        while (p < end && IsWordPart(static_cast<unsigned char>(*p))) ++p;
        std::size_t length = static_cast<std::size_t>(p - word);
        int keyword = -1;
        if (p < end && *p == '@') {
            ++p;
            while (p < end && IsWordPart(static_cast<unsigned char>(*p))) ++p;
            tokenClass = FgHTMLURL;
        } else if (p < end && *p == ':' && IsUrlScheme(word, length)) {
            while (p < end && IsUrlPart(static_cast<unsigned char>(*p))) ++p;
            tokenClass = FgHTMLURL;
        } else if ((keyword = FindKeyword(word, length)) >= 0) {
            tokenClass = keyword;
        } else {
            while (p < end && !IsWordStart(static_cast<unsigned char>(*p))) p = sjis::NextChar(p, end);
        }
    } else {
        while (p < end && !IsWordStart(static_cast<unsigned char>(*p))) p = sjis::NextChar(p, end);
    }
    context->tokenClass = tokenClass;
    context->cur = p;
    // The length includes the leading blanks, and is 0 only when no text was left.
    return static_cast<int>(p - context->tokenStart);
}
