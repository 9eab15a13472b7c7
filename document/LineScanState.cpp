// Lexical state look-ups for completion, the comment commands, token iteration and painting.
#include "document/LineScanState.h"

#include "document/TextLine.h"
#include "language/LineScan.h"

namespace {

int ScanEndState(TextScanner& scanner, TxTextLine* line, int state) {
    ScanContext context{};
    context.state = static_cast<std::uint16_t>(state);
    BeginLineScan(context, line->Text(), line->length);
    // Only the state left at the line end matters, so the tokens are dropped.
    while (ScanNextToken(scanner, context)) {
    }
    return context.state & kMaxScanState;
}

}  // namespace

int FillLineEndStates(TextScanner& scanner, TxTextLine* line, int walkLimit, int* scannedLines) {
    if (scannedLines) *scannedLines = 0;
    if (line->ScanState() != 0) return line->ScanState();
    TxTextLine* from = line;
    int looked = 1;
    while (from->ScanState() == 0 && from->prev && looked < walkLimit) {
        from = from->prev;
        ++looked;
    }
    int state = kFirstLineState;
    if (from->ScanState() != 0) {
        // The nearest stored state: scanning starts with the line after it.
        state = from->ScanState();
        from = from->next;
        --looked;
    }
    for (int i = 0; i < looked; ++i, from = from->next) {
        state = ScanEndState(scanner, from, state);
        // Each end state is the next line's start state, and storing it lets later walks stop
        // early. The last one stored is that of the line asked for.
        from->SetScanState(state);
    }
    if (scannedLines) *scannedLines = looked;
    return state;
}

int GetLineScanState(TextScanner* scanner, TxTextLine* line, int offset, bool fillCache, unsigned* tokenClass) {
    if (tokenClass) *tokenClass = 0;
    if (!scanner || scanner->lineIndependent || !line) return kFirstLineState;
    int state = kFirstLineState;
    if (TxTextLine* before = line->prev) {
        state = before->ScanState();
        if (state == 0) {
            // This early return leaves tokenClass at 0, as no token is scanned.
            if (!fillCache) return kFirstLineState;
            state = FillLineEndStates(*scanner, before, kScanStateWalkLimit);
        }
    }
    ScanContext context{};
    context.state = static_cast<std::uint16_t>(state);
    BeginLineScan(context, line->Text(), line->length);
    const char* text = line->Text();
    int answer = state;
    while (ScanNextToken(*scanner, context)) {
        if (tokenClass) *tokenClass = static_cast<unsigned>(context.tokenClass);
        // Breaks before answer takes the new state: with tokens ending at 3 and 8 and offset 5,
        // the answer is the state after the first, while tokenClass is that of the second.
        if (context.cur - text > offset) break;
        answer = context.state;
    }
    return answer & kMaxScanState;
}
