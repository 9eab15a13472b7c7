// UTF-8 line reader.
#include "document/kanji/LineReaderUtf8.h"

#include "document/kanji/KanjiUnicode.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

// Decodes the characters of [s, end) that are ASCII or well-formed two- and three-byte forms
// into out, eight ASCII bytes at a step; stops at the end or at the first byte that needs the
// general decoder. Returns where it stopped.
const unsigned char* DecodeRun(const unsigned char* s, const unsigned char* end, char16_t*& out) {
    char16_t* d = out;
    auto continues = [](unsigned char c) { return (c & 0xC0) == 0x80; };
    while (s < end) {
        if (end - s >= 8) {
            std::uint64_t word;
            std::memcpy(&word, s, 8);
            if ((word & 0x8080808080808080ull) == 0) {
                for (int k = 0; k < 8; ++k) d[k] = s[k];
                s += 8;
                d += 8;
                continue;
            }
        }
        const unsigned char b = *s;
        if (b < 0x80) {
            *d++ = b;
            ++s;
        } else if (b >= 0xE0 && b <= 0xEF && end - s >= 3 && continues(s[1]) && continues(s[2])) {
            const unsigned code = (b & 0x0Fu) << 12 | (s[1] & 0x3Fu) << 6 | (s[2] & 0x3Fu);
            if (code < 0x800) break;
            *d++ = static_cast<char16_t>(code);
            s += 3;
        } else if (b >= 0xC2 && b <= 0xDF && end - s >= 2 && continues(s[1])) {
            *d++ = static_cast<char16_t>((b & 0x1Fu) << 6 | (s[1] & 0x3Fu));
            s += 2;
        } else {
            break;
        }
    }
    out = d;
    return s;
}

}  // namespace

// No UTF-8 form holds a byte below 80 after its first, so the line's end is found with memchr
// and the plain text before it decoded in one run; the rest goes character by character.
void TxUtf8LineReader::TakeTextUnits() {
    if (units_.size() >= static_cast<std::size_t>(kMaxLineLength) || !input_.Refill()) return;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(input_.Data());
    const std::size_t text = input_.NextLineWindow().text;
    // A byte gives at most one unit, so taking no more bytes than the room keeps the limit.
    // The units gather on the stack: growing the line first would fill it twice.
    const std::size_t take = std::min(text, kMaxLineLength - units_.size());
    char16_t piece[TxBlockInput::kLineWindow];
    char16_t* out = piece;
    const std::size_t used = static_cast<std::size_t>(DecodeRun(p, p + take, out) - p);
    units_.append(piece, static_cast<std::size_t>(out - piece));
    input_.Skip(used);
}

LineEnd TxUtf8LineReader::ReadText() {
    LineEnd end;
    for (;;) {
        // The first character may be a byte-order mark: it goes through the general decoder.
        if (!atFileStart_) TakeTextUnits();
        const long code = kanji::ReadUtf8(input_);
        if (code == kanji::kUtf8End) {
            end = EndOfData();
            break;
        }
        if (code == kanji::kUtf8Broken) {
            Flag(read_flags::kInvalidBytes);
            continue;
        }
        if (code == '\n') {
            end = kLineEndLf;
            break;
        }
        if (code == '\r') {
            end = EndAfterCr();
            break;
        }
        if (atFileStart_) {
            atFileStart_ = false;
            if (code == 0xFEFF) {
                bomSeen_ = true;
                continue;
            }
        }
        AppendUnit(code > 0xFFFF ? kanji::kNoSjisUnit : static_cast<char16_t>(code));
    }
    atFileStart_ = false;
    ConvertUnits();
    return end;
}
