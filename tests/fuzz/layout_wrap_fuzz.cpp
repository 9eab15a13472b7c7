// Wrap layout over any bytes ends, keeps its row invariants and maps every character start back and forth.
#include "document/EditorDoc.h"

#include "base/Sjis.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3) return 0;
    int flags = data[0] & 0x0F;
    int column = 10 + data[1] % 31;
    int tabWidth = 2 + data[2] % 31;
    const char* text = reinterpret_cast<const char*>(data + 3);
    int length = static_cast<int>(std::min<std::size_t>(size - 3, 65000));
    TxEditorDoc doc;
    TxFilePos end;
    doc.InsertText({0, 0}, &end, length, text);
    doc.SetTabWidth(tabWidth);
    doc.Relayout(flags, column);
    int rows = 0;
    for (int index = 0; index < doc.LineCount(); ++index) {
        TxTextLine* line = doc.GetLine(index);
        if (line->rows < 1) std::abort();
        rows += line->rows;
        const std::vector<std::uint16_t> breaks = doc.GetRowBreaks(line);
        if (static_cast<int>(breaks.size()) != line->rows || breaks.back() != line->length) std::abort();
        int previous = 0;
        for (std::size_t row = 0; row < breaks.size(); ++row) {
            bool markRow = row + 1 == breaks.size() && row > 0 && breaks[row] == line->length;
            if (breaks[row] < previous) std::abort();
            // Every row but a final line-end-mark row holds at least one character.
            if (breaks[row] == previous && !markRow && line->length > 0) std::abort();
            if (!sjis::IsCharBoundary(line->Text(), line->length, breaks[row])) std::abort();
            if (breaks[row] > previous) {
                // At most one character hangs: the last one starts no later than the wrap column.
                const char* rowText = line->Text() + previous;
                const char* last = sjis::PrevChar(rowText, line->Text() + breaks[row]);
                if (doc.MeasureColumns(rowText, static_cast<int>(last - rowText)) > column) std::abort();
            }
            previous = breaks[row];
        }
        for (int offset = 0; offset <= line->length;) {
            TxDisplayPos disp;
            if (!doc.FileToDisplayPos({index, offset}, &disp)) std::abort();
            TxFilePos back;
            if (!doc.DisplayToFilePos(disp, &back) || back.line != index || back.offset != offset) std::abort();
            if (offset == line->length) break;
            offset = line->NextCharOffset(offset);
        }
    }
    if (rows != doc.RowCount()) std::abort();
    return 0;
}
