// Conversion of Shift JIS text to and from EUC-JP and ISO-2022-JP, character by character and
// over whole buffers.
#pragma once

#include "base/CodePage932.h"

#include <cstddef>

namespace kanji {

// What a converter writes for a character that has no form in the target code.
constexpr char kSubstitute = '?';

constexpr bool IsEucByte(unsigned char b) { return b >= 0xA1 && b <= 0xFE; }
constexpr bool IsEucKana(unsigned char b) { return b >= 0xA1 && b <= 0xDF; }
constexpr unsigned char kEucKanaShift = 0x8E;       // SS2: half-width katakana follows
constexpr unsigned char kEucSupplementShift = 0x8F;  // SS3: a JIS X 0212 pair follows

// The IBM extended kanji (lead bytes FA-FC) and their NEC-selected twins (rows ED and EE).
// Codes are lead << 8 | trail; a code outside the tables is returned unchanged.
unsigned IbmToNecSelected(unsigned code);
unsigned NecSelectedToIbm(unsigned code);

// The EUC-JP form (high bits set) of a Shift JIS pair as first << 8 | second, or 0 when the
// pair has none in JIS X 0208 (user-defined characters F0-F9, unassigned codes past FC4B,
// bytes that are no pair). IBM extended kanji go through their NEC-selected twins, which have
// one; nothing else can be written as EUC or JIS.
unsigned SjisPairToJis(unsigned char lead, unsigned char trail);

// With g_optEucJisIbmOnLoad, a code of the NEC-selected rows becomes its IBM extended kanji.
unsigned NecSelectedOnLoad(unsigned code);

namespace detail {
// Lead bytes by JIS first byte; trail bytes by the first byte's parity and the second byte.
struct JisToSjisTable {
    unsigned char lead[0x80];
    unsigned char trail[2][0x80];
};
constexpr JisToSjisTable MakeJisToSjisTable() {
    JisToSjisTable table{};
    for (unsigned j = 0x21; j <= 0x7E; ++j) {
        table.lead[j] = static_cast<unsigned char>(((j + 1) >> 1) + (j <= 0x5E ? 0x70 : 0xB0));
        table.trail[0][j] = static_cast<unsigned char>(j + 0x7E);
        table.trail[1][j] = static_cast<unsigned char>(j + (j < 0x60 ? 0x1F : 0x20));
    }
    return table;
}
inline constexpr JisToSjisTable kJisToSjis = MakeJisToSjisTable();
}  // namespace detail

// The Shift JIS code of a JIS X 0208 pair (high bits ignored), or 0 when a byte is outside
// 21-7E. With g_optEucJisIbmOnLoad the NEC-selected rows become IBM extended kanji. Inline
// and by table, since the EUC-JP and JIS readers call it for every kanji.
inline unsigned JisPairToSjis(unsigned char first, unsigned char second) {
    const unsigned j1 = first & 0x7Fu, j2 = second & 0x7Fu;
    if (j1 < 0x21 || j1 > 0x7E || j2 < 0x21 || j2 > 0x7E) return 0;
    const unsigned lead = detail::kJisToSjis.lead[j1];
    const unsigned code = lead << 8 | detail::kJisToSjis.trail[j1 & 1][j2];
    return lead == 0xED || lead == 0xEE ? NecSelectedOnLoad(code) : code;
}

// Shift JIS to EUC-JP; dst holds 2 x len bytes; returns the output length. Characters
// without a JIS X 0208 form and bytes that are no Shift JIS character become kSubstitute and
// are counted (defaulted and invalid), so that nothing but EUC-JP is ever written.
std::size_t SjisToEuc(const char* src, std::size_t len, char* dst, cp932::ConversionReport& report);

// Decodes one EUC-JP character from in (int Get(), -1 at the end; void PushBack(int), which
// takes back the byte last read) into out; returns its Shift JIS length (0 when the bytes were
// dropped) or -1 at the end. A JIS X 0212 character (8F and two bytes) becomes kSubstitute and
// counts as defaulted; a byte that begins no EUC-JP character is dropped and counts as invalid,
// and the byte after it is read again.
template <class Input>
int DecodeEuc(Input& in, char out[2], cp932::ConversionReport& report) {
    const int b = in.Get();
    if (b < 0) return -1;
    if (b < 0x80) {
        out[0] = static_cast<char>(b);
        return 1;
    }
    const int c = in.Get();
    if (IsEucByte(static_cast<unsigned char>(b)) && c >= 0 && IsEucByte(static_cast<unsigned char>(c))) {
        const unsigned code = JisPairToSjis(static_cast<unsigned char>(b), static_cast<unsigned char>(c));
        out[0] = static_cast<char>(code >> 8);
        out[1] = static_cast<char>(code & 0xFF);
        return 2;
    }
    if (b == kEucKanaShift && c >= 0 && IsEucKana(static_cast<unsigned char>(c))) {
        out[0] = static_cast<char>(c);
        return 1;
    }
    if (b == kEucSupplementShift && c >= 0 && IsEucByte(static_cast<unsigned char>(c))) {
        const int d = in.Get();
        if (d >= 0 && IsEucByte(static_cast<unsigned char>(d))) {
            out[0] = kSubstitute;
            ++report.defaulted;
            return 1;
        }
        if (d >= 0) in.PushBack(d);
        ++report.invalid;
        return 0;
    }
    if (c >= 0) in.PushBack(c);
    ++report.invalid;
    return 0;
}

// EUC-JP to Shift JIS with DecodeEuc; dst holds len bytes and may be src.
std::size_t EucToSjis(const char* src, std::size_t len, char* dst, cp932::ConversionReport& report);

// ISO-2022-JP (with the 8-bit katakana and shift-out forms) to Shift JIS; dst holds len
// bytes and may be src. Starts with G0 Roman, G1 katakana and shift-out off.
std::size_t JisToSjis(const char* src, std::size_t len, char* dst, cp932::ConversionReport& report);

}  // namespace kanji
