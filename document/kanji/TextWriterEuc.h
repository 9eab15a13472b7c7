// Writes Shift JIS lines as EUC-JP.
#pragma once

#include "document/kanji/TextWriter.h"

class TxEucWriter : public TxTextWriter {
public:
    explicit TxEucWriter(TxByteTarget& target) : TxTextWriter(target) {}
    bool Write(const char* bytes, std::size_t length) override;

private:
    std::string scratch_;
};
