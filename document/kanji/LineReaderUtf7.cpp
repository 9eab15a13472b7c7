// UTF-7 line reader.
#include "document/kanji/LineReaderUtf7.h"

#include "document/kanji/KanjiUnicode.h"

int TxUtf7LineReader::ReadUnit() {
    for (;;) {
        if (decodedIndex_ < decodedCount_) return decoded_[decodedIndex_++];
        if (!inRun_) {
            const int b = input_.Get();
            if (b < 0) return -1;
            if (b == '+') {
                inRun_ = runEmpty_ = true;
                continue;
            }
            if (b < 0x80) return b;
            Flag(read_flags::kInvalidBytes);
            continue;
        }
        std::size_t n = 0;
        int stop = -1;
        while (n < kChunkChars) {
            const int c = input_.Get();
            if (c >= 0 && kanji::IsUtf7Base64(static_cast<unsigned char>(c))) {
                chunk_[n++] = static_cast<char>(c);
                continue;
            }
            stop = c;
            inRun_ = false;
            break;
        }
        const bool straightAfterPlus = runEmpty_ && n == 0;
        runEmpty_ = false;
        decodedCount_ = kanji::Utf7DecodeRun(decoded_, chunk_, n);
        decodedIndex_ = 0;
        if (inRun_) continue;
        if (!kanji::Utf7RunEndsClean(chunk_, n)) Flag(read_flags::kInvalidBytes);  // a unit cut off
        if (stop == '-') {
            if (straightAfterPlus) return '+';
        } else {
            if (stop >= 0) input_.Unget();
            if (straightAfterPlus) Flag(read_flags::kInvalidBytes);  // a '+' that opens nothing
        }
    }
}

// Units already decoded from a run, or direct characters outside one; '+' and everything
// else is left to ReadUnit.
void TxUtf7LineReader::TakeTextUnits() {
    const std::size_t limit = kMaxLineLength;
    while (decodedIndex_ < decodedCount_ && units_.size() < limit) {
        const char16_t unit = decoded_[decodedIndex_];
        if (unit == '\n' || unit == '\r' || unit == 0xFEFF || unit == 0xFFFE) return;
        units_.push_back(unit);
        ++decodedIndex_;
    }
    if (inRun_ || decodedIndex_ < decodedCount_ || !input_.Refill()) return;
    const unsigned char* start = reinterpret_cast<const unsigned char*>(input_.Data());
    const unsigned char* stop = start + input_.Available();
    const unsigned char* p = start;
    while (p < stop && *p < 0x80 && *p != '+' && *p != '\n' && *p != '\r' && units_.size() < limit) {
        units_.push_back(*p);
        ++p;
    }
    input_.Skip(static_cast<std::size_t>(p - start));
}
