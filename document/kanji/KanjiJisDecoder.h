// The ISO-2022-JP decoder shared by the buffer converter and the JIS line reader: escape
// sequences, shift-out and the four character sets, one character at a time.
#pragma once

#include "base/CodePage932.h"
#include "document/kanji/KanjiConvert.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace kanji {

// The character set a designation selects; Roman and ASCII decode alike.
enum JisMode : unsigned char { kJisAscii = 0, kJisRoman = 8, kJisKana = 16, kJisKanji = 24 };

// One node of the escape-sequence trie: the byte to match, the node to try instead (0 none),
// the node after a match (0: the sequence is complete) and, on the last node, what it selects.
struct JisEscapeNode {
    unsigned char byte;
    unsigned char alternative;
    unsigned char next;
    unsigned char info;  // bit 7 G1, bits 3-6 the JisMode, bits 0-2 the depth after ESC
};

constexpr unsigned char kJisEscapeG1 = 0x80;
constexpr unsigned char kJisEscapeModeMask = 0x78;

// Node 1 matches ESC itself, so a matcher that is set to it on an ESC and then fed that ESC
// moves on to the byte after it.
extern const JisEscapeNode kJisEscapeTable[];
constexpr unsigned char kJisEscapeRoot = 1;

// The node among node and its alternatives that matches b, or 0.
unsigned char MatchJisEscape(unsigned char node, unsigned char b);

constexpr bool IsJisControl(int b) { return b <= 0x20 || b == 0x7F; }

// Whether the eight bytes at p all lie in 20-7E, tested as one word.
inline bool IsPrintableAscii8(const unsigned char* p) {
    std::uint64_t word;
    std::memcpy(&word, p, 8);
    constexpr std::uint64_t kOnes = 0x0101010101010101ull, kHigh = 0x8080808080808080ull;
    const std::uint64_t below20 = (word - 0x20 * kOnes) & ~word & kHigh;
    const std::uint64_t del = ((word ^ 0x7F * kOnes) - kOnes) & ~(word ^ 0x7F * kOnes) & kHigh;
    return ((word & kHigh) | below20 | del) == 0;
}

// Input is any type with int Get() (a byte, or -1 at the end) and void PushBack(int byte),
// which must take back at least the three bytes last read, most recent first.
class JisDecoder {
public:
    // Decodes the next character into out; returns its length in bytes (0 when the bytes
    // read gave nothing: a designation, SO, SI or dropped bytes) or -1 at the end.
    template <class Input>
    int Next(Input& in, char out[2], cp932::ConversionReport& report) {
        const int b = in.Get();
        if (b < 0) return -1;
        if (b == 0x0E || b == 0x0F) {
            shiftOut_ = b == 0x0E;
            return 0;
        }
        if (b == 0x1B) return Escape(in, out);
        if (IsJisControl(b)) {
            out[0] = static_cast<char>(b);
            return 1;
        }
        const unsigned char mode = (b & 0x80) || shiftOut_ ? g1_ : g0_;
        if (mode == kJisKana) {
            const unsigned char kana = static_cast<unsigned char>(b | 0x80);
            if (!IsEucKana(kana)) return Invalid(report);
            out[0] = static_cast<char>(kana);
            return 1;
        }
        if (mode != kJisKanji) {
            if ((b & 0x7F) < 0x20) return Invalid(report);
            out[0] = static_cast<char>(b & 0x7F);
            return 1;
        }
        const int second = in.Get();
        if (second < 0) return Invalid(report);
        // A control byte is never the second half of a pair: the pair was cut, and the
        // control byte (a line break, the next escape) is read again on its own.
        if (IsJisControl(second)) {
            in.PushBack(second);
            return Invalid(report);
        }
        const unsigned char c1 = static_cast<unsigned char>(b | 0x80);
        const unsigned char c2 = static_cast<unsigned char>(second | 0x80);
        if (!IsEucByte(c1) || !IsEucByte(c2)) return Invalid(report);
        const unsigned code = JisPairToSjis(c1, c2);
        out[0] = static_cast<char>(code >> 8);
        out[1] = static_cast<char>(code & 0xFF);
        return 2;
    }

    // Decodes, as Next would, the leading bytes of [p, end) that need no escape, shift, pair cut
    // by end or bad byte, while out stays within limit bytes; returns how many bytes it read.
    std::size_t DecodePlainRun(const unsigned char* p, const unsigned char* end, std::string& out, std::size_t limit) const {
        if (shiftOut_) return 0;
        // Decoded a piece at a time on the stack: a run is mostly a short stretch of one line.
        char piece[kPieceSize + 8];
        const unsigned char* q = p;
        for (;;) {
            if (out.size() + 2 > limit) break;
            // A character may start while out has room for two more bytes; plain characters
            // keep their length, so a piece is never longer than the bytes it read.
            const std::size_t room = std::min(limit - out.size() - 1, kPieceSize);
            const unsigned char* last = q + std::min<std::size_t>(static_cast<std::size_t>(end - q), room);
            const unsigned char* stop = DecodePiece(q, last, end, piece);
            out.append(piece, static_cast<std::size_t>(stop - q));
            const bool whole = stop >= last;
            q = stop;
            if (!whole || q == end) break;
        }
        return static_cast<std::size_t>(q - p);
    }

private:
    static constexpr std::size_t kPieceSize = 256;

    // Decodes plain characters starting before last (a pair may end by end) into out, which has
    // eight bytes to spare; returns where it stopped: at or past last, or at a byte it cannot take.
    const unsigned char* DecodePiece(const unsigned char* q, const unsigned char* last, const unsigned char* end,
                                     char* out) const {
        char* d = out;
        while (q < last) {
            const unsigned char b = *q;
            if (b == ' ' || b == '\t') {
                *d++ = static_cast<char>(b);
                ++q;
            } else if (b <= 0x20 || b >= 0x7F) {
                break;
            } else if (g0_ == kJisKanji) {
                if (q + 1 == end || q[1] <= 0x20 || q[1] >= 0x7F) break;
                const unsigned code = JisPairToSjis(b, q[1]);
                *d++ = static_cast<char>(code >> 8);
                *d++ = static_cast<char>(code & 0xFF);
                q += 2;
            } else if (g0_ == kJisKana) {
                if (b > 0x5F) break;
                *d++ = static_cast<char>(b | 0x80);
                ++q;
            } else if (last - q >= 8 && IsPrintableAscii8(q)) {
                std::memcpy(d, q, 8);
                d += 8;
                q += 8;
            } else {
                *d++ = static_cast<char>(b);
                ++q;
            }
        }
        return q;
    }

    template <class Input>
    int Escape(Input& in, char out[2]) {
        unsigned char read[3];
        int count = 0;
        unsigned char node = kJisEscapeTable[kJisEscapeRoot].next;
        for (;;) {
            const int b = in.Get();
            const unsigned char match = b < 0 ? 0 : MatchJisEscape(node, static_cast<unsigned char>(b));
            if (match == 0) {
                // No known sequence: ESC stays as text and what followed it is read again.
                if (b >= 0) in.PushBack(b);
                while (count > 0) in.PushBack(read[--count]);
                out[0] = 0x1B;
                return 1;
            }
            const JisEscapeNode& n = kJisEscapeTable[match];
            if (n.next == 0) {
                const unsigned char mode = n.info & kJisEscapeModeMask;
                if (n.info & kJisEscapeG1) g1_ = mode; else g0_ = mode;
                return 0;
            }
            read[count++] = static_cast<unsigned char>(b);
            node = n.next;
        }
    }

    static int Invalid(cp932::ConversionReport& report) {
        ++report.invalid;
        return 0;
    }

    unsigned char g0_ = kJisRoman;
    unsigned char g1_ = kJisKana;
    bool shiftOut_ = false;
};

}  // namespace kanji
