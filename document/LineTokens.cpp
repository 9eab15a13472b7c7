/*
 * Scans one line of the list into tokens with byte offsets, class and starting state, for look-up
 * by offset. The scan starts from the end state of the line before, which is computed and stored
 * when missing, so asking for tokens can change the states kept in earlier records.
 */
#include "document/LineTokens.h"

#include "document/LineList.h"
#include "document/LineScanState.h"
#include "language/LineScan.h"

int GetLineStartState(TxLineList& lines, TextScanner& scanner, int index) {
    if (scanner.lineIndependent || index <= 0) return kFirstLineState;
    TxTextLine* before = lines.GetLine(index - 1);
    return before ? FillLineEndStates(scanner, before, kScanStateWalkLimit) : kFirstLineState;
}

std::vector<TxLineToken> ScanLineTokens(TxLineList& lines, TextScanner& scanner, int index) {
    std::vector<TxLineToken> tokens;
    TxTextLine* line = lines.GetLine(index);
    if (!line) return tokens;
    ScanContext context{};
    context.state = static_cast<std::uint16_t>(GetLineStartState(lines, scanner, index));
    const char* text = line->Text();
    BeginLineScan(context, text, line->length);
    for (;;) {
        // Read before the scan moves it on, so each token records the state it started in.
        const int state = context.state;
        if (!ScanNextToken(scanner, context)) break;
        tokens.push_back({static_cast<int>(context.tokenStart - text), static_cast<int>(context.cur - text),
                          context.tokenClass, state});
    }
    return tokens;
}

// The end is exclusive, so an offset past the last token gives nullptr. The result points into
// tokens and lasts only while that vector is unchanged.
const TxLineToken* TokenAt(const std::vector<TxLineToken>& tokens, int offset) {
    for (const TxLineToken& token : tokens) {
        if (token.start <= offset && offset < token.end) return &token;
    }
    return nullptr;
}
