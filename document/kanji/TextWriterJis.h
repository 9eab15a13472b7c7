// Writes Shift JIS lines as ISO-2022-JP (JIS); every line ends back in the single-byte set.
#pragma once

#include "document/kanji/TextWriter.h"

class TxJisWriter : public TxTextWriter {
public:
    // asciiAsRoman: the single-byte set is selected with ESC ( J instead of ESC ( B.
    // kana7bit: half-width katakana go as ESC ( I and 7-bit bytes instead of 8-bit bytes.
    TxJisWriter(TxByteTarget& target, bool asciiAsRoman, bool kana7bit)
        : TxTextWriter(target), asciiAsRoman_(asciiAsRoman), kana7bit_(kana7bit) {}
    bool Write(const char* bytes, std::size_t length) override;

private:
    bool asciiAsRoman_;
    bool kana7bit_;
    std::string scratch_;
};
