// The common frame of the text writers.
#include "document/kanji/TextWriter.h"

// Gathers the writers' output in one block and hands it to the target when the next piece would
// not fit. A failed write is remembered: later calls to Put and Flush return false without
// touching the target again.
bool TxTextWriter::Put(const char* bytes, std::size_t count) {
    if (failed_) return false;
    if (block_.size() + count > kBlockSize && !Flush()) return false;
    // The block is empty here, since a single byte in it would have forced the flush above, so
    // writing past it keeps the order.
    if (count >= kBlockSize) {
        failed_ = !target_.Write(bytes, count);
        return !failed_;
    }
    block_.append(bytes, count);
    return true;
}

bool TxTextWriter::Flush() {
    if (failed_) return false;
    if (!block_.empty()) {
        failed_ = !target_.Write(block_.data(), block_.size());
        block_.clear();
    }
    return !failed_;
}

bool TxTextWriter::WriteLineEnd(LineEnd end) {
    switch (end) {
    case kLineEndCr: return Put('\r');
    case kLineEndLf: return Put('\n');
    case kLineEndCrLf: return Put("\r\n", 2);
    default: return Ok();
    }
}

bool TxTextWriter::WriteLines(TxLineSource& source) {
    const char* text;
    std::size_t length;
    LineEnd end;
    while (source.NextLine(text, length, end)) {
        if (!Write(text, length) || !WriteLineEnd(end)) return false;
    }
    return Flush();
}
