// Lexical state look-ups for completion and the comment commands.
#include "document/LineScanState.h"

#include "document/TextLine.h"
#include "language/LineScan.h"

namespace {

int ScanEndState(TextScanner& scanner, TxTextLine* line, int state) {
    ScanContext context{};
    context.state = static_cast<std::uint16_t>(state);
    BeginLineScan(context, line->Text(), line->length);
    while (ScanNextToken(scanner, context)) {
    }
    return context.state & kMaxScanState;
}

// The end state of before, walking back to a stored one and storing each state on the way.
int FillStatesUpTo(TextScanner& scanner, TxTextLine* before) {
    TxTextLine* from = before;
    int looked = 1;
    while (from->ScanState() == 0 && from->prev && looked < kScanStateWalkLimit) {
        from = from->prev;
        ++looked;
    }
    int state = kFirstLineState;
    if (from->ScanState() != 0) {
        if (from == before) return from->ScanState();
        state = from->ScanState();
        from = from->next;
    }
    for (TxTextLine* line = from;; line = line->next) {
        state = ScanEndState(scanner, line, state);
        line->SetScanState(state);
        if (line == before) break;
    }
    return state;
}

}  // namespace

int GetLineScanState(TextScanner* scanner, TxTextLine* line, int offset, bool fillCache, unsigned* tokenClass) {
    if (tokenClass) *tokenClass = 0;
    if (!scanner || scanner->lineIndependent || !line) return kFirstLineState;
    int state = kFirstLineState;
    if (TxTextLine* before = line->prev) {
        state = before->ScanState();
        if (state == 0) {
            if (!fillCache) return kFirstLineState;
            state = FillStatesUpTo(*scanner, before);
        }
    }
    ScanContext context{};
    context.state = static_cast<std::uint16_t>(state);
    BeginLineScan(context, line->Text(), line->length);
    const char* text = line->Text();
    int answer = state;
    while (ScanNextToken(*scanner, context)) {
        if (tokenClass) *tokenClass = static_cast<unsigned>(context.tokenClass);
        if (context.cur - text > offset) break;
        answer = context.state;
    }
    return answer & kMaxScanState;
}
