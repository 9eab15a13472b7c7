// The base of the per-code text writers: Shift JIS lines out in a file's code, buffered in
// 64 KB blocks; characters the code cannot hold are written as a substitute and counted.
#pragma once

#include "document/kanji/TextWriterOutput.h"
#include "document/kanji/TextWriterSource.h"

#include <string>

class TxTextWriter {
public:
    explicit TxTextWriter(TxByteTarget& target) : target_(target) { block_.reserve(kBlockSize); }
    virtual ~TxTextWriter() = default;
    TxTextWriter(const TxTextWriter&) = delete;
    TxTextWriter& operator=(const TxTextWriter&) = delete;

    // Converts one line's text (without its terminator) and writes it; no shift or run state
    // is kept from one call to the next. False once a write failed.
    virtual bool Write(const char* bytes, std::size_t length) = 0;
    // Writes a terminator in the file's code (nothing for kLineEndNone).
    virtual bool WriteLineEnd(LineEnd end);
    // Writes what is still buffered; every use ends with it.
    bool Flush();

    // Every line of source with its terminator, then Flush.
    bool WriteLines(TxLineSource& source);

    // Characters written as a substitute because the code has no form for them, or because
    // they were no valid Shift JIS.
    std::size_t Substituted() const { return substituted_; }

protected:
    static constexpr std::size_t kBlockSize = 64 * 1024;

    bool Put(const char* bytes, std::size_t count);
    bool Put(char byte) { return Put(&byte, 1); }
    bool Ok() const { return !failed_; }
    void CountSubstituted(std::size_t count) { substituted_ += count; }

private:
    TxByteTarget& target_;
    std::string block_;
    std::size_t substituted_ = 0;
    bool failed_ = false;
};

// Shift JIS, ASCII and binary: the bytes as they are.
class TxSjisWriter : public TxTextWriter {
public:
    explicit TxSjisWriter(TxByteTarget& target) : TxTextWriter(target) {}
    bool Write(const char* bytes, std::size_t length) override { return Put(bytes, length); }
};
