// The built-in fuzzy equivalence table, laid out from the code charts of code page 932.
#include "language/FuzzyTable.h"

#include <array>

#include "language/FuzzyFlags.h"

namespace {

using fuzzy::kCase;
using fuzzy::kIbmKanji;
using fuzzy::kKana;
using fuzzy::kMinus;
using fuzzy::kOldKana;
using fuzzy::kPunctuation;
using fuzzy::kSmallKana;
using fuzzy::kWidth;

// Full-width forms of the ASCII codes 0x20-0x7E.
const std::uint16_t kFullWidthAscii[95] = {
    0x8140, 0x8149, 0x8168, 0x8194, 0x8190, 0x8193, 0x8195, 0x8166, 0x8169, 0x816A, 0x8196, 0x817B,
    0x8143, 0x817C, 0x8144, 0x815E, 0x824F, 0x8250, 0x8251, 0x8252, 0x8253, 0x8254, 0x8255, 0x8256,
    0x8257, 0x8258, 0x8146, 0x8147, 0x8183, 0x8181, 0x8184, 0x8148, 0x8197, 0x8260, 0x8261, 0x8262,
    0x8263, 0x8264, 0x8265, 0x8266, 0x8267, 0x8268, 0x8269, 0x826A, 0x826B, 0x826C, 0x826D, 0x826E,
    0x826F, 0x8270, 0x8271, 0x8272, 0x8273, 0x8274, 0x8275, 0x8276, 0x8277, 0x8278, 0x8279, 0x816D,
    0x818F, 0x816E, 0x814F, 0x8151, 0x8165, 0x8281, 0x8282, 0x8283, 0x8284, 0x8285, 0x8286, 0x8287,
    0x8288, 0x8289, 0x828A, 0x828B, 0x828C, 0x828D, 0x828E, 0x828F, 0x8290, 0x8291, 0x8292, 0x8293,
    0x8294, 0x8295, 0x8296, 0x8297, 0x8298, 0x8299, 0x829A, 0x816F, 0x8162, 0x8170, 0x8150};

// One kana sound: its hiragana code, its half-width katakana, the half-width voicing mark of a
// voiced or semi-voiced sound, whether a small form exists, and its half-width small form.
struct KanaSound {
    // Where a small form exists, its code is this one minus 1.
    std::uint16_t hiragana;
    unsigned char halfWidth;
    // 0 for an unvoiced sound, otherwise 0xDE (voiced) or 0xDF (semi-voiced).
    unsigned char voicingMark;
    bool hasSmall;
    // 0 when there is no half-width small form, which can be so even with hasSmall set, as for
    // 0x82ED.
    unsigned char smallHalfWidth;
};

// The sounds in the order of the syllabary, then wo and n.
const KanaSound kKanaSounds[71] = {
    {0x82A0, 0xB1, 0, true, 0xA7},    {0x82A2, 0xB2, 0, true, 0xA8},    {0x82A4, 0xB3, 0, true, 0xA9},
    {0x82A6, 0xB4, 0, true, 0xAA},    {0x82A8, 0xB5, 0, true, 0xAB},    {0x82A9, 0xB6, 0, false, 0},
    {0x82AB, 0xB7, 0, false, 0},      {0x82AD, 0xB8, 0, false, 0},      {0x82AF, 0xB9, 0, false, 0},
    {0x82B1, 0xBA, 0, false, 0},      {0x82AA, 0xB6, 0xDE, false, 0},   {0x82AC, 0xB7, 0xDE, false, 0},
    {0x82AE, 0xB8, 0xDE, false, 0},   {0x82B0, 0xB9, 0xDE, false, 0},   {0x82B2, 0xBA, 0xDE, false, 0},
    {0x82B3, 0xBB, 0, false, 0},      {0x82B5, 0xBC, 0, false, 0},      {0x82B7, 0xBD, 0, false, 0},
    {0x82B9, 0xBE, 0, false, 0},      {0x82BB, 0xBF, 0, false, 0},      {0x82B4, 0xBB, 0xDE, false, 0},
    {0x82B6, 0xBC, 0xDE, false, 0},   {0x82B8, 0xBD, 0xDE, false, 0},   {0x82BA, 0xBE, 0xDE, false, 0},
    {0x82BC, 0xBF, 0xDE, false, 0},   {0x82BD, 0xC0, 0, false, 0},      {0x82BF, 0xC1, 0, false, 0},
    {0x82C2, 0xC2, 0, true, 0xAF},    {0x82C4, 0xC3, 0, false, 0},      {0x82C6, 0xC4, 0, false, 0},
    {0x82BE, 0xC0, 0xDE, false, 0},   {0x82C0, 0xC1, 0xDE, false, 0},   {0x82C3, 0xC2, 0xDE, false, 0},
    {0x82C5, 0xC3, 0xDE, false, 0},   {0x82C7, 0xC4, 0xDE, false, 0},   {0x82C8, 0xC5, 0, false, 0},
    {0x82C9, 0xC6, 0, false, 0},      {0x82CA, 0xC7, 0, false, 0},      {0x82CB, 0xC8, 0, false, 0},
    {0x82CC, 0xC9, 0, false, 0},      {0x82CD, 0xCA, 0, false, 0},      {0x82D0, 0xCB, 0, false, 0},
    {0x82D3, 0xCC, 0, false, 0},      {0x82D6, 0xCD, 0, false, 0},      {0x82D9, 0xCE, 0, false, 0},
    {0x82CE, 0xCA, 0xDE, false, 0},   {0x82D1, 0xCB, 0xDE, false, 0},   {0x82D4, 0xCC, 0xDE, false, 0},
    {0x82D7, 0xCD, 0xDE, false, 0},   {0x82DA, 0xCE, 0xDE, false, 0},   {0x82CF, 0xCA, 0xDF, false, 0},
    {0x82D2, 0xCB, 0xDF, false, 0},   {0x82D5, 0xCC, 0xDF, false, 0},   {0x82D8, 0xCD, 0xDF, false, 0},
    {0x82DB, 0xCE, 0xDF, false, 0},   {0x82DC, 0xCF, 0, false, 0},      {0x82DD, 0xD0, 0, false, 0},
    {0x82DE, 0xD1, 0, false, 0},      {0x82DF, 0xD2, 0, false, 0},      {0x82E0, 0xD3, 0, false, 0},
    {0x82E2, 0xD4, 0, true, 0xAC},    {0x82E4, 0xD5, 0, true, 0xAD},    {0x82E6, 0xD6, 0, true, 0xAE},
    {0x82E7, 0xD7, 0, false, 0},      {0x82E8, 0xD8, 0, false, 0},      {0x82E9, 0xD9, 0, false, 0},
    {0x82EA, 0xDA, 0, false, 0},      {0x82EB, 0xDB, 0, false, 0},      {0x82ED, 0xDC, 0, true, 0},
    {0x82F0, 0xA6, 0, false, 0},      {0x82F1, 0xDD, 0, false, 0}};

// Runs of IBM extended characters: the NEC-selected (or NEC special) codes and their IBM codes.
struct IbmRun {
    std::uint16_t necFirst;
    // Inclusive. The IBM code of an entry is ibmFirst plus its distance from necFirst, so a run
    // must have no gap on either side.
    std::uint16_t necLast;
    std::uint16_t ibmFirst;
};

// Runs break where either side skips trail byte 0x7F or moves to a new lead byte: 0xED40-0xED62 is
// 35 codes and ends at 0xFA7E, so the next run starts at 0xFA80.
const IbmRun kIbmRuns[] = {
    {0xEEEF, 0xEEF8, 0xFA40}, {0x8754, 0x875D, 0xFA4A}, {0x81CA, 0x81CA, 0xFA54}, {0xEEFA, 0xEEFC, 0xFA55},
    {0x878A, 0x878A, 0xFA58}, {0x8782, 0x8782, 0xFA59}, {0x8784, 0x8784, 0xFA5A}, {0x879A, 0x879A, 0xFA5B},
    {0xED40, 0xED62, 0xFA5C}, {0xED63, 0xED7E, 0xFA80}, {0xED80, 0xEDE0, 0xFA9C}, {0xEDE1, 0xEDFC, 0xFB40},
    {0xEE40, 0xEE62, 0xFB5C}, {0xEE63, 0xEE7E, 0xFB80}, {0xEE80, 0xEEE0, 0xFB9C}, {0xEEE1, 0xEEEC, 0xFC40}};

// The katakana code of a hiragana code (the katakana row skips the trail byte 0x7F).
std::uint16_t KatakanaOf(std::uint16_t hiragana) {
    // 0x82DD gives 0x837E unchanged, while 0x82DE would give 0x837F and is moved up to 0x8380.
    std::uint16_t code = static_cast<std::uint16_t>(hiragana - 0x829F + 0x8340);
    return code >= 0x837F ? static_cast<std::uint16_t>(code + 1) : code;
}

// Appends rows to a vector owned by the caller. The order of the Add calls is the table order,
// which also fixes the order of characters inside each class string.
class TableBuilder {
public:
    // Construction itself adds the empty row 0, so a table takes exactly one builder.
    explicit TableBuilder(std::vector<FuzzyCharEntry>& rows) : rows_(rows) { rows_.push_back(FuzzyCharEntry{}); }

    void Add(std::uint16_t code, int group, std::uint32_t bits) {
        // Zeroing the entry ends the text with a NUL after one or two bytes, which readers of text
        // as a C string rely on.
        FuzzyCharEntry entry{};
        if (code > 0xFF) {
            entry.text[0] = static_cast<char>(code >> 8);
            entry.text[1] = static_cast<char>(code & 0xFF);
        } else {
            entry.text[0] = static_cast<char>(code);
        }
        // Group numbers stay below 0x10000 and the fuzzy bits start there, so the two halves of
        // the word never overlap.
        entry.word = static_cast<std::uint32_t>(group) | bits;
        rows_.push_back(entry);
    }

    // Packs the two single-byte characters like one double-byte code: 0xB6 and 0xDE become 0xB6DE,
    // and Add stores them as two bytes.
    void AddPair(unsigned char kana, unsigned char mark, int group, std::uint32_t bits) {
        Add(static_cast<std::uint16_t>(kana << 8 | mark), group, bits);
    }

private:
    std::vector<FuzzyCharEntry>& rows_;
};

// Codes 0x20-0x40 give groups 1-33, 0x5B-0x60 give 60-65 and 0x7B-0x7E give 66-69. The gap 34-59
// belongs to the letters, which must not be passed in.
int AsciiGroup(int c) {
    if (c <= 0x40) return c - 0x20 + 1;
    if (c <= 0x60) return 60 + (c - 0x5B);
    return 66 + (c - 0x7B);
}

void AddAscii(TableBuilder& table) {
    for (int c = 0x20; c <= 0x7E; ++c) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) continue;
        int group = AsciiGroup(c);
        std::uint16_t full = kFullWidthAscii[c - 0x20];
        table.Add(static_cast<std::uint16_t>(c), group, 0);
        // The extra rows go between the ASCII and the full-width row to keep codes ascending:
        // 0x2C, 0xA4, 0x8141, 0x8143 for the comma. With kPunctuation alone the first two match
        // each other and so do the last two; adding kWidth joins all four.
        if (c == ',') {
            table.Add(0xA4, group, kPunctuation);
            table.Add(0x8141, group, kWidth | kPunctuation);
        } else if (c == '.') {
            table.Add(0xA1, group, kPunctuation);
            table.Add(0x8142, group, kWidth | kPunctuation);
        } else if (c == '-') {
            table.Add(0xB0, group, kMinus);
            table.Add(0x815B, group, kWidth | kMinus);
        }
        table.Add(full, group, kWidth);
    }
}

void AddLetters(TableBuilder& table) {
    for (int i = 0; i < 26; ++i) {
        // Groups 34-59. The lower-case half-width letter is the plain form; upper case and full
        // width each add their own bit.
        int group = 34 + i;
        table.Add(static_cast<std::uint16_t>('A' + i), group, kCase);
        table.Add(static_cast<std::uint16_t>('a' + i), group, 0);
        table.Add(static_cast<std::uint16_t>(0x8260 + i), group, kCase | kWidth);
        table.Add(static_cast<std::uint16_t>(0x8281 + i), group, kWidth);
    }
}

void AddKana(TableBuilder& table) {
    for (int i = 0; i < 71; ++i) {
        const KanaSound& sound = kKanaSounds[i];
        // Groups 70-140. The plain form is the half-width katakana; full-width katakana adds
        // kWidth, and hiragana adds kWidth and kKana. With kKana alone, 0x82A0 and 0x8341
        // therefore match each other but not the half-width 0xB1.
        int group = 70 + i;
        // Rows of a group in ascending code order; a voiced half-width pair (two bytes above
        // every double-byte kana code) comes last.
        if (sound.smallHalfWidth) table.Add(sound.smallHalfWidth, group, kSmallKana);
        if (!sound.voicingMark) table.Add(sound.halfWidth, group, 0);
        if (sound.hasSmall) table.Add(static_cast<std::uint16_t>(sound.hiragana - 1), group, kWidth | kKana | kSmallKana);
        table.Add(sound.hiragana, group, kWidth | kKana);
        std::uint16_t katakana = KatakanaOf(sound.hiragana);
        // Depends on the positions in kKanaSounds, so inserting a sound before these two would
        // attach the old kana to the wrong groups.
        bool oldKana = i == 1 || i == 3;  // i and e: wi and we
        if (oldKana) table.Add(static_cast<std::uint16_t>(i == 1 ? 0x82EE : 0x82EF), group, kWidth | kKana | kOldKana);
        // Subtracting 1 never lands on the skipped 0x7F, because no sound with a small form has
        // the katakana code 0x8380.
        if (sound.hasSmall) table.Add(static_cast<std::uint16_t>(katakana - 1), group, kWidth | kSmallKana);
        table.Add(katakana, group, kWidth);
        if (oldKana) table.Add(static_cast<std::uint16_t>(i == 1 ? 0x8390 : 0x8391), group, kWidth | kOldKana);
        if (sound.voicingMark) table.AddPair(sound.halfWidth, sound.voicingMark, group, 0);
    }
}

// Groups 141-145: brackets, the two voicing marks standing alone, and the middle dot, each as a
// half-width and full-width pair.
void AddMarks(TableBuilder& table) {
    const std::uint16_t pairs[5][2] = {{0xA2, 0x8175}, {0xA3, 0x8176}, {0xDE, 0x814A}, {0xDF, 0x814B}, {0xA5, 0x8145}};
    for (int i = 0; i < 5; ++i) {
        table.Add(pairs[i][0], 141 + i, 0);
        table.Add(pairs[i][1], 141 + i, kWidth);
    }
}

// Greek takes groups 146-169 and Cyrillic 170-202. Both cases carry kWidth although no half-width
// row exists, so only kCase decides whether they match.
void AddGreekAndCyrillic(TableBuilder& table) {
    for (int i = 0; i < 24; ++i) {
        table.Add(static_cast<std::uint16_t>(0x839F + i), 146 + i, kCase | kWidth);
        table.Add(static_cast<std::uint16_t>(0x83BF + i), 146 + i, kWidth);
    }
    for (int i = 0; i < 33; ++i) {
        int small = 0x8470 + i;
        // From i = 15 on, every small code moves up by one: 0x847F becomes 0x8480, and the last is
        // 0x8491.
        if (small >= 0x847F) ++small;  // the trail byte 0x7F is not used
        table.Add(static_cast<std::uint16_t>(0x8440 + i), 170 + i, kCase | kWidth);
        table.Add(static_cast<std::uint16_t>(small), 170 + i, kWidth);
    }
}

void AddIbmKanji(TableBuilder& table) {
    int group = 203;
    for (const IbmRun& run : kIbmRuns) {
        // Code and group advance together, so each pair gets a group of its own, from 203 (0xEEEF
        // with 0xFA40) to 590.
        for (int nec = run.necFirst; nec <= run.necLast; ++nec, ++group) {
            table.Add(static_cast<std::uint16_t>(nec), group, 0);
            table.Add(static_cast<std::uint16_t>(run.ibmFirst + (nec - run.necFirst)), group, kIbmKanji);
        }
    }
}

std::vector<FuzzyCharEntry> BuildTable() {
    std::vector<FuzzyCharEntry> rows;
    // One empty row, 92 ASCII, 104 letters, 246 kana, 10 marks, 114 Greek and Cyrillic and 776 IBM
    // rows make 1343. Adjust it when rows are added, to avoid regrowth.
    rows.reserve(1343);
    TableBuilder table(rows);
    AddAscii(table);
    AddLetters(table);
    AddKana(table);
    AddMarks(table);
    AddGreekAndCyrillic(table);
    AddIbmKanji(table);
    return rows;
}

}  // namespace

std::uint16_t FuzzyCharEntry::Code() const {
    // The unsigned casts keep bytes from 0x80 up from being sign-extended into the high bits. The
    // empty row gives 0.
    unsigned char first = static_cast<unsigned char>(text[0]);
    if (text[1] == '\0') return first;
    return static_cast<std::uint16_t>(first << 8 | static_cast<unsigned char>(text[1]));
}

// Built on the first call and kept until the program ends, so callers may hold the reference.
const std::vector<FuzzyCharEntry>& FuzzyCharTable() {
    static const std::vector<FuzzyCharEntry> table = BuildTable();
    return table;
}

bool IsVoicedKanaPair(unsigned char kana, unsigned char mark) {
    // Bit 0 of an entry: the voicing mark follows; bit 1: the semi-voicing mark.
    static const auto marks = [] {
        std::array<std::uint8_t, 256> bits{};
        for (const KanaSound& sound : kKanaSounds) {
            // Bits are OR-ed because one kana can take both marks: 0xCA ends up as 3, so either
            // mark matches. 0xB6 holds only 1, so with 0xDF the result is 1 & 2 = 0, false.
            if (sound.voicingMark) bits[sound.halfWidth] |= sound.voicingMark == 0xDE ? 1 : 2;
        }
        return bits;
    }();
    if (mark != 0xDE && mark != 0xDF) return false;
    return (marks[kana] & (mark == 0xDE ? 1 : 2)) != 0;
}
