// Shift JIS to and from EUC-JP and ISO-2022-JP.
#include "document/kanji/KanjiConvert.h"

#include "base/Sjis.h"
#include "document/kanji/KanjiJisDecoder.h"
#include "settings/OptionVariables.h"

namespace kanji {

namespace {

// Position of a trail byte among the 188 trails 40-7E, 80-FC.
unsigned TrailIndex(unsigned trail) { return trail - 0x40 - (trail > 0x7F ? 1 : 0); }
// Steps over 7F, which is no trail byte: index 3E gives 7E and index 3F gives 80.
unsigned TrailAt(unsigned index) { return index + 0x40 + (index >= 0x3F ? 1 : 0); }

constexpr unsigned kTrailsPerLead = 188;
// The IBM kanji FA5C-FC4B and the NEC-selected kanji ED40-EEEC lie in the same order.
constexpr unsigned kIbmKanjiFirst = (0xFA - 0xED) * kTrailsPerLead + 0x1C;  // FA5C as a linear index from ED40
constexpr unsigned kNecKanjiCount = 2 * kTrailsPerLead - 16;              // ED40-EEEC

// Linear index of a double-byte code counted from ED40, or a huge value before it.
unsigned LinearFromEd(unsigned code) {
    return ((code >> 8) - 0xED) * kTrailsPerLead + TrailIndex(code & 0xFF);
}
// Carries a distance over the end of a row: 359 is 188 + 171, so the lead is EE, the trail EC.
unsigned CodeFromEd(unsigned linear) {
    return (0xED + linear / kTrailsPerLead) << 8 | TrailAt(linear % kTrailsPerLead);
}

bool IsPairCode(unsigned code) {
    return sjis::IsLeadByte(static_cast<unsigned char>(code >> 8)) &&
           sjis::IsTrailByte(static_cast<unsigned char>(code & 0xFF));
}

// Input over a buffer for the JIS decoder; pushing back steps back over what was read.
struct BufferInput {
    const unsigned char* p;
    const unsigned char* end;
    int Get() { return p < end ? *p++ : -1; }
    // Ignores its argument, so only a byte that Get really returned may be given back; at the end
    // Get leaves p where it was.
    void PushBack(int) { --p; }
};

}  // namespace

unsigned IbmToNecSelected(unsigned code) {
    // The pair test also turns away FA7F, which TrailIndex would take for FA80.
    if (code < 0xFA40 || code > 0xFC4B || !IsPairCode(code)) return code;
    if (code <= 0xFA49) return 0xEEEF + (code - 0xFA40);
    // These ten land under lead byte 87, which NecSelectedToIbm leaves alone, so they do not come
    // back as FA codes.
    if (code <= 0xFA53) return 0x8754 + (code - 0xFA4A);
    switch (code) {
    case 0xFA54: return 0x81CA;
    case 0xFA55: case 0xFA56: case 0xFA57: return 0xEEFA + (code - 0xFA55);
    case 0xFA58: return 0x878A;
    case 0xFA59: return 0x8782;
    case 0xFA5A: return 0x8784;
    case 0xFA5B: return 0x879A;
    // FA5C is 2472 places from ED40, so it becomes distance 0 and ED40; FC4B is at 2831, distance
    // 359, and becomes EEEC.
    default: return CodeFromEd(LinearFromEd(code) - kIbmKanjiFirst);
    }
}

unsigned NecSelectedToIbm(unsigned code) {
    if (code < 0xED40 || code > 0xEEFC || !IsPairCode(code)) return code;
    if (code >= 0xEEEF) {
        if (code <= 0xEEF8) return 0xFA40 + (code - 0xEEEF);
        if (code == 0xEEF9) return 0x81CA;
        return 0xFA55 + (code - 0xEEFA);
    }
    const unsigned linear = LinearFromEd(code);
    // EEED and EEEE, at 360 and 361, lie past the last kanji and stay as they are.
    return linear < kNecKanjiCount ? CodeFromEd(linear + kIbmKanjiFirst) : code;
}

unsigned SjisPairToJis(unsigned char lead, unsigned char trail) {
    unsigned code = static_cast<unsigned>(lead) << 8 | trail;
    if (!IsPairCode(code)) return 0;
    // Has to come before the F0 test below, which would otherwise turn away the IBM kanji too.
    if (lead >= 0xFA) code = IbmToNecSelected(code);
    const unsigned l = code >> 8, t = code & 0xFF;
    if (l >= 0xF0) return 0;
    // Closes the gap between leads 9F and E0. Each lead then covers two rows, split at trail 9F:
    // 8140 gives A1A1 and 889F gives B0A1.
    const unsigned c = l < 0xE0 ? l : l - 0x40;
    if (t < 0x9F) return (2 * c - 0x61) << 8 | (t - (t > 0x7E ? 1 : 0) + 0x61);
    return (2 * c - 0x60) << 8 | (t + 2);
}

unsigned NecSelectedOnLoad(unsigned code) { return g_optEucJisIbmOnLoad ? NecSelectedToIbm(code) : code; }

std::size_t SjisToEuc(const char* src, std::size_t len, char* dst, cp932::ConversionReport& report) {
    const unsigned char* s = reinterpret_cast<const unsigned char*>(src);
    char* d = dst;
    for (std::size_t i = 0; i < len; ++i) {
        const unsigned char b = s[i];
        if (b < 0x80) {
            *d++ = static_cast<char>(b);
        } else if (sjis::IsHalfWidthKana(b)) {
            *d++ = static_cast<char>(kEucKanaShift);
            *d++ = static_cast<char>(b);
        } else if (sjis::IsLeadByte(b) && i + 1 < len && sjis::IsTrailByte(s[i + 1])) {
            // Takes the trail byte along with the lead. A lead without a valid trail goes to the
            // last branch, which replaces it alone, so 81 0A keeps its line feed.
            const unsigned jis = SjisPairToJis(b, s[++i]);
            if (jis == 0) {
                *d++ = kSubstitute;
                ++report.defaulted;
            } else {
                *d++ = static_cast<char>(jis >> 8);
                *d++ = static_cast<char>(jis & 0xFF);
            }
        } else {
            *d++ = kSubstitute;
            ++report.invalid;
        }
    }
    return static_cast<std::size_t>(d - dst);
}

std::size_t EucToSjis(const char* src, std::size_t len, char* dst, cp932::ConversionReport& report) {
    BufferInput in{reinterpret_cast<const unsigned char*>(src), reinterpret_cast<const unsigned char*>(src) + len};
    char* d = dst;
    char out[2];
    // A length of 0 means dropped bytes, not the end. No character grows, so d never passes the
    // read position and dst may be src.
    for (int n; (n = DecodeEuc(in, out, report)) >= 0;) {
        for (int k = 0; k < n; ++k) *d++ = out[k];
    }
    return static_cast<std::size_t>(d - dst);
}

std::size_t JisToSjis(const char* src, std::size_t len, char* dst, cp932::ConversionReport& report) {
    BufferInput in{reinterpret_cast<const unsigned char*>(src), reinterpret_cast<const unsigned char*>(src) + len};
    // Made anew for each call, so designations and shift-out do not carry over from one buffer to
    // the next.
    JisDecoder decoder;
    char* d = dst;
    char out[2];
    for (int n; (n = decoder.Next(in, out, report)) >= 0;) {
        for (int k = 0; k < n; ++k) *d++ = out[k];
    }
    return static_cast<std::size_t>(d - dst);
}

}  // namespace kanji
