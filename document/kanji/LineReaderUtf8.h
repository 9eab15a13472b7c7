// Reads UTF-8 lines into Shift JIS; a byte-order mark at the start of the file is skipped.
#pragma once

#include "document/kanji/LineReader.h"

class TxUtf8LineReader : public TxLineReader {
public:
    explicit TxUtf8LineReader(TxBlockInput& input) : TxLineReader(input) {}

protected:
    LineEnd ReadText() override;

private:
    // Moves the plain text up to the line's end, within the block and the limit, into the line.
    void TakeTextUnits();

    bool atFileStart_ = true;
};
