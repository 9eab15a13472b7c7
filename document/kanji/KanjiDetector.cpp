// Kanji-code detection from byte statistics.
#include "document/kanji/KanjiDetector.h"

#include "base/Sjis.h"
#include "document/kanji/KanjiConvert.h"
#include "document/kanji/KanjiJisDecoder.h"
#include "document/kanji/KanjiUnicode.h"
#include "settings/OptionVariables.h"

namespace {

// Text up to this long may be a few kanji alone, a message catalogue's label for instance.
constexpr std::int32_t kShortTextBytes = 64;

// Lead bytes that real Shift JIS text uses; 85, 86, EB, EC, EF and F0-F9 count against it.
bool IsCommonSjisLead(unsigned char b) {
    return (b >= 0x81 && b <= 0x84) || (b >= 0x87 && b <= 0x9F) || (b >= 0xE0 && b <= 0xEA) ||
           b == 0xED || b == 0xEE || (b >= 0xFA && b <= 0xFC);
}

}  // namespace

void TxKanjiDetector::Reset() {
    pendingSjisLead = pendingEucLead = jisEscapeNode = utf8Pending = 0;
    byteCount = 0;
    lastBytes = 0;
    nulOdd = nulEven = decidedCode = highBytes = 0;
    sjisBad = sjisGood = hankakuKana = eucBad = eucGood = 0;
    utf8Good = utf8Bad = utf8Bom = utf7Bad = utf7Run = utf7Good = jisEscapes = 0;
    byteOrderMark = 0;
}

void TxKanjiDetector::FeedByte(unsigned char b) {
    ++byteCount;
    if (b >= 0x80) ++highBytes;
    lastBytes = lastBytes << 8 | b;
    if (b == 0x00) {
        if ((byteCount - 1) % 2 == 0) ++nulEven; else ++nulOdd;
    } else if (b == 0x1B) {
        jisEscapeNode = kanji::kJisEscapeRoot;
    } else if (b == '+' && utf7Run == 0) {
        utf7Run = 1;
    }
    if (b < 0x80 && pendingSjisLead == 0 && pendingEucLead == 0 && jisEscapeNode == 0 && utf8Pending == 0) {
        FeedUtf7(b);
        return;
    }
    if ((b == 0xFE || b == 0xFF) && byteCount <= 2) {
        byteOrderMark = static_cast<std::uint16_t>(byteOrderMark | (byteCount == 1 ? b : b << 8));
    }
    FeedShiftJis(b);
    FeedEuc(b);
    FeedJisEscape(b);
    FeedUtf8(b);
    if (b >= 0x80) {
        ++utf7Bad;
        utf7Run = 0;
        return;
    }
    FeedUtf7(b);
}

void TxKanjiDetector::FeedShiftJis(unsigned char b) {
    if (pendingSjisLead != 0) {
        if (IsCommonSjisLead(pendingSjisLead) && sjis::IsTrailByte(b)) ++sjisGood; else ++sjisBad;
        pendingSjisLead = 0;
    } else if (sjis::IsLeadByte(b)) {
        pendingSjisLead = b;
    } else if (sjis::IsHalfWidthKana(b)) {
        ++hankakuKana;
    } else if (b >= 0x80) {
        ++sjisBad;
    }
}

void TxKanjiDetector::FeedEuc(unsigned char b) {
    if (pendingEucLead != 0) {
        const bool good = pendingEucLead == kanji::kEucKanaShift ? kanji::IsEucKana(b) : kanji::IsEucByte(b);
        if (good) ++eucGood; else ++eucBad;
        pendingEucLead = 0;
    } else if (kanji::IsEucByte(b) || b == kanji::kEucKanaShift) {
        pendingEucLead = b;
    } else if (b >= 0x80) {
        ++eucBad;
    }
}

void TxKanjiDetector::FeedJisEscape(unsigned char b) {
    if (jisEscapeNode == 0) return;
    const unsigned char match = kanji::MatchJisEscape(jisEscapeNode, b);
    if (match == 0) {
        jisEscapeNode = 0;
        return;
    }
    jisEscapeNode = kanji::kJisEscapeTable[match].next;
    if (jisEscapeNode == 0) ++jisEscapes;
}

void TxKanjiDetector::FeedUtf8(unsigned char b) {
    if ((lastBytes & 0xFFFFFF) == 0xEFBBBF && byteCount == 3) utf8Bom = 1;
    if (utf8Pending != 0) {
        --utf8Pending;
        if ((b & 0xC0) == 0x80) {
            if (utf8Pending == 0) ++utf8Good;
        } else {
            ++utf8Bad;
        }
    } else if (b >= 0xF8 || (b >= 0x80 && b <= 0xBF)) {
        ++utf8Bad;
    } else if (b >= 0xF0) {
        // Characters past the BMP (emoji) are real UTF-8, though the reader cannot keep them.
        utf8Pending = 3;
    } else if (b >= 0xE0) {
        utf8Pending = 2;
    } else if (b >= 0xC0) {
        utf8Pending = 1;
    }
}

void TxKanjiDetector::FeedUtf7(unsigned char b) {
    if (utf7Run == 0) return;
    if (kanji::IsUtf7Base64(b)) {
        ++utf7Run;
        return;
    }
    if (utf7Run >= 5 || (b == '-' && utf7Run == 2)) ++utf7Good; else ++utf7Bad;
    utf7Run = 0;
}

bool TxKanjiDetector::LooksLikeUtf7(std::int32_t evidenceAgainst) const {
    return !g_optUtf7NoDetect && utf7Good >= 10 && utf7Good > byteCount / 512 &&
           static_cast<long long>(utf7Good) > 256LL * evidenceAgainst;
}

KanjiCode TxKanjiDetector::DecideKanjiCode(bool final) {
    if (decidedCode != 0) return static_cast<KanjiCode>(decidedCode);
    KanjiCode code = kKanjiCodeAuto;
    const std::int32_t t = final ? 1 : 5;
    if (byteOrderMark == 0xFEFF || byteOrderMark == 0xFFFE) {
        code = kKanjiCodeUnicodeLe;
    } else if (utf8Bom != 0 && utf8Bad == 0) {
        code = kKanjiCodeUtf8;
    } else if (jisEscapes >= 2) {
        code = kKanjiCodeJis;
    } else if (!final && utf8Bad + eucBad + sjisBad < 50) {
        return kKanjiCodeAuto;
    } else if (utf8Bad == 0 && eucBad >= t && sjisBad >= t) {
        code = kKanjiCodeUtf8;
    } else if (eucBad == 0 && utf8Bad >= t && sjisBad >= t) {
        code = kKanjiCodeEuc;
    } else if (sjisBad == 0 && utf8Bad >= t && eucBad >= t) {
        code = kKanjiCodeSjis;
    } else if (nulOdd + nulEven != 0 && utf8Bad >= t && eucBad >= t && sjisBad >= t) {
        const std::int32_t h = (nulOdd + nulEven) / (final ? 8 : 32);
        if (h == 0) {
            if (!final) return kKanjiCodeAuto;
            code = kKanjiCodeBinary;
        } else if (nulOdd < h || nulEven < h) {
            code = kKanjiCodeUnicodeLe;
            byteOrderMark = nulOdd >= nulEven ? 0xFEFF : 0xFFFE;
        } else {
            code = kKanjiCodeBinary;
        }
    } else if (!final) {
        return kKanjiCodeAuto;
    } else if (utf8Good > 0 && utf8Bad == 0 && utf8Pending == 0 && (eucBad != 0 || highBytes >= 3 * utf8Good)) {
        // Whole UTF-8 characters without an error are rare by chance, while Shift JIS reads
        // most short UTF-8 text without one. An EUC-JP reading without errors gives way here
        // to sequences of three bytes and more, which Japanese UTF-8 is made of.
        code = kKanjiCodeUtf8;
    } else if (utf8Good > 0 && utf8Bad == 0 && utf8Pending == 0 && highBytes == 2 * utf8Good &&
               byteCount > kShortTextBytes) {
        // Two-byte UTF-8 (accented Latin, Greek, Cyrillic, symbols) may read as EUC-JP without
        // an error too, but its lead bytes are never EUC's rows A1-BF: that EUC-JP would be
        // Japanese without one kana, punctuation mark or common kanji, which past a short
        // message it never is.
        code = kKanjiCodeUtf8;
    } else if (eucBad <= sjisBad && sjisGood < hankakuKana) {
        code = kKanjiCodeEuc;
    } else {
        const std::int32_t s = sjisBad + eucBad;
        const std::int32_t d = eucGood - hankakuKana - sjisGood;
        if (s == 0 && hankakuKana > 0) {
            // Both read without errors: half-width kana between the pairs betray EUC-JP.
            code = kKanjiCodeEuc;
        } else if (s == 0) {
            code = LooksLikeUtf7(utf7Bad + highBytes) ? kKanjiCodeUtf7 : kKanjiCodeSjis;
        } else if (eucBad - sjisBad > s / 4) {
            code = kKanjiCodeSjis;
        } else if (sjisBad - eucBad > s / 4) {
            code = kKanjiCodeEuc;
        } else if (d > 0) {
            code = kKanjiCodeEuc;
        } else if (d < 0) {
            code = kKanjiCodeSjis;
        } else {
            code = LooksLikeUtf7(utf7Bad) ? kKanjiCodeUtf7 : kKanjiCodeSjis;
        }
    }
    decidedCode = code;
    return code;
}

bool TxKanjiDetector::IsPlainAscii() const {
    if (highBytes > 0 || jisEscapes > 0) return false;
    if (g_optUtf7NoDetect) return true;
    return !LooksLikeUtf7(utf7Bad);
}
