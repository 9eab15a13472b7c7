// The rectangle replace: spans resolved in Prepare, replaced bottom up, long rows cut at whole characters.
#include "document/commands/RectangleReplaceCommand.h"

#include "document/EditorDoc.h"

#include <algorithm>

using namespace command_flags;

namespace {

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines(1);
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c != '\r' && c != '\n') {
            lines.back() += c;
            continue;
        }
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        lines.emplace_back();
    }
    return lines;
}

}  // namespace

TxEditorBlockReplaceCommand::TxEditorBlockReplaceCommand(const TxRect& rect, const std::string& text)
    : rect(rect), text(text) {}

void TxEditorBlockReplaceCommand::Prepare(TxEditorDoc* doc) {
    // One trailing line break ends the last line rather than adding one.
    if (!text.empty() && (text.back() == '\n' || text.back() == '\r')) {
        bool pair = text.size() >= 2 && text.compare(text.size() - 2, 2, "\r\n") == 0;
        text.resize(text.size() - (pair ? 2 : 1));
    }
    lines = SplitLines(text);
    kind = static_cast<std::uint8_t>(std::min<std::size_t>(lines.size() - 1, 255));
    rect = RectInDocument(doc, rect);
    const int lastRow = doc->RowCount() - 1;
    doc->DisplayToFilePos(TxDisplayPos{rect.top, rect.left}, &start);
    lastRowTouched = std::min(std::max(rect.bottom, rect.top + static_cast<int>(lines.size()) - 1), lastRow);
    spans.clear();
    for (int row = rect.top; row <= lastRowTouched; ++row) {
        // Rows below the rectangle take their line at the left column without replacing anything.
        int right = row <= rect.bottom ? rect.right : rect.left;
        spans.push_back(ResolveRowSpan(doc, row, rect.left, right));
    }
    oldEnd = TxFilePos{spans.back().line, doc->GetLine(spans.back().line)->length};
    newEnd = oldEnd;
}

int TxEditorBlockReplaceCommand::Execute(TxEditorDoc* doc) {
    TxWaitCursorScope wait(doc, IsLong(2500));
    bool cut = false;
    bool appended = false;
    std::size_t rows = spans.size();
    if (lines.size() > rows) {
        // The lines past the document's last row go after its end, as one change.
        std::string tail = AppendNewline(doc);
        for (std::size_t k = rows; k < lines.size(); ++k) {
            if (k > rows) tail += doc->GetNewlineString();
            tail += lines[k];
        }
        flags |= kSpansLines;
        TxFilePos end;
        doc->GetEndPosition(&end);
        TxFilePos tailEnd;
        if (!doc->InsertText(end, &tailEnd, static_cast<int>(tail.size()), tail.data())) cut = true;
        // What a cut insertion really holds is what its replay inserts.
        tail = doc->GetRangeText(end, tailEnd);
        if (TxLineChange* change = AddLineChange(end.line, end.offset)) change->newText = tail;
        CountChange(0, static_cast<int>(tail.size()));
        newEnd = tailEnd;
        appended = true;
    }
    // Bottom up, so that the spans above on the same line stay where Prepare found them.
    for (int k = static_cast<int>(rows) - 1; k >= 0; --k) {
        const TxRowSpan& span = spans[k];
        std::string line = static_cast<std::size_t>(k) < lines.size() ? lines[k] : std::string();
        TxTextLine* record = doc->GetLine(span.line);
        int count = span.reaches ? span.count : 0;
        if (static_cast<int>(line.size()) == count && line.compare(0, count, record->Text() + span.offset, count) == 0) {
            continue;
        }
        int room = kMaxLineLength - (record->length - count);
        int fits = WholeCharBytes(line.data(), static_cast<int>(line.size()), room);
        if (fits < static_cast<int>(line.size())) {
            cut = true;
            line.resize(fits);
        }
        if (count == 0 && line.empty()) continue;
        if (ReplaceInLine(doc, span.line, span.offset, count, line)) doc->LayoutLine(span.line, nullptr);
    }
    if (cut) SetErrorMessage(kRectangleLineTooLong);
    if (!ExecuteResult()) return 0;
    if (!appended) newEnd.offset = doc->GetLine(newEnd.line)->length;
    JoinSplitCrLfPairs(doc);
    doc->SetCaretHint(start);
    return ExecuteResult();
}
