// Byte sources and the block input of the line readers.
#include "document/kanji/LineReaderInput.h"

#include <algorithm>
#include <cstring>

// Supplies the readers with bytes: a source copies from a stdio file or from memory, and the block
// input serves them from one buffer that Fill replaces as a whole. Fill therefore runs only once
// the block is used up.
std::size_t TxFileByteSource::Read(char* buffer, std::size_t size) { return std::fread(buffer, 1, size, file_); }

bool TxFileByteSource::Failed() const { return std::ferror(file_) != 0; }

bool TxFileByteSource::Rewind() {
    // Seeking does not reset the stream's error indicator, so Failed would go on reporting an
    // earlier error.
    std::clearerr(file_);
    return std::fseek(file_, 0, SEEK_SET) == 0;
}

std::size_t TxFileByteSource::SizeHint() {
    const long here = std::ftell(file_);
    if (here < 0 || std::fseek(file_, 0, SEEK_END) != 0) return 0;
    const long end = std::ftell(file_);
    if (std::fseek(file_, here, SEEK_SET) != 0) return 0;
    return end > here ? static_cast<std::size_t>(end - here) : 0;
}

std::size_t TxMemoryByteSource::Read(char* buffer, std::size_t size) {
    const std::size_t count = std::min(size, size_ - position_);
    if (count > 0) std::memcpy(buffer, data_ + position_, count);
    position_ += count;
    return count;
}

TxBlockInput::LineWindow TxBlockInput::NextLineWindow() const {
    const char* p = Data();
    // memchr's wide steps beat a byte loop even when both search.
    const std::size_t n = std::min(Available(), kLineWindow);
    const char* lf = static_cast<const char*>(std::memchr(p, '\n', n));
    const std::size_t beforeLf = lf ? static_cast<std::size_t>(lf - p) : n;
    // Searching only before the LF finds the earlier of the two: "ab\r\ncd" gives size 6 and text
    // 2.
    const char* cr = static_cast<const char*>(std::memchr(p, '\r', beforeLf));
    return {n, cr ? static_cast<std::size_t>(cr - p) : beforeLf};
}

bool TxBlockInput::Fill() {
    // end_ still holds the old block's length here, so it must be added before Read overwrites it.
    blockStart_ += end_;
    position_ = 0;
    end_ = source_.Read(block_.get(), kBlockSize);
    return end_ > 0;
}

bool TxBlockInput::Restart() {
    position_ = end_ = blockStart_ = 0;
    return source_.Rewind();
}
