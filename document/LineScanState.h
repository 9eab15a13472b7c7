// The scanner's lexical state at a byte offset of a line, from the states stored at line ends,
// and the one bounded walk that fills in missing stored states.
#pragma once

class TextScanner;
struct TxTextLine;

// Lines the walk back to a stored state looks at, the line before the wanted one included; a walk
// that finds none starts from state 1 at the farthest line it looked at.
constexpr int kScanStateWalkLimit = 10000;

// The stored end state of line, filled in when missing: walks back over lines without one (at
// most walkLimit lines, line included), scans forward from the nearest stored state (or from
// state 1 at the first line or the limit) and stores every end state on the way. scannedLines,
// when given, counts the lines scanned.
int FillLineEndStates(TextScanner& scanner, TxTextLine* line, int walkLimit, int* scannedLines = nullptr);

// 1 without a scanner, for a line-independent one or without a line. Otherwise the state after the
// last token that ends at or before offset (the line's start state for offset 0). The start state
// is the previous line's stored end state; when it has none the answer is 1 unless fillCache, which
// fills it with FillLineEndStates (kScanStateWalkLimit). tokenClass, when given, gets the class of
// the last token scanned (the one holding offset when there is one).
int GetLineScanState(TextScanner* scanner, TxTextLine* line, int offset, bool fillCache, unsigned* tokenClass);
