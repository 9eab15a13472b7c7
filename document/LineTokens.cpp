#include "document/LineTokens.h"

#include "document/LineList.h"
#include "language/LineScan.h"

namespace {

int ScanEndState(TextScanner& scanner, const TxTextLine& line, int state) {
    ScanContext context{};
    context.state = static_cast<std::uint16_t>(state);
    BeginLineScan(context, line.Text(), line.length);
    while (ScanNextToken(scanner, context)) {
    }
    return context.state & kMaxScanState;
}

}  // namespace

int GetLineStartState(TxLineList& lines, TextScanner& scanner, int index) {
    if (scanner.lineIndependent || index <= 0) return kFirstLineState;
    TxTextLine* line = lines.GetLine(index - 1);
    if (!line) return kFirstLineState;
    if (line->ScanState() != 0) return line->ScanState();
    // Back to the nearest stored end state, then forward, storing each end state.
    int looked = 1;
    while (line->ScanState() == 0 && line->prev && looked < kMaxStateLookBack) {
        line = line->prev;
        ++looked;
    }
    int state = kFirstLineState;
    if (line->ScanState() != 0) {
        state = line->ScanState();
        line = line->next;
        --looked;
    }
    for (int i = 0; i < looked; ++i, line = line->next) {
        state = ScanEndState(scanner, *line, state);
        line->SetScanState(state);
    }
    return state;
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
        const int state = context.state;
        if (!ScanNextToken(scanner, context)) break;
        tokens.push_back({static_cast<int>(context.tokenStart - text), static_cast<int>(context.cur - text),
                          context.tokenClass, state});
    }
    return tokens;
}

const TxLineToken* TokenAt(const std::vector<TxLineToken>& tokens, int offset) {
    for (const TxLineToken& token : tokens) {
        if (token.start <= offset && offset < token.end) return &token;
    }
    return nullptr;
}
