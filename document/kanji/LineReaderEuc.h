// Reads EUC-JP lines into Shift JIS.
#pragma once

#include "document/kanji/LineReader.h"

class TxEucLineReader : public TxLineReader {
public:
    explicit TxEucLineReader(TxBlockInput& input) : TxLineReader(input) {}

protected:
    LineEnd ReadText() override;
};
