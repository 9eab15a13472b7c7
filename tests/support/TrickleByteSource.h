// Bytes handed out a few at a time, so that a reader's every block is short and characters,
// line ends and escape sequences are cut at block ends: what is read must not change.
#pragma once

#include "document/kanji/LineReaderInput.h"

#include <algorithm>
#include <cstring>
#include <string>

class TrickleByteSource : public TxByteSource {
public:
    TrickleByteSource(const char* data, std::size_t size, std::size_t step) : data_(data), size_(size), step_(step) {}
    std::size_t Read(char* buffer, std::size_t size) override {
        const std::size_t count = std::min({size, step_, size_ - position_});
        if (count > 0) std::memcpy(buffer, data_ + position_, count);
        position_ += count;
        return count;
    }
    bool Failed() const override { return false; }
    bool Rewind() override {
        position_ = 0;
        return true;
    }

private:
    const char* data_;
    std::size_t size_;
    std::size_t step_;
    std::size_t position_ = 0;
};
