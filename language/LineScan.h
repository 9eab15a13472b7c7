// The one way a line is fed to a scanner, shared by the indenters, the document rescan and
// painting: per-line fields cleared at the start, tokens while text remains, one more call at the end.
#pragma once

#include "language/TextScanner.h"

#include <cstddef>

// Points the context at a line and clears what each line starts without.
inline void BeginLineScan(ScanContext& context, const char* text, std::size_t length) noexcept {
    context.cur = text;
    context.end = text + length;
    context.tokenStart = text;
    context.textStart = text;
    context.closed = 0;
    context.tokenIndex = 0;
    context.aux0 = 0;
    context.aux1 = 0;
}

// Scans the next token of the line begun with BeginLineScan. Returns false once the line is done,
// after the closing call at the line end that lets the scanner settle its state.
inline bool ScanNextToken(TextScanner& scanner, ScanContext& context) noexcept {
    if (context.cur >= context.end) {
        context.closed = 0;
        scanner.ScanToken(&context);
        return false;
    }
    const char* before = context.cur;
    context.closed = 0;
    int length = scanner.ScanToken(&context);
    if (length > 0 && context.cur > before && context.cur <= context.end) return true;
    // A scanner that makes no progress or overruns ends the line rather than looping.
    context.cur = context.end;
    context.closed = 0;
    scanner.ScanToken(&context);
    return false;
}
