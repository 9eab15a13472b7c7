// The save loop over the line list.
#include "document/DocumentSave.h"

#include "base/Sjis.h"
#include "document/LineList.h"

namespace {

// Writes the line list through a text writer made for the wanted kanji code. Each line is cut by
// TrimmedLength, which judges its characters with IsStrippedChar, then written, then followed by a
// line end. The first failed write ends the loop and skips the flush, but the changed range and
// the substitution count gathered so far are still returned.
bool IsStrippedChar(const char* p, std::size_t count, int blanks) {
    const unsigned char c = static_cast<unsigned char>(*p);
    if (count == 2) {
        return (blanks & strip_blanks::kWideSpace) && c == 0x81 && static_cast<unsigned char>(p[1]) == 0x40;
    }
    if ((blanks & strip_blanks::kSpaceTab) && (c == ' ' || c == '\t')) return true;
    return (blanks & strip_blanks::kControls) && c >= 0x0A && c <= 0x0D;
}

}  // namespace

std::size_t TxDocumentSaver::TrimmedLength(const char* text, std::size_t length, int blanks) {
    if (blanks == 0) return length;
    const char* end = text + length;
    std::size_t kept = 0;
    // Goes forward by whole characters: a Shift_JIS trail byte can be 81, so a backward look could
    // take it and a following 40 for a wide space. With kSpaceTab, "a b\t" sets kept to 1, then 3,
    // and returns 3.
    for (const char* p = text; p < end;) {
        const std::size_t count = sjis::CharLength(p, end);
        p += count;
        if (!IsStrippedChar(p - count, count, blanks)) kept = static_cast<std::size_t>(p - text);
    }
    return kept;
}

TxSaveResult TxDocumentSaver::Save(TxLineList& lines, TxByteTarget& target, const TxSaveOptions& options) {
    TxSaveResult result;
    std::unique_ptr<TxTextWriter> writer = CreateTextWriter(options.code, target, options.writer);
    auto widen = [&result](int index) {
        if (result.firstChanged < 0) result.firstChanged = index;
        result.lastChanged = index;
    };
    bool ok = true;
    int index = 0;
    for (TxTextLine* line = lines.Head(); line && ok; line = line->next, ++index) {
        const std::size_t length = TxDocumentSaver::TrimmedLength(line->Text(), line->length, options.stripBlanks);
        ok = writer->Write(line->Text(), length);
        if (line->IsChanged()) widen(index);
        // The last line gets no terminator, not even a forced one.
        if (!line->next || !ok) continue;
        LineEnd end = line->Terminator();
        // A line inside the text always ends; the next one must not run into it.
        if (end == kLineEndNone) end = options.documentLineEnd;
        if (options.forcedLineEnd != kLineEndNone && options.forcedLineEnd != line->Terminator()) {
            end = options.forcedLineEnd;
            widen(index);
        }
        ok = writer->WriteLineEnd(end);
    }
    result.written = ok && writer->Flush();
    result.substituted = writer->Substituted();
    return result;
}
