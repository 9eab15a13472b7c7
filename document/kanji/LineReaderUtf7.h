// Reads UTF-7 lines into Shift JIS.
#pragma once

#include "document/kanji/LineReaderUnicode.h"

class TxUtf7LineReader : public TxUnicodeLineReader {
public:
    explicit TxUtf7LineReader(TxBlockInput& input) : TxUnicodeLineReader(input, false) {}

protected:
    int ReadUnit() override;
    void TakeTextUnits() override;

private:
    // A base64 run is decoded in chunks of 256 characters, exactly 96 units, so that a long
    // run splits without losing bits.
    static constexpr std::size_t kChunkChars = 256;

    std::size_t GatherChunk();

    bool inRun_ = false;
    bool runEmpty_ = false;  // nothing read yet since the '+'
    char chunk_[kChunkChars] = {};
    char16_t decoded_[kChunkChars * 6 / 16] = {};
    std::size_t decodedCount_ = 0;
    std::size_t decodedIndex_ = 0;
};
