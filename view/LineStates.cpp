// Seeding and storing the scanner state at line ends.
#include "view/LineStates.h"

#include "document/EditorDoc.h"
#include "language/TextScanner.h"
#include "view/LineColoring.h"

int SeedLineState(TxEditorDoc& doc, TextScanner& scanner, int index, int* scannedLines) {
    if (scannedLines) *scannedLines = 0;
    TxTextLine* line = doc.GetLine(index);
    if (!line) return kFirstLineState;
    int looked = 1;
    while (line->ScanState() == 0 && line->prev && looked < kMaxSeedLines) {
        line = line->prev;
        ++looked;
    }
    int state = kFirstLineState;
    if (line->ScanState() != 0 && looked > 1) {
        // The nearest stored state: scanning starts with the line after it.
        state = line->ScanState();
        line = line->next;
        --looked;
    } else if (line->ScanState() != 0) {
        return line->ScanState();
    }
    for (int i = 0; i < looked; ++i, line = line->next) {
        state = ScanLineEndState(scanner, line->Text(), line->length, state);
        line->SetScanState(state);
    }
    if (scannedLines) *scannedLines = looked;
    return state;
}

TxLineStates::TxLineStates(TxEditorDoc& doc, TextScanner* scanner)
    : doc_(doc), scanner_(scanner && !scanner->lineIndependent ? scanner : nullptr) {}

int TxLineStates::StartState(int index) {
    if (!scanner_ || index <= 0) return kFirstLineState;
    TxTextLine* before = doc_.GetLine(index - 1);
    if (!before) return kFirstLineState;
    if (before->ScanState() != 0) return before->ScanState();
    return SeedLineState(doc_, *scanner_, index - 1);
}

void TxLineStates::StoreEndState(TxTextLine* line, int index, int state) {
    if (!scanner_ || line->ScanState() == (state & kMaxScanState)) return;
    line->SetScanState(state);
    if (firstChanged_ < 0) firstChanged_ = index;
    lastChanged_ = index;
}
