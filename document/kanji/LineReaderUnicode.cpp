// UCS-2 line reader.
#include "document/kanji/LineReaderUnicode.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

constexpr bool kHostLittleEndian = __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__;

}  // namespace

int TxUnicodeLineReader::ReadUnit() {
    for (;;) {
        const int first = input_.Get();
        if (first < 0) return -1;
        const int second = input_.Get();
        if (second < 0) {
            Flag(read_flags::kInvalidBytes);  // an odd byte at the end
            return -1;
        }
        const int unit = littleEndian_ ? second << 8 | first : first << 8 | second;
        if (unit != 0xFEFF && unit != 0xFFFE) return unit;
        littleEndian_ = first == 0xFF;
    }
}

int TxUnicodeLineReader::NextUnit() {
    if (pushbackUnit_ < 0) return ReadUnit();
    const int unit = pushbackUnit_;
    pushbackUnit_ = -1;
    return unit;
}

void TxUnicodeLineReader::TakeTextUnits() {
    if (!input_.Refill()) return;
    const unsigned char* start = reinterpret_cast<const unsigned char*>(input_.Data());
    const std::size_t room = kMaxLineLength - units_.size();
    const unsigned char* stop = start + std::min(input_.Available() & ~std::size_t{1}, 2 * room);
    const unsigned char* p = start;
    const int low = littleEndian_ ? 0 : 1;
    // Found first, then moved in one step: the units are the block's bytes in some order.
    // In the host's order four units are tested as one word up to the first word with a unit
    // below 0E or above FEFE, the only ones that can hold a line break or a byte-order mark.
    if (littleEndian_ == kHostLittleEndian) {
        constexpr std::uint64_t kOnes = 0x0001000100010001ull, kHigh = 0x8000800080008000ull;
        while (stop - p >= 8) {
            std::uint64_t word;
            std::memcpy(&word, p, 8);
            const std::uint64_t below = (word - 0x0E * kOnes) & ~word & kHigh;
            const std::uint64_t above = (~word - 0x0101 * kOnes) & word & kHigh;
            if ((below | above) != 0) break;
            p += 8;
        }
    }
    while (p < stop) {
        const char16_t unit = static_cast<char16_t>(p[low] | p[1 - low] << 8);
        if (unit == '\n' || unit == '\r' || unit == 0xFEFF || unit == 0xFFFE) break;
        p += 2;
    }
    const std::size_t count = static_cast<std::size_t>(p - start) / 2;
    const std::size_t old = units_.size();
    units_.resize(old + count);
    if (littleEndian_ == kHostLittleEndian) {
        std::memcpy(&units_[old], start, 2 * count);
    } else {
        for (std::size_t i = 0; i < count; ++i)
            units_[old + i] = static_cast<char16_t>(start[2 * i + low] | start[2 * i + 1 - low] << 8);
    }
    input_.Skip(static_cast<std::size_t>(p - start));
}

LineEnd TxUnicodeLineReader::ReadText() {
    LineEnd end;
    for (;;) {
        if (pushbackUnit_ < 0) TakeTextUnits();
        const int unit = NextUnit();
        if (unit < 0) {
            end = EndOfData();
            break;
        }
        if (unit == '\n') {
            end = kLineEndLf;
            break;
        }
        if (unit == '\r') {
            const int next = NextUnit();
            if (next == '\n') {
                end = kLineEndCrLf;
            } else {
                pushbackUnit_ = next;
                end = kLineEndCr;
            }
            break;
        }
        AppendUnit(static_cast<char16_t>(unit));
    }
    ConvertUnits();
    return end;
}
