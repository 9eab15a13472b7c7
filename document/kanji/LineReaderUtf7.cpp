// UTF-7 line reader.
#include "document/kanji/LineReaderUtf7.h"

#include "document/kanji/KanjiUnicode.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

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
        const std::size_t n = GatherChunk();
        int stop = -1;
        if (n < kChunkChars) {
            stop = input_.Get();
            inRun_ = false;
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

// The run's next base64 characters into the chunk, from the block a stretch at a time, up to
// a full chunk or the first other byte (left unread); returns how many.
std::size_t TxUtf7LineReader::GatherChunk() {
    std::size_t n = 0;
    while (n < kChunkChars && input_.Refill()) {
        const char* p = input_.Data();
        const std::size_t window = std::min(input_.Available(), kChunkChars - n);
        std::size_t k = 0;
        while (k < window && kanji::IsUtf7Base64(static_cast<unsigned char>(p[k]))) ++k;
        std::memcpy(chunk_ + n, p, k);
        n += k;
        input_.Skip(k);
        if (k < window) break;
    }
    return n;
}

// Units already decoded from a run, or direct characters outside one; '+' and everything
// else is left to ReadUnit.
void TxUtf7LineReader::TakeTextUnits() {
    const std::size_t room = kMaxLineLength - units_.size();
    std::size_t k = decodedIndex_;
    const std::size_t decodedStop = std::min(decodedCount_, decodedIndex_ + room);
    while (k < decodedStop) {
        const char16_t unit = decoded_[k];
        if (unit == '\n' || unit == '\r' || unit == 0xFEFF || unit == 0xFFFE) break;
        ++k;
    }
    units_.append(decoded_ + decodedIndex_, k - decodedIndex_);
    decodedIndex_ = k;
    if (inRun_ || decodedIndex_ < decodedCount_ || !input_.Refill()) return;
    const unsigned char* start = reinterpret_cast<const unsigned char*>(input_.Data());
    const unsigned char* stop = start + std::min(input_.Available(), kMaxLineLength - units_.size());
    const unsigned char* p = start;
    // Eight bytes at a step while none is '+', CR, LF or above 7F.
    constexpr std::uint64_t kOnes = 0x0101010101010101ull, kHigh = 0x8080808080808080ull;
    auto holds = [&](std::uint64_t word, unsigned char b) {
        const std::uint64_t x = word ^ (b * kOnes);
        return (x - kOnes) & ~x & kHigh;
    };
    while (stop - p >= 8) {
        std::uint64_t word;
        std::memcpy(&word, p, 8);
        if (((word & kHigh) | holds(word, '+') | holds(word, '\n') | holds(word, '\r')) != 0) break;
        p += 8;
    }
    while (p < stop && *p < 0x80 && *p != '+' && *p != '\n' && *p != '\r') ++p;
    units_.append(start, p);
    input_.Skip(static_cast<std::size_t>(p - start));
}
