// EUC-JP line reader.
#include "document/kanji/LineReaderEuc.h"

#include "document/kanji/KanjiConvert.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "the ASCII steps count bytes from the low end");

// Decodes the whole characters of [s, end) into out, which has eight bytes to spare; stops at
// the end or at the first byte this simple form cannot take. Returns where it stopped. ASCII
// goes eight bytes at a step: all eight are copied and the step is cut at the first high byte.
const unsigned char* DecodeRun(const unsigned char* s, const unsigned char* end, char*& out) {
    char* d = out;
    while (s < end) {
        if (end - s >= 8) {
            std::uint64_t word;
            std::memcpy(&word, s, 8);
            std::memcpy(d, &word, 8);
            const std::uint64_t high = word & 0x8080808080808080ull;
            if (high == 0) {
                s += 8;
                d += 8;
                continue;
            }
            const unsigned ascii = static_cast<unsigned>(__builtin_ctzll(high)) >> 3;
            s += ascii;
            d += ascii;
        }
        const unsigned char b = *s;
        if (b < 0x80) {
            *d++ = static_cast<char>(b);
            ++s;
        } else if (s + 1 < end && kanji::IsEucByte(b) && kanji::IsEucByte(s[1])) {
            const unsigned code = kanji::JisPairToSjis(b, s[1]);
            *d++ = static_cast<char>(code >> 8);
            *d++ = static_cast<char>(code & 0xFF);
            s += 2;
        } else if (s + 1 < end && b == kanji::kEucKanaShift && kanji::IsEucKana(s[1])) {
            *d++ = static_cast<char>(s[1]);
            s += 2;
        } else {
            break;
        }
    }
    out = d;
    return s;
}

}  // namespace

// No EUC-JP character has a byte below 80 after its first, so the line's end is found with
// memchr first and the text before it decoded in one run. A character cut by the block's end,
// the rarer forms, bad bytes and the line end itself go through the general decoder.
LineEnd TxEucLineReader::ReadText() {
    cp932::ConversionReport report;
    LineEnd end;
    for (;;) {
        if (!input_.Refill()) {
            end = EndOfData();
            break;
        }
        // Decoding never lengthens the text, so taking at most the room left but two keeps
        // the run inside the limit; what lies past it goes one character at a time.
        const std::size_t room = kMaxLineLength - line_.size();
        if (room > 2) {
            const unsigned char* p = reinterpret_cast<const unsigned char*>(input_.Data());
            const TxBlockInput::LineWindow window = input_.NextLineWindow();
            const std::size_t take = std::min(window.text, room - 2);
            const std::size_t old = line_.size();
            line_.resize(old + take + 8);
            char* out = line_.data() + old;
            const std::size_t used = static_cast<std::size_t>(DecodeRun(p, p + take, out) - p);
            line_.resize(static_cast<std::size_t>(out - line_.data()));
            input_.Skip(used);
            if (used == window.size) continue;
        }
        char bytes[2];
        const int count = kanji::DecodeEuc(input_, bytes, report);
        if (count < 0) {
            end = EndOfData();
            break;
        }
        if (count == 1 && bytes[0] == '\n') {
            end = kLineEndLf;
            break;
        }
        if (count == 1 && bytes[0] == '\r') {
            end = EndAfterCr();
            break;
        }
        if (count > 0) AppendChar(bytes, static_cast<std::size_t>(count));
    }
    if (report.invalid) Flag(read_flags::kInvalidBytes);
    if (report.defaulted) Flag(read_flags::kUnconvertible);
    return end;
}
