// Writes Shift JIS lines as UTF-8.
#pragma once

#include "document/kanji/TextWriter.h"

class TxUtf8Writer : public TxTextWriter {
public:
    // writeMark puts EF BB BF first; nulAsC080 writes U+0000 as C0 80.
    TxUtf8Writer(TxByteTarget& target, bool writeMark, bool nulAsC080);
    bool Write(const char* bytes, std::size_t length) override;

private:
    bool nulAsC080_;
    std::u16string units_;
    std::string scratch_;
};
