// Status pane texts.
#include "view/StatusPanes.h"

#include <cstdio>

#include "base/CodePage932.h"
#include "base/Sjis.h"
#include "document/kanji/KanjiCode.h"
#include "document/kanji/KanjiConvert.h"

namespace {
// Formats what the status panes show, from plain values and without state. For the character code,
// CharCodeText first assembles the Shift JIS code at the caret, then EucOrJis or Unicode converts
// it for the document's kanji code. A code with no counterpart there appears as its Shift JIS
// value in parentheses. The size texts drop the sign of their differences, so the direction of a
// selection does not matter.
std::string Format(const char* format, unsigned a) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, format, a);
    return buffer;
}

std::string Format(const char* format, unsigned a, unsigned b) {
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, format, a, b);
    return buffer;
}

std::string EucOrJis(unsigned code, bool pair, bool jis) {
    if (!pair) {
        // EUC writes half-width kana as two bytes, the prefix 8E and the kana byte, so B1 shows as
        // 8EB1.
        if (!jis && sjis::IsHalfWidthKana(static_cast<unsigned char>(code))) return Format("8E%02X", code);
        return Format("%02X", code);
    }
    const unsigned euc = kanji::SjisPairToJis(static_cast<unsigned char>(code >> 8), static_cast<unsigned char>(code));
    if (euc == 0) return Format("(%04X)", code);
    // JIS uses the same two bytes with the high bits cleared: A4A2 becomes 2422.
    const unsigned mask = jis ? 0x7F : 0xFF;
    return Format("%02X%02X", (euc >> 8) & mask, euc & mask);
}

std::string Unicode(unsigned code, bool utf8) {
    const char16_t u = cp932::ToUcs2(code);
    // Zero marks a failed conversion unless the character itself is NUL.
    if (u == 0 && code != 0) return Format("(%04X)", code);
    if (!utf8) return Format("%04X", u);
    if (u != 0 && u < 0x80) return Format("%02X", u);
    if (u >= 0x800) {
        char buffer[16];
        // Three-byte UTF-8 form: U+3042 gives E38182.
        std::snprintf(buffer, sizeof buffer, "%02X%02X%02X", (u >> 12) | 0xE0, ((u >> 6) & 0x3F) | 0x80,
                      (u & 0x3F) | 0x80);
        return buffer;
    }
    // Two-byte form: U+0391 gives CE91.
    return Format("%02X%02X", (u >> 6) | 0xC0, (u & 0x3F) | 0x80);
}
}  // namespace

const char* ModePaneText(bool selectionLock, bool rectangle, bool inserts) {
    if (selectionLock) return rectangle ? "矩選" : "選択";
    if (rectangle) return "矩形";
    return inserts ? "挿入" : "上書";
}

std::string PositionPaneText(int line, int column) {
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%d 行 %d 列", line, column);
    return buffer;
}

std::string CharCodeText(const char* at, int length, int kanjiCode, bool alwaysSjis) {
    if (length <= 0) return std::string();
    // The end pointer bounds the length check to the line's remaining bytes.
    const bool pair = sjis::CharLength(at, at + length) == 2;
    const unsigned char first = static_cast<unsigned char>(at[0]);
    const unsigned code = pair ? (first << 8 | static_cast<unsigned char>(at[1])) : first;
    // Relies on the order of the kanji code constants: those below kKanjiCodeEuc show the Shift
    // JIS code unchanged.
    if (alwaysSjis || kanjiCode < kKanjiCodeEuc) return Format(pair ? "%04X" : "%02X", code);
    switch (kanjiCode) {
    case kKanjiCodeEuc: return EucOrJis(code, pair, false);
    case kKanjiCodeJis: return EucOrJis(code, pair, true);
    case kKanjiCodeUtf8: case kKanjiCodeUtf8N: return Unicode(code, true);
    default: return Unicode(code, false);
    }
}

const char* LineEndText(int terminator, bool hasNextLine) {
    switch (terminator) {
    case 3: return "CRLF";
    case 2: return "LF";
    case 1: return "CR";
    default: return hasNextLine ? "CONT" : "";
    }
}

std::string RectangleSizeText(int columns, int rows) {
    // The column count is a plain difference, but rows include both ends: a row difference of 3
    // shows as 4.
    return Format("%d x %d", static_cast<unsigned>(columns < 0 ? -columns : columns),
                  static_cast<unsigned>((rows < 0 ? -rows : rows) + 1));
}

std::string SpanSizeText(int characters, int bytes) {
    return Format("%d [%d]", static_cast<unsigned>(characters < 0 ? -characters : characters),
                  static_cast<unsigned>(bytes < 0 ? -bytes : bytes));
}

std::string RowCountText(int rows) { return Format("%d 行", static_cast<unsigned>(rows)); }

int CoveredRows(int firstRow, int lastRow, int lastColumn) {
    // Rows 2 to 5 cover 4 rows, or 3 when the end lies at column 0. A selection within one row
    // counts 1 even at column 0.
    return lastRow - firstRow + (lastColumn == 0 && lastRow > firstRow ? 0 : 1);
}
