// Seeding and storing the scanner state at line ends.
#include "view/LineStates.h"

#include "document/EditorDoc.h"
#include "document/LineScanState.h"
#include "language/TextScanner.h"

// Finds the scanner state a line starts in and records the states lines end in, noting which lines
// changed.
int SeedLineState(TxEditorDoc& doc, TextScanner& scanner, int index, int* scannedLines) {
    if (scannedLines) *scannedLines = 0;
    TxTextLine* line = doc.GetLine(index);
    return line ? FillLineEndStates(scanner, line, kMaxSeedLines, scannedLines) : kFirstLineState;
}

// A scanner with lineIndependent set is kept as null, which makes StartState return the first-line
// state and StoreEndState do nothing.
TxLineStates::TxLineStates(TxEditorDoc& doc, TextScanner* scanner)
    : doc_(doc), scanner_(scanner && !scanner->lineIndependent ? scanner : nullptr) {}

int TxLineStates::StartState(int index) {
    if (!scanner_ || index <= 0) return kFirstLineState;
    // A line starts in the state the line before it ends in.
    return SeedLineState(doc_, *scanner_, index - 1);
}

void TxLineStates::StoreEndState(TxTextLine* line, int index, int state) {
    if (!scanner_ || line->ScanState() == (state & kMaxScanState)) return;
    line->SetScanState(state);
    if (firstChanged_ < 0) firstChanged_ = index;
    // The two marks enclose all changes only when lines are stored in ascending order.
    lastChanged_ = index;
}
