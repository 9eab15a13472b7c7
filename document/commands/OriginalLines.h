// The lines of a range as they were before a walk from its start replaced parts of them in order:
// where a position of that text lies now, and a copy of one of its lines to search, so that a
// search reads the bytes the line had and never a replacement put before it.
#pragma once

#include "document/TextPosition.h"
#include "language/LineRegex.h"

#include <string>

class TxEditorDoc;

class TxOriginalLines {
public:
    // Where a position of the text as it was lies now; the position is at or after the end of
    // everything replaced so far.
    TxFilePos Now(const TxFilePos& original) const;
    // The part of the text up to the original position end now ends at nowEnd.
    void Replaced(const TxFilePos& end, const TxFilePos& nowEnd);
    // A copy of one line as it was, with its line break; the line starts at or after the end of
    // everything replaced so far. Valid until the next copy.
    TxLineText Copy(TxEditorDoc* doc, int line);

private:
    TxFilePos lastEnd{-1, 0};     // the original end of the last replaced part
    TxFilePos lastEndNow{-1, 0};  // where it lies now
    std::string bytes;
};
