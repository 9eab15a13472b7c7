// Positions in the document: file positions (line, byte offset) and display positions (row, column).
#pragma once

struct TxFilePos {
    int line = 0;
    int offset = 0;
};

struct TxDisplayPos {
    int row = 0;
    int column = 0;
};

inline bool operator==(const TxFilePos& a, const TxFilePos& b) { return a.line == b.line && a.offset == b.offset; }
inline bool operator!=(const TxFilePos& a, const TxFilePos& b) { return !(a == b); }
inline bool operator<(const TxFilePos& a, const TxFilePos& b) {
    return a.line < b.line || (a.line == b.line && a.offset < b.offset);
}
inline bool operator==(const TxDisplayPos& a, const TxDisplayPos& b) { return a.row == b.row && a.column == b.column; }
inline bool operator!=(const TxDisplayPos& a, const TxDisplayPos& b) { return !(a == b); }

// Swaps the two positions when a comes after b.
inline void OrderPositions(TxFilePos* a, TxFilePos* b) {
    if (*b < *a) {
        TxFilePos t = *a;
        *a = *b;
        *b = t;
    }
}
