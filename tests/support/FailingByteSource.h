// A file that breaks in the middle of a load: its bytes in one read, then a read error or an
// allocation that fails, as a load that runs out of memory meets it.
#pragma once

#include "document/kanji/LineReaderInput.h"

#include <algorithm>
#include <new>
#include <string>
#include <utility>

class FailingByteSource : public TxByteSource {
public:
    enum class Then { kFail, kExhaustMemory };
    FailingByteSource(std::string bytes, Then then) : bytes_(std::move(bytes)), then_(then) {}
    std::size_t Read(char* buffer, std::size_t size) override {
        if (given_) {
            if (then_ == Then::kExhaustMemory) throw std::bad_alloc();
            failed_ = true;
            return 0;
        }
        given_ = true;
        std::size_t count = std::min(size, bytes_.size());
        std::copy(bytes_.data(), bytes_.data() + count, buffer);
        return count;
    }
    bool Failed() const override { return failed_; }
    bool Rewind() override { return false; }

private:
    std::string bytes_;
    Then then_;
    bool given_ = false;
    bool failed_ = false;
};
