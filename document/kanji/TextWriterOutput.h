// Where the text writers put bytes: a stdio file or a string.
#pragma once

#include "base/FileSystem.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

class TxByteTarget {
public:
    virtual ~TxByteTarget() = default;
    // Writes all size bytes; false when that failed.
    virtual bool Write(const char* data, std::size_t size) = 0;
};

// A file opened by the caller through the file system in binary mode; not closed here.
class TxFileByteTarget : public TxByteTarget {
public:
    explicit TxFileByteTarget(std::FILE* file) : file_(file) {}
    bool Write(const char* data, std::size_t size) override {
        if (!os::Files().Write(file_, data, size)) return false;
        written_ += size;
        return true;
    }
    std::uint64_t Written() const { return written_; }

private:
    std::FILE* file_;
    std::uint64_t written_ = 0;
};

class TxStringByteTarget : public TxByteTarget {
public:
    explicit TxStringByteTarget(std::string& out) : out_(out) {}
    bool Write(const char* data, std::size_t size) override {
        out_.append(data, size);
        return true;
    }

private:
    std::string& out_;
};
