// Where the text writers take lines from: Shift JIS text and the line end to write after it.
#pragma once

#include "document/TextLine.h"

#include <cstddef>

class TxLineSource {
public:
    virtual ~TxLineSource() = default;
    // The next line: its text (valid until the next call) and its terminator, kLineEndNone
    // for the last line. False when there are no more lines.
    virtual bool NextLine(const char*& text, std::size_t& length, LineEnd& end) = 0;
};
