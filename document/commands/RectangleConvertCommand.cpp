// The rectangle conversion: spans resolved in Prepare, converted bottom up.
#include "document/commands/RectangleConvertCommand.h"

#include "document/CharWidth.h"
#include "document/EditorDoc.h"

#include <algorithm>
#include <string>

// Rewrites the characters between two columns, one display row at a time. Prepare fixes the
// rectangle and its spans; Execute builds each row's converted bytes beside the line and hands
// them to ReplaceInLine. Redo and Undo go through the inherited rectangle replay and do not
// convert again here.
TxEditorBlockConvertCommand::TxEditorBlockConvertCommand(const TxRect& rect, int kind)
    : TxEditorConvertCommand(kind), rect(rect) {}

void TxEditorBlockConvertCommand::Prepare(TxEditorDoc* doc) {
    rect = RectInDocument(doc, rect);
    doc->DisplayToFilePos(TxDisplayPos{rect.top, rect.left}, &start);
    TxFilePos bottom;
    doc->DisplayToFilePos(TxDisplayPos{rect.bottom, rect.right}, &bottom);
    // The end is that of the whole bottom line, so Execute can correct it from the line's new
    // length alone.
    oldEnd = newEnd = TxFilePos{bottom.line, doc->GetLine(bottom.line)->length};
    spans.clear();
    for (int row = rect.top; row <= rect.bottom; ++row) spans.push_back(ResolveRowSpan(doc, row, rect.left, rect.right));
}

int TxEditorBlockConvertCommand::Execute(TxEditorDoc* doc) {
    TxWaitCursorScope wait(doc, IsLong(250));
    bool skipped = false;
    // Bottom up, so that the spans left of a changed one on the same line keep their offsets.
    for (auto it = spans.rbegin(); it != spans.rend(); ++it) {
        if (it->count == 0) continue;
        TxTextLine* line = doc->GetLine(it->line);
        const char* p = line->Text() + it->offset;
        const char* end = p + it->count;
        std::string converted;
        bool changed = false;
        while (p < end) {
            char out[char_width::kMaxOutput];
            int consumed;
            // Zero written means the character stays, and its consumed bytes are copied as they
            // are. Two bytes turned into one shorten the row by one.
            int written = ConvertCharacter(kind, p, end, out, &consumed);
            if (written > 0) {
                converted.append(out, written);
                changed = true;
            } else {
                converted.append(p, consumed);
            }
            p += consumed;
        }
        if (!changed) continue;
        if (ReplaceInLine(doc, it->line, it->offset, it->count, converted)) {
            doc->LayoutLine(it->line, nullptr);
        } else {
            // A refused row does not stop the rows above it; they are still converted, and one
            // message covers all refusals.
            skipped = true;
        }
    }
    if (skipped) SetErrorMessage(kRectangleLineTooLong);
    if (!ExecuteResult()) return 0;
    newEnd.offset = doc->GetLine(newEnd.line)->length;
    doc->SetCaretHint(start);
    return ExecuteResult();
}
