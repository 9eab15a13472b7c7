// Writes Shift JIS lines as UCS-2 in either byte order, terminators included.
#pragma once

#include "document/kanji/TextWriter.h"

class TxUnicodeWriter : public TxTextWriter {
public:
    // writeMark puts FF FE (little endian) or FE FF (big endian) first.
    TxUnicodeWriter(TxByteTarget& target, bool writeMark, bool bigEndian);
    bool Write(const char* bytes, std::size_t length) override;
    bool WriteLineEnd(LineEnd end) override;

private:
    bool PutUnits(const char16_t* units, std::size_t count);

    bool bigEndian_;
    std::u16string units_;
    std::string scratch_;
};
