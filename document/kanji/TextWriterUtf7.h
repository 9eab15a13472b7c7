// Writes Shift JIS lines as UTF-7; every line closes its last base64 run.
#pragma once

#include "document/kanji/TextWriter.h"

class TxUtf7Writer : public TxTextWriter {
public:
    // encodeBackslashTilde: '\' and '~' go in base64 runs too.
    TxUtf7Writer(TxByteTarget& target, bool encodeBackslashTilde)
        : TxTextWriter(target), encodeBackslashTilde_(encodeBackslashTilde) {}
    bool Write(const char* bytes, std::size_t length) override;

private:
    bool PutRun();

    bool encodeBackslashTilde_;
    std::u16string units_;
    std::u16string run_;
    std::string scratch_;
};
