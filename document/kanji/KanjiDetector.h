// Byte statistics that guess the kanji code of a stream.
#pragma once

#include "document/kanji/KanjiCode.h"

#include <cstddef>
#include <cstdint>

// Reads a stream as Shift JIS, EUC-JP, JIS, UTF-8 and UTF-7 side by side, counting good and bad
// sequences for DecideKanjiCode to weigh. Half-read characters are kept between calls, so blocks
// may be cut anywhere but must be fed in order. Reset must come before another stream, since it
// alone clears a decision.
class TxKanjiDetector {
public:
    TxKanjiDetector() { Reset(); }

    void Reset();
    void FeedByte(unsigned char b);
    void Feed(const char* bytes, std::size_t count) {
        for (std::size_t i = 0; i < count; ++i) FeedByte(static_cast<unsigned char>(bytes[i]));
    }
    // kKanjiCodeAuto while undecided; never that when final is true. A decision is kept.
    KanjiCode DecideKanjiCode(bool final);
    bool IsPlainAscii() const;
    // The first byte is stored low, so FE FF reads as FFFE. Both orders are decided as
    // kKanjiCodeUnicodeLe; this tells them apart.
    bool IsBigEndian() const { return byteOrderMark == 0xFFFE; }

    std::uint8_t pendingSjisLead;
    std::uint8_t pendingEucLead;
    std::uint8_t jisEscapeNode;
    std::uint8_t utf8Pending;
    std::int32_t byteCount;
    std::uint32_t lastBytes;
    std::int32_t nulOdd;
    std::int32_t nulEven;
    std::int32_t decidedCode;
    std::int32_t highBytes;
    std::int32_t sjisBad;
    std::int32_t sjisGood;
    std::int32_t hankakuKana;
    std::int32_t eucBad;
    std::int32_t eucGood;
    std::int32_t utf8Good;
    std::int32_t utf8Bad;
    std::int32_t utf8Bom;
    std::int32_t utf7Bad;
    std::int32_t utf7Run;
    std::int32_t utf7Good;
    std::int32_t jisEscapes;
    std::uint16_t byteOrderMark;

private:
    bool LooksLikeUtf7(std::int32_t evidenceAgainst) const;
    void FeedShiftJis(unsigned char b);
    void FeedEuc(unsigned char b);
    void FeedJisEscape(unsigned char b);
    void FeedUtf8(unsigned char b);
    void FeedUtf7(unsigned char b);
};
