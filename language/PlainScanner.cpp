// The plain keyword scanner: words looked up in the user keyword lists, everything else text.
#include "language/PlainScanner.h"

#include "language/BuiltinScannerDescriptors.h"

namespace {

using namespace scanner_text;

bool IsWordStart(unsigned char c) { return IsAsciiLetter(c) || c == '_'; }
bool IsWordPart(unsigned char c) { return IsAsciiAlnum(c) || c == '_'; }

}  // namespace

TxPlainScanner::TxPlainScanner() noexcept : TextScanner(&kTextDescriptor) {}

bool TxPlainScanner::IsWordChar(int character) noexcept {
    // The range test comes before the cast, which would otherwise turn a code such as 0x141 into
    // 'A'.
    return character > ' ' && character <= '~' && IsWordPart(static_cast<unsigned char>(character));
}

int TxPlainScanner::ScanToken(ScanContext* context) noexcept {
    const char* p = context->cur;
    const char* end = context->end;
    context->tokenStart = p;
    context->closed = 0;
    context->tokenClass = FgText;
    // With no keywords loaded there is nothing to look up, so the rest of the text is one token,
    // leading blanks included.
    if (keywords.empty()) {
        context->textStart = p;
        context->cur = end;
        return static_cast<int>(end - context->tokenStart);
    }
    while (p < end && IsBlank(static_cast<unsigned char>(*p))) ++p;
    context->textStart = p;
    // In "9abc" the 9 cannot start a word, so it becomes a text token of its own and abc is looked
    // up on the next call. The other branch moves by whole characters, so a trail byte that looks
    // like a letter is not taken for a word start.
    if (p < end && IsWordStart(static_cast<unsigned char>(*p))) {
        const char* word = p;
        while (p < end && IsWordPart(static_cast<unsigned char>(*p))) ++p;
        int found = FindKeyword(word, static_cast<std::size_t>(p - word));
        if (found >= 0) context->tokenClass = found;
    } else {
        while (p < end && !IsWordStart(static_cast<unsigned char>(*p))) p = sjis::NextChar(p, end);
    }
    context->cur = p;
    return static_cast<int>(p - context->tokenStart);
}
