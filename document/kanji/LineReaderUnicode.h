// Reads UCS-2 lines in either byte order into Shift JIS; a byte-order mark anywhere in the text
// sets the order from there on. The base of the UTF-7 reader, which supplies its own units.
#pragma once

#include "document/kanji/LineReader.h"

class TxUnicodeLineReader : public TxLineReader {
public:
    TxUnicodeLineReader(TxBlockInput& input, bool bigEndian) : TxLineReader(input), littleEndian_(!bigEndian) {}

    bool IsBigEndian() const override { return !littleEndian_; }

protected:
    LineEnd ReadText() override;
    // The next unit of the file, or -1 at its end.
    virtual int ReadUnit();
    // Moves the units that are plainly text (up to a line break, a byte-order mark, the end of
    // the block or the line limit) into the line at once; what remains goes unit by unit.
    virtual void TakeTextUnits();

private:
    int NextUnit();

    int pushbackUnit_ = -1;
    bool littleEndian_;
};
