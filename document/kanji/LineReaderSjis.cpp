// Shift JIS line reader.
#include "document/kanji/LineReaderSjis.h"

#include "base/Sjis.h"
#include "document/kanji/KanjiDetector.h"

#include <algorithm>

LineEnd TxSjisLineReader::ReadText() {
    firstDropped_ = -1;
    for (;;) {
        if (!input_.Refill()) {
            FinishCut();
            if (detector_) detector_->FeedByte('\n');
            return EndOfData();
        }
        const char* p = input_.Data();
        const TxBlockInput::LineWindow window = input_.NextLineWindow();
        const std::size_t n = window.size;
        const std::size_t i = window.text;
        // A line that ends in the block (its LF too, after a CR) needs no copy of its own.
        if (i < n && line_.empty() && (p[i] == '\n' || i + 1 < input_.Available())) {
            if (detector_) detector_->Feed(p, i);
            HandOnFromBlock(p, i);
        } else {
            Take(p, i);
        }
        input_.Skip(i);
        if (i < n) {
            input_.Skip(1);
            FinishCut();
            if (detector_) detector_->FeedByte('\n');
            return p[i] == '\r' ? EndAfterCr() : kLineEndLf;
        }
    }
}

void TxSjisLineReader::Take(const char* bytes, std::size_t count) {
    if (detector_) detector_->Feed(bytes, count);
    const std::size_t room = kMaxLineLength - line_.size();
    const std::size_t kept = std::min(room, count);
    line_.append(bytes, kept);
    if (kept < count && firstDropped_ < 0) firstDropped_ = static_cast<unsigned char>(bytes[kept]);
}

// A double-byte character that the limit cut in two loses its lead byte too.
void TxSjisLineReader::FinishCut() {
    if (firstDropped_ < 0) return;
    Flag(read_flags::kLineCut);
    const char* start = line_.data();
    const char* end = start + line_.size();
    const char* last = sjis::PrevChar(start, end);
    if (last == end - 1 && sjis::IsLeadByte(static_cast<unsigned char>(*last)) && firstDropped_ != 0) line_.pop_back();
}
