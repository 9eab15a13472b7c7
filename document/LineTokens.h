// The tokens of one line as the bound scanner sees them, starting from the line's stored start
// state. Lines before it that have no stored state yet are scanned and stored on the way, so a
// construct opened far above (a long block comment) is seen.
#pragma once

#include <vector>

class TextScanner;
class TxLineList;

struct TxLineToken {
    int start;       // byte offsets in the line
    int end;
    int tokenClass;
    int state;       // the state the token was scanned in
};

// The state line index starts in: 1 for the first line or a scanner without line state; else the
// stored end state of the line before, filled in as GetLineScanState does.
int GetLineStartState(TxLineList& lines, TextScanner& scanner, int index);

// The line's tokens in order; empty for a missing line.
std::vector<TxLineToken> ScanLineTokens(TxLineList& lines, TextScanner& scanner, int index);

// The token holding offset, or null.
const TxLineToken* TokenAt(const std::vector<TxLineToken>& tokens, int offset);
