// Where the line readers take bytes from: a byte source (a stdio file or memory) read in
// 64 KB blocks with a cursor and one byte of push-back, shared by readers that follow one
// another over the same file.
#pragma once

#include <cstddef>
#include <cstdio>
#include <memory>

class TxByteSource {
public:
    virtual ~TxByteSource() = default;
    // Reads up to size bytes; returns how many, 0 at the end of the data or on an error.
    virtual std::size_t Read(char* buffer, std::size_t size) = 0;
    // True once a read failed (as opposed to reaching the end).
    virtual bool Failed() const = 0;
    // Starts again from the first byte; false when that is not possible.
    virtual bool Rewind() = 0;
    // The size of all the data when it is known before reading, else 0.
    virtual std::size_t SizeHint() { return 0; }
};

// A file opened by the caller in binary mode; not closed here.
class TxFileByteSource : public TxByteSource {
public:
    explicit TxFileByteSource(std::FILE* file) : file_(file) {}
    std::size_t Read(char* buffer, std::size_t size) override;
    bool Failed() const override;
    bool Rewind() override;
    // From the current position to the end of the file.
    std::size_t SizeHint() override;

private:
    std::FILE* file_;
};

// Bytes held by the caller for as long as the source is used.
class TxMemoryByteSource : public TxByteSource {
public:
    TxMemoryByteSource(const char* data, std::size_t size) : data_(data), size_(size) {}
    std::size_t Read(char* buffer, std::size_t size) override;
    bool Failed() const override { return false; }
    bool Rewind() override {
        position_ = 0;
        return true;
    }
    std::size_t SizeHint() override { return size_ - position_; }

private:
    const char* data_;
    std::size_t size_;
    std::size_t position_ = 0;
};

class TxBlockInput {
public:
    static constexpr std::size_t kBlockSize = 64 * 1024;

    // The block is left uninitialised: only bytes that were read are ever looked at.
    explicit TxBlockInput(TxByteSource& source) : source_(source), block_(new char[kBlockSize]) {}

    // The next byte, or -1 at the end of the data (or after a read error).
    int Get() {
        if (position_ == end_ && !Fill()) return -1;
        return static_cast<unsigned char>(block_[position_++]);
    }
    // Takes back the byte that the last Get returned.
    void Unget() { --position_; }
    // The kanji decoders' push-back: the byte given back is always the last one read.
    void PushBack(int) { Unget(); }

    // The bytes of the current block not read yet; Refill when none are left.
    const char* Data() const { return block_.get() + position_; }
    std::size_t Available() const { return end_ - position_; }
    void Skip(std::size_t count) { position_ += count; }
    bool Refill() { return position_ < end_ || Fill(); }
    // The next stretch of the current block, at most kLineWindow bytes, and how many of its
    // bytes come before its first CR or LF (all of them when it has neither). The window
    // keeps a file of CR line ends from searching for a far LF on every line.
    static constexpr std::size_t kLineWindow = 1024;
    struct LineWindow {
        std::size_t size;
        std::size_t text;
    };
    LineWindow NextLineWindow() const;
    // Bytes taken from the source and read (or skipped) since the start.
    std::size_t Consumed() const { return blockStart_ + position_; }

    bool Failed() const { return source_.Failed(); }
    // Back to the first byte of the source, with the block dropped.
    bool Restart();

private:
    bool Fill();

    TxByteSource& source_;
    std::unique_ptr<char[]> block_;
    std::size_t position_ = 0;
    std::size_t end_ = 0;
    std::size_t blockStart_ = 0;  // source bytes before the block
};
