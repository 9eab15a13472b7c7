// The width and kana conversion tables, built once from the code order of JIS X 0201 and
// JIS X 0208, and the conversion of one character.
#include "document/CharWidth.h"

#include "base/Sjis.h"

#include <cstdint>

using namespace char_width;

namespace {

// Full-width forms of the ASCII characters 0x21-0x7E in code order; the double quote,
// apostrophe and grave accent take the curly quotes, the backslash the yen sign and the
// tilde the overline.
const std::uint16_t kAsciiFull[94] = {
    0x8149, 0x8168, 0x8194, 0x8190, 0x8193, 0x8195, 0x8166, 0x8169, 0x816A, 0x8196, 0x817B, 0x8143,
    0x817C, 0x8144, 0x815E, 0x824F, 0x8250, 0x8251, 0x8252, 0x8253, 0x8254, 0x8255, 0x8256, 0x8257,
    0x8258, 0x8146, 0x8147, 0x8183, 0x8181, 0x8184, 0x8148, 0x8197, 0x8260, 0x8261, 0x8262, 0x8263,
    0x8264, 0x8265, 0x8266, 0x8267, 0x8268, 0x8269, 0x826A, 0x826B, 0x826C, 0x826D, 0x826E, 0x826F,
    0x8270, 0x8271, 0x8272, 0x8273, 0x8274, 0x8275, 0x8276, 0x8277, 0x8278, 0x8279, 0x816D, 0x818F,
    0x816E, 0x814F, 0x8151, 0x8165, 0x8281, 0x8282, 0x8283, 0x8284, 0x8285, 0x8286, 0x8287, 0x8288,
    0x8289, 0x828A, 0x828B, 0x828C, 0x828D, 0x828E, 0x828F, 0x8290, 0x8291, 0x8292, 0x8293, 0x8294,
    0x8295, 0x8296, 0x8297, 0x8298, 0x8299, 0x829A, 0x816F, 0x8162, 0x8170, 0x8150,
};

// Full-width katakana of the half-width codes 0xA6-0xDD in code order (0xB0, the long-vowel
// mark, is a kana symbol and listed with them).
const std::uint16_t kKanaFull[56] = {
    0x8392, 0x8340, 0x8342, 0x8344, 0x8346, 0x8348, 0x8383, 0x8385, 0x8387, 0x8362, 0x815B, 0x8341,
    0x8343, 0x8345, 0x8347, 0x8349, 0x834A, 0x834C, 0x834E, 0x8350, 0x8352, 0x8354, 0x8356, 0x8358,
    0x835A, 0x835C, 0x835E, 0x8360, 0x8363, 0x8365, 0x8367, 0x8369, 0x836A, 0x836B, 0x836C, 0x836D,
    0x836E, 0x8371, 0x8374, 0x8377, 0x837A, 0x837D, 0x837E, 0x8380, 0x8381, 0x8382, 0x8384, 0x8386,
    0x8388, 0x8389, 0x838A, 0x838B, 0x838C, 0x838D, 0x838F, 0x8393,
};

struct KanaSymbol {
    unsigned char half;
    std::uint16_t full;
};

// ｡ ｢ ｣ ､ ･ ｰ ﾞ ﾟ and 。 「 」 、 ・ ー ゛ ゜.
const KanaSymbol kKanaSymbolPairs[] = {
    {0xA1, 0x8142}, {0xA2, 0x8175}, {0xA3, 0x8176}, {0xA4, 0x8141},
    {0xA5, 0x8145}, {0xB0, 0x815B}, {0xDE, 0x814A}, {0xDF, 0x814B},
};

constexpr unsigned char kHalfVoiced = 0xDE;
constexpr unsigned char kHalfSemiVoiced = 0xDF;
constexpr unsigned kFullVoiced = 0x814A;
constexpr unsigned kFullSemiVoiced = 0x814B;
constexpr unsigned kHiraganaFirst = 0x829F;
constexpr unsigned kHiraganaLast = 0x82F1;
constexpr unsigned kKatakanaFirst = 0x8340;
constexpr unsigned kKatakanaLast = 0x8393;  // ン; ヴ (8394) has no hiragana

// Row of one byte from 0x20 to 0xDF. The mask is stored already shifted by kToFullShift, so a kind
// is tested against it directly; a voiced or semiVoiced of 0 means that the byte takes no such
// mark.
struct HalfRow {
    std::uint16_t mask = 0;  // half-to-full classes
    std::uint16_t full = 0;
    std::uint16_t voiced = 0;
    std::uint16_t semiVoiced = 0;
};

// half[0] of 0 means no half-width form, half[1] of 0 a one-byte one; ガ (834B) holds B6 DE, the
// base and its mark.
struct FullRow {
    std::uint16_t mask = 0;  // full-to-half classes, kToHiragana, kToKatakana
    unsigned char half[2] = {0, 0};
    std::uint16_t kana = 0;
};

constexpr int kHalfRows = 0xE0 - 0x20;
// Two rows of trails 40-FF and a short one of 40-9F, 480 entries in all; the sum must match the
// ranges FullRowIndex accepts.
constexpr int kFullRows = 0xC0 + 0xC0 + 0x60;

// Row of a code in 8140-81FF, 8240-82FF or 8340-839F; -1 outside.
int FullRowIndex(unsigned code) {
    unsigned lead = code >> 8, trail = code & 0xFF;
    // Without this check a low trail would land on the entry of another code: 8210 would give
    // 0x90, which belongs to 81D0. Single bytes have lead 0 and end at -1.
    if (trail < 0x40) return -1;
    if (lead == 0x81 || lead == 0x82) return static_cast<int>((lead - 0x81) * 0xC0 + trail - 0x40);
    if (lead == 0x83 && trail <= 0x9F) return static_cast<int>(0x180 + trail - 0x40);
    return -1;
}

// Both kana blocks run in the same order, so the offset carries over, apart from one gap: 82DD
// gives 837E, while 82DE would give 837F and moves on to 8380.
unsigned KatakanaOfHiragana(unsigned hiragana) {
    unsigned katakana = kKatakanaFirst + (hiragana - kHiraganaFirst);
    return katakana >= 0x837F ? katakana + 1 : katakana;  // 837F is no character
}

struct Tables {
    HalfRow half[kHalfRows];
    FullRow full[kFullRows];

    FullRow& Full(unsigned code) { return full[FullRowIndex(code)]; }

    // Links a byte and its full-width code in both directions. The half row's mask is assigned,
    // since a byte belongs to one class, but the full row's is OR-ed, since a katakana row later
    // gains kToHiragana as well.
    void Pair(unsigned char byte, int cls, unsigned fullCode) {
        half[byte - 0x20].mask = static_cast<std::uint16_t>(cls << kToFullShift);
        half[byte - 0x20].full = static_cast<std::uint16_t>(fullCode);
        FullRow& row = Full(fullCode);
        row.mask |= static_cast<std::uint16_t>(cls);
        row.half[0] = byte;
    }

    void VoicedForm(unsigned fullCode, unsigned char base, unsigned char mark) {
        FullRow& row = Full(fullCode);
        row.mask |= kKatakana;
        row.half[0] = base;
        row.half[1] = mark;
    }

    Tables() {
        Pair(0x20, kSpace, 0x8140);
        for (unsigned char c = 0x21; c <= 0x7E; ++c) {
            bool digit = c >= '0' && c <= '9';
            bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
            Pair(c, digit ? kDigits : letter ? kLetters : kAsciiSymbols, kAsciiFull[c - 0x21]);
        }
        for (const KanaSymbol& symbol : kKanaSymbolPairs) Pair(symbol.half, kKanaSymbols, symbol.full);
        for (unsigned char c = 0xA6; c <= 0xDD; ++c) {
            // Already paired as a kana symbol; a second Pair would change its class to kKatakana.
            if (c == 0xB0) continue;
            unsigned fullCode = kKanaFull[c - 0xA6];
            Pair(c, kKatakana, fullCode);
            HalfRow& row = half[c - 0x20];
            bool voicedRow = (c >= 0xB6 && c <= 0xC4) || (c >= 0xCA && c <= 0xCE);  // ｶ-ﾄ, ﾊ-ﾎ
            // JIS X 0208 puts the voiced form right after its base, and for ﾊ-ﾎ the semi-voiced
            // one after that: CA is 836E, so its forms are 836F and 8370.
            if (voicedRow) row.voiced = static_cast<std::uint16_t>(fullCode + 1);
            // The code after ウ (8345) is the small ェ (8346), so this form cannot be derived by
            // adding 1.
            if (c == 0xB3) row.voiced = 0x8394;  // ｳﾞ is ヴ
            if (c >= 0xCA && c <= 0xCE) row.semiVoiced = static_cast<std::uint16_t>(fullCode + 2);
            if (row.voiced) VoicedForm(row.voiced, c, kHalfVoiced);
            if (row.semiVoiced) VoicedForm(row.semiVoiced, c, kHalfSemiVoiced);
        }
        // Runs over 829F-82F1, which reaches katakana up to 8393. Katakana from 8394 on get no
        // kToHiragana bit, so that conversion returns 0 for them.
        for (unsigned code = kHiraganaFirst; code <= kHiraganaLast; ++code) {
            unsigned katakana = KatakanaOfHiragana(code);
            Full(code).mask |= kToKatakana;
            Full(code).kana = static_cast<std::uint16_t>(katakana);
            Full(katakana).mask |= kToHiragana;
            Full(katakana).kana = static_cast<std::uint16_t>(code);
        }
    }
};

const Tables& GetTables() {
    static const Tables tables;
    return tables;
}

void WriteCode(unsigned code, char* out) {
    out[0] = static_cast<char>(code >> 8);
    out[1] = static_cast<char>(code & 0xFF);
}

}  // namespace

int ConvertCharWidth(int kind, unsigned code, unsigned* next, char* out) {
    // The mark is saved and *next cleared first, so the early returns already report that no mark
    // was consumed. With a null next no voiced form is chosen.
    unsigned following = next ? *next : 0;
    if (next) *next = 0;
    const Tables& tables = GetTables();
    if (code >= 0x20 && code < 0xE0) {
        const HalfRow& row = tables.half[code - 0x20];
        if (!(row.mask & kind)) return 0;
        unsigned result = row.full;
        // The mark may be half-width or full-width: B6 followed by DE or 814A gives 834B. A kana
        // without the matching form keeps its plain result, and the mark is left to be handled as
        // a character of its own.
        if (row.semiVoiced && (following == kHalfSemiVoiced || following == kFullSemiVoiced)) {
            result = row.semiVoiced;
        } else if (row.voiced && (following == kHalfVoiced || following == kFullVoiced)) {
            result = row.voiced;
        }
        if (result != row.full && next) *next = following;
        WriteCode(result, out);
        return 2;
    }
    int index = FullRowIndex(code);
    if (index < 0) return 0;
    const FullRow& row = tables.full[index];
    if (!(row.mask & kind)) return 0;
    // These two are compared as whole values, not as bits, so a kind that combines one of them
    // with other classes goes on to the half-width output below.
    if (kind == kToKatakana || kind == kToHiragana) {
        if (!row.kana) return 0;
        WriteCode(row.kana, out);
        return 2;
    }
    if (!row.half[0]) return 0;
    out[0] = static_cast<char>(row.half[0]);
    if (!row.half[1]) return 1;
    out[1] = static_cast<char>(row.half[1]);
    return 2;
}

int ConvertCharWidthAt(int kind, const char* p, const char* end, char* out, int* consumed) {
    int length = static_cast<int>(sjis::CharLength(p, end));
    *consumed = length;
    if (length == 0) return 0;
    // The cast matters where char is signed: a lead such as 83 would otherwise sign-extend and
    // spoil the code.
    auto byte = [](const char* q) { return static_cast<unsigned char>(*q); };
    unsigned code = length == 2 ? (byte(p) << 8 | byte(p + 1)) : byte(p);
    const char* after = p + length;
    int nextLength = static_cast<int>(sjis::CharLength(after, end));
    unsigned next = nextLength == 2 ? (byte(after) << 8 | byte(after + 1)) : nextLength == 1 ? byte(after) : 0;
    int written = ConvertCharWidth(kind, code, &next, out);
    // B6 DE consumes 2 bytes and B6 81 4A consumes 3. Without a conversion *consumed stays at the
    // character's own length, so the caller can still step over it.
    if (written > 0 && next != 0) *consumed += nextLength;
    return written;
}
