// The rectangle paste: rows resolved in Prepare, inserted bottom up, each cut at whole characters.
#include "document/commands/RectangleInsertCommand.h"

#include "document/EditorDoc.h"
#include "document/commands/RectangleCommand.h"

#include <algorithm>

namespace {

// Length of the line break at text[i], 0 when there is none.
int BreakLength(const std::string& text, std::size_t i) {
    if (text[i] == '\n') return 1;
    if (text[i] != '\r') return 0;
    // CR LF is one break of two bytes; a CR before anything else, or at the very end, is a break
    // by itself.
    return i + 1 < text.size() && text[i + 1] == '\n' ? 2 : 1;
}

}  // namespace

TxEditorBlockInsertCommand::TxEditorBlockInsertCommand(const std::string& text, int row, int column)
    : TxEditorCommand(false), target{row, column}, text(text) {}

// The line spans and row positions still describe the old text afterwards, so Prepare has to run
// again before Execute.
void TxEditorBlockInsertCommand::SetTarget(const std::string& newText, int row, int column) {
    text = newText;
    target = TxDisplayPos{row, column};
}

// Strips the final break, cuts the text into lines, then gives each line a display row from the
// target down; lines beyond the last row are left to restOffset. "ab" CR LF "cd" CR LF yields kind
// 2 and the spans (0, 2) and (4, 2).
void TxEditorBlockInsertCommand::Prepare(TxEditorDoc* doc) {
    // One trailing line break ends the last text line rather than adding one.
    kind = 0;
    if (!text.empty() && (text.back() == '\n' || text.back() == '\r')) {
        kind = text.size() >= 2 && text.compare(text.size() - 2, 2, "\r\n") == 0 ? 2 : 1;
        text.resize(text.size() - kind);
    }
    lineSpans.clear();
    bool onlyBreaks = true;
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < text.size();) {
        int n = BreakLength(text, i);
        if (n == 0) {
            onlyBreaks = false;
            ++i;
            continue;
        }
        lineSpans.emplace_back(static_cast<int>(lineStart), static_cast<int>(i - lineStart));
        i += n;
        lineStart = i;
    }
    // Only a last line without a break is added here; when a break ends the text, the loop has
    // already stored the line before it.
    if (lineStart < text.size()) lineSpans.emplace_back(static_cast<int>(lineStart), static_cast<int>(text.size() - lineStart));
    lineCount = static_cast<int>(lineSpans.size());
    if (text.empty() && kind > 0) lineCount = 0;

    int lastRow = doc->RowCount() - 1;
    target.row = std::clamp(target.row, 0, lastRow);
    doc->DisplayToFilePos(target, &start);
    // An empty text still counts as one row. With last row 9, target row 8 and four lines, the end
    // is row 9, and the third line becomes the start of the rest.
    int endRow = std::min(target.row + std::max(lineCount, 1) - 1, lastRow);
    bool pastLastRow = target.row + lineCount - 1 > lastRow;
    // Breaks alone would put nothing into existing rows, so the text is emptied and Execute
    // returns 0. Past the last row they are kept, since there they add lines.
    if (onlyBreaks && !pastLastRow) {
        text.clear();
        lineSpans.clear();
    }
    // Every row's position is taken from the layout before any insertion re-lays out its line.
    rowTargets.clear();
    for (int row = target.row; row <= endRow && row - target.row < static_cast<int>(lineSpans.size()); ++row) {
        // Equal columns give a position without bytes. A row too short for the column takes its
        // text at the row's end, with no blanks filled in.
        TxRowSpan span = ResolveRowSpan(doc, row, target.column, target.column);
        rowTargets.push_back(TxFilePos{span.line, span.offset});
    }
    restOffset = pastLastRow && !lineSpans.empty() ? lineSpans[rowTargets.size()].first : std::string::npos;
    doc->DisplayToFilePos(TxDisplayPos{endRow, target.column}, &oldEnd);
    newEnd = oldEnd;
}

int TxEditorBlockInsertCommand::Execute(TxEditorDoc* doc) {
    if (text.empty()) return 0;
    TxWaitCursorScope wait(doc, static_cast<int>(rowTargets.size()) >= 500);
    records.clear();
    bool cut = false;
    bool inserted = false;
    // The rest goes in first, before any row insertion can shift the end of the last line. Its
    // record is therefore first too: Redo repeats that order, and Undo reaches it last.
    if (restOffset != std::string::npos) {
        appended = AppendNewline(doc) + text.substr(restOffset);
        Record record;
        doc->GetEndPosition(&newEnd);
        record.line = newEnd.line;
        record.offset = newEnd.offset;
        record.count = kAppended;
        if (!doc->InsertText(TxFilePos{record.line, record.offset}, &newEnd, static_cast<int>(appended.size()),
                             appended.data())) {
            cut = true;
        }
        records.push_back(record);
        inserted = true;
    }
    // Bottom up, so that the positions of rows above on the same line stay where Prepare found them.
    for (int k = static_cast<int>(rowTargets.size()) - 1; k >= 0; --k) {
        const char* bytes = text.data() + lineSpans[k].first;
        int count = lineSpans[k].second;
        TxTextLine* line = doc->GetLine(rowTargets[k].line);
        // The room comes from the line's present length, which has already grown if a lower row of
        // the same line took text. With 3 bytes left, two two-byte characters are cut to one.
        int fits = WholeCharBytes(bytes, count, kMaxLineLength - line->length);
        if (fits < count) cut = true;
        // An empty text line or a full line leaves no record, so Redo and Undo pass over that row.
        if (fits == 0) continue;
        Record record{rowTargets[k].line, rowTargets[k].offset, fits, k};
        Apply(doc, record);
        records.push_back(record);
        inserted = true;
    }
    if (cut) SetErrorMessage(kRectangleLineTooLong);
    if (!inserted) return 0;
    doc->SetCaretHint(start);
    return 1;
}

void TxEditorBlockInsertCommand::Apply(TxEditorDoc* doc, const Record& record) {
    if (record.count == kAppended) {
        TxFilePos end;
        doc->InsertText(TxFilePos{record.line, record.offset}, &end, static_cast<int>(appended.size()), appended.data());
        return;
    }
    // A cut text line is cut the same way again: the record's count of its first bytes.
    TxTextLine* line = doc->GetLine(record.line);
    line->InsertBytes(record.offset, record.count, text.data() + lineSpans[record.textLine].first);
    doc->LayoutLine(record.line, line);
}

void TxEditorBlockInsertCommand::Redo(TxEditorDoc* doc) {
    TxWaitCursorScope wait(doc, static_cast<int>(rowTargets.size()) >= 500);
    for (const Record& record : records) Apply(doc, record);
    doc->SetCaretHint(start);
}

void TxEditorBlockInsertCommand::Undo(TxEditorDoc* doc) {
    TxWaitCursorScope wait(doc, static_cast<int>(rowTargets.size()) >= 500);
    for (auto it = records.rbegin(); it != records.rend(); ++it) {
        if (it->count == kAppended) {
            TxFilePos end;
            doc->GetEndPosition(&end);
            // The row insertions are undone by now, so the stored offset is right again, and
            // deleting up to the document's end removes however much of the text went in.
            doc->DeleteText(TxFilePos{it->line, it->offset}, end);
            continue;
        }
        TxTextLine* line = doc->GetLine(it->line);
        line->DeleteBytes(it->offset, it->count, nullptr);
        doc->LayoutLine(it->line, line);
    }
    doc->SetCaretHint(start);
}
