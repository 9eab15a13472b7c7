// Reads ISO-2022-JP (JIS) lines into Shift JIS; the shift state carries over from line to line.
#pragma once

#include "document/kanji/KanjiJisDecoder.h"
#include "document/kanji/LineReader.h"

class TxJisLineReader : public TxLineReader {
public:
    explicit TxJisLineReader(TxBlockInput& input) : TxLineReader(input) {}

protected:
    LineEnd ReadText() override;

private:
    struct Input;  // the block input behind the bytes the decoder pushed back

    kanji::JisDecoder decoder_;
    unsigned char pushback_[4] = {};
    int pushbackCount_ = 0;
};
