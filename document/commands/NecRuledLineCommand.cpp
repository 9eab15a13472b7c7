/*
 * Scans the bytes of each line in a range and replaces the two-byte codes found in two tables by
 * box characters, punctuation or single ASCII-range bytes. The inherited walk hands over one line
 * at a time, and the lookup gives an empty string for a code that has no replacement. All
 * conversions in a line are gathered into one edit from the first converted code to the last, so a
 * line costs at most one undo record.
 */
#include "document/commands/NecRuledLineCommand.h"

#include "base/Sjis.h"
#include "document/EditorDoc.h"

namespace {

// Both ends of a run are included, and every code in it gets the same text.
struct CodeRun {
    unsigned first;
    unsigned last;
    const char* text;
};

// 0x86A2-0x86ED: every code has a box character or punctuation.
constexpr CodeRun kDoubleByte[] = {
    {0x86A2, 0x86A2, "─"}, {0x86A3, 0x86A3, "━"}, {0x86A4, 0x86A4, "│"}, {0x86A5, 0x86A5, "┃"},
    {0x86A6, 0x86A6, "‥"}, {0x86A7, 0x86A7, "…"}, {0x86A8, 0x86A9, "："}, {0x86AA, 0x86AA, "‥"},
    {0x86AB, 0x86AB, "…"}, {0x86AC, 0x86AD, "："}, {0x86AE, 0x86B0, "┌"}, {0x86B1, 0x86B1, "┏"},
    {0x86B2, 0x86B4, "┐"}, {0x86B5, 0x86B5, "┓"}, {0x86B6, 0x86B8, "└"}, {0x86B9, 0x86B9, "┗"},
    {0x86BA, 0x86BC, "┘"}, {0x86BD, 0x86BD, "┛"}, {0x86BE, 0x86BE, "├"}, {0x86BF, 0x86BF, "┝"},
    {0x86C0, 0x86C2, "┠"}, {0x86C3, 0x86C5, "┣"}, {0x86C6, 0x86C6, "┤"}, {0x86C7, 0x86C7, "┥"},
    {0x86C8, 0x86CA, "┨"}, {0x86CB, 0x86CD, "┫"}, {0x86CE, 0x86CE, "┬"}, {0x86CF, 0x86D2, "┯"},
    {0x86D3, 0x86D5, "┳"}, {0x86D6, 0x86D6, "┴"}, {0x86D7, 0x86D9, "┷"}, {0x86DA, 0x86DA, "┸"},
    {0x86DB, 0x86DD, "┻"}, {0x86DE, 0x86DE, "┼"}, {0x86DF, 0x86E1, "┿"}, {0x86E2, 0x86E4, "╂"},
    {0x86E5, 0x86ED, "╋"},
};

// 0x8643-0x868F: single bytes; 0x867F is no character.
constexpr CodeRun kSingleByte[] = {
    {0x8643, 0x8644, "-"},    {0x8645, 0x8646, "|"}, {0x8647, 0x8648, "\xA5"}, {0x8649, 0x864A, ":"},
    {0x864B, 0x864C, "\xA5"}, {0x864D, 0x864E, ":"}, {0x864F, 0x867E, "+"},    {0x8680, 0x868F, "+"},
};

}  // namespace

// 0x86B3 lies in the run 0x86B2 to 0x86B4 and gives "┐". 0x867F falls between two runs of the
// second table and gives the empty string, which callers must take as leave unchanged.
std::string NecRuledLineReplacement(unsigned code) {
    for (const CodeRun& run : kDoubleByte) {
        if (code >= run.first && code <= run.last) return run.text;
    }
    for (const CodeRun& run : kSingleByte) {
        if (code >= run.first && code <= run.last) return run.text;
    }
    return std::string();
}

// No fold repair is asked for: each converted code yields at least one byte, so a line is never
// emptied.
TxEditorLine98Command::TxEditorLine98Command(int firstLine, int lastLine, int direction)
    : TxEditorLineWalkCommand(firstLine, lastLine, direction, false, false) {}

bool TxEditorLine98Command::EditLine(TxEditorDoc* doc, int index, TxTextLine* line) {
    const char* text = line->Text();
    const char* end = text + line->Length();
    int spanStart = -1;
    int spanEnd = -1;
    std::string replacement;
    std::string pending;  // unconvertible characters after the last converted one
    for (const char* p = text; p < end;) {
        int bytes = static_cast<int>(sjis::CharLength(p, end));
        std::string converted;
        if (bytes == 2) {
            // The bytes are made unsigned before they are combined, since a signed char of 0x80 or
            // more would be negative. Bytes 0x86 and 0xA2 give 0x86A2.
            converted = NecRuledLineReplacement((static_cast<unsigned char>(p[0]) << 8) | static_cast<unsigned char>(p[1]));
        }
        if (!converted.empty()) {
            if (spanStart < 0) spanStart = static_cast<int>(p - text);
            // Characters between two converted codes join the replacement only once the second
            // code turns up. For code, "B", code, "C" the edit covers the first three, while "C"
            // stays in pending and is left untouched in the line.
            replacement += pending;
            pending.clear();
            replacement += converted;
            spanEnd = static_cast<int>(p - text) + bytes;
        } else if (spanStart >= 0) {
            pending.append(p, bytes);
        }
        p += bytes;
    }
    // Without a converted code there is no span, and the line is reported as unchanged so that the
    // walk does not lay it out.
    if (spanStart < 0) return false;
    return ReplaceInLine(doc, index, spanStart, spanEnd - spanStart, replacement);
}
