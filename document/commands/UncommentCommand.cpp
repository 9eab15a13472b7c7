// The uncomment command: the comment walk picks the bytes to remove, which go from the last to
// the first as recorded line changes.
#include "document/commands/UncommentCommand.h"

#include "document/CommentFinder.h"
#include "document/CommentMarkers.h"
#include "document/EditorDoc.h"

#include <algorithm>

const char kNoCommentFoundMessage[] = "カーソル位置または選択範囲にコメントが見つかりません.";

namespace {
bool IsBlank(char c) { return c == ' ' || c == '\t'; }
}  // namespace

TxEditorUncommentCommand::TxEditorUncommentCommand(const TxFilePos& a, const TxFilePos& b, int direction, int kind)
    : TxEditorMultiCommand(a, b, direction),
      removeKind(kind == kUncomment || kind == kDeleteComments ? kind : kDeleteContents) {}

// The base class gets no positions here; start and oldEnd are filled in by ResolveRectangle once a
// document is at hand.
TxEditorUncommentCommand::TxEditorUncommentCommand(const TxRect& rect, int direction, int kind)
    : TxEditorMultiCommand(),
      removeKind(kind == kUncomment || kind == kDeleteComments ? kind : kDeleteContents),
      rectangle(true),
      rect(rect) {
    caretAtStart = direction < 0;
}

void TxEditorUncommentCommand::ResolveRectangle(TxEditorDoc* doc) {
    rect = RectInDocument(doc, rect);
    doc->DisplayToFilePos(TxDisplayPos{rect.top, rect.left}, &start);
    doc->DisplayToFilePos(TxDisplayPos{rect.bottom, rect.right}, &oldEnd);
    newEnd = oldEnd;
    spans.clear();
    for (int row = rect.top; row <= rect.bottom; ++row) spans.push_back(ResolveRowSpan(doc, row, rect.left, rect.right));
}

// Both ranges exclude their end: a comment that stops at offset 8 does not touch a span that
// starts at 8. Rows where the rectangle covers no bytes never match.
bool TxEditorUncommentCommand::OverlapsRectangle(const TxFilePos& from, const TxFilePos& to) const {
    for (const TxRowSpan& span : spans) {
        if (span.count == 0) continue;
        const TxFilePos spanStart{span.line, span.offset};
        const TxFilePos spanEnd{span.line, span.offset + span.count};
        if (from < spanEnd && spanStart < to) return true;
    }
    return false;
}

void TxEditorUncommentCommand::Prepare(TxEditorDoc* doc) {
    if (!collected) CollectRanges(doc);
}

// Keeps the removals sorted and disjoint, provided calls come in text order. Ranges that touch or
// overlap are joined, so 3 to 6 followed by 6 to 9 becomes 3 to 9, and empty ranges are dropped.
void TxEditorUncommentCommand::AddRemoval(const TxFilePos& from, const TxFilePos& to) {
    if (!(from < to)) return;
    if (!removals.empty() && !(removals.back().to < from)) {
        if (removals.back().to < to) removals.back().to = to;
        return;
    }
    removals.push_back(Removal{from, to});
}

// Replaces start and oldEnd with the bounds of the comments found, and sets collected so that a
// later Prepare does not search again from the narrowed range.
bool TxEditorUncommentCommand::CollectRanges(TxEditorDoc* doc) {
    collected = true;
    removals.clear();
    if (rectangle) ResolveRectangle(doc);
    TxFilePos first = start;
    TxFilePos last = oldEnd;
    // A range that ends at a line's start does not take that line.
    if (!rectangle && first < last && last.offset == 0) doc->PrevCharPos(&last);
    TxCommentFinder finder;
    // The walk begins above the range so that a comment opened on an earlier line is still
    // recognised.
    if (!finder.Start(*doc, first.line, kLookBackLines)) return false;
    const bool spacing = doc->GetCommentSpacing() != 0;
    const bool trims = doc->GetUncommentTrimsBlanks() != 0;
    bool any = false;
    TxFilePos commentStart, commentEnd;
    while (finder.FindNext(&commentStart, &commentEnd, last.line) != TxCommentFinder::kNone) {
        // Both comparisons are strict, so a comment that merely touches the range counts, such as
        // one that ends exactly at an empty selection.
        if (commentEnd < first) continue;
        if (last < commentStart) break;
        if (rectangle && !OverlapsRectangle(commentStart, commentEnd)) continue;
        TxTextLine* startLine = doc->GetLine(commentStart.line);
        TxTextLine* endLine = doc->GetLine(commentEnd.line);
        const char* startText = startLine->Text();
        const char* endText = endLine->Text();
        const int open = finder.OpenLength();
        const int close = finder.CloseLength();
        TxFilePos openEnd{commentStart.line, commentStart.offset + open};
        TxFilePos closeStart{commentEnd.line, commentEnd.offset - close};
        // Keeps the contents from having a negative length when the markers would overlap: a
        // comment from 4 to 7 with two-byte markers gives closeStart 5, which is raised to 6.
        if (closeStart < openEnd) closeStart = openEnd;
        if (removeKind == kDeleteComments) {
            TxFilePos from = commentStart;
            TxFilePos to = commentEnd;
            if (trims) {
                while (from.offset > 0 && IsBlank(startText[from.offset - 1])) --from.offset;
                while (to.offset < endLine->Length() && IsBlank(endText[to.offset])) ++to.offset;
                // Text on both sides keeps one blank between them.
                const bool textBefore = from.offset > 0;
                const bool textAfter = to.offset < endLine->Length();
                if (textBefore && textAfter) {
                    if (from < commentStart) ++from.offset;
                    else if (commentEnd < to) --to.offset;
                }
            }
            AddRemoval(from, to);
        } else if (removeKind == kUncomment) {
            const bool blankAfterOpen = spacing || IsWordMarker(startText + commentStart.offset, open);
            // The last condition makes sure the blank belongs to the contents and not to the
            // closing marker.
            if (blankAfterOpen && openEnd.offset < startLine->Length() && startText[openEnd.offset] == ' ' &&
                openEnd < closeStart) {
                ++openEnd.offset;
            }
            AddRemoval(commentStart, openEnd);
            if (close > 0) {
                if (spacing && closeStart.offset > 0 && endText[closeStart.offset - 1] == ' ' &&
                    openEnd < TxFilePos{closeStart.line, closeStart.offset - 1}) {
                    --closeStart.offset;
                }
                AddRemoval(closeStart, commentEnd);
            }
        } else {
            TxFilePos from = openEnd;
            TxFilePos to = closeStart;
            if (spacing) {
                // The range is tested again after the first blank is spared, so contents of a
                // single blank end up as an empty range and nothing is removed.
                if (from < to && from.offset < startLine->Length() && startText[from.offset] == ' ') ++from.offset;
                if (close > 0 && from < to && to.offset > 0 && endText[to.offset - 1] == ' ') --to.offset;
            }
            AddRemoval(from, to);
        }
        // The recorded range runs from the first comment's start to the last one's end, even where
        // the selection covered only part of them.
        if (!any) start = commentStart;
        any = true;
        oldEnd = newEnd = commentEnd;
    }
    return !removals.empty();
}

void TxEditorUncommentCommand::Remove(TxEditorDoc* doc, const Removal& removal) {
    if (removal.from.line == removal.to.line) {
        ReplaceInLine(doc, removal.from.line, removal.from.offset, removal.to.offset - removal.from.offset, "", 0);
        doc->LayoutLine(removal.from.line, nullptr);
    } else {
        // The text has to be read before DeleteText, since Undo needs it in the recorded change.
        const std::string text = doc->GetRangeText(removal.from, removal.to);
        flags |= command_flags::kSpansLines;
        if (TxLineChange* change = AddLineChange(removal.from.line, removal.from.offset)) change->oldText = text;
        doc->DeleteText(removal.from, removal.to);
        CountChange(static_cast<int>(text.size()), 0);
    }
    // The end follows what was removed before it.
    if (removal.to < newEnd || removal.to == newEnd) {
        // The offset shifts only when the end shares the removal's last line, and it must be
        // computed before the line number changes. Removing 5:2 to 7:4 moves an end at 7:10 to
        // 5:8.
        if (newEnd.line == removal.to.line) newEnd.offset = removal.from.offset + (newEnd.offset - removal.to.offset);
        newEnd.line -= removal.to.line - removal.from.line;
    } else if (removal.from < newEnd) {
        newEnd = removal.from;
    }
}

int TxEditorUncommentCommand::Execute(TxEditorDoc* doc) {
    if (removals.empty()) {
        SetErrorMessage(nullptr);
        return 0;
    }
    TxWaitCursorScope wait(doc, IsLong(2500));
    newEnd = oldEnd;
    // Working from the last removal to the first keeps the positions of those still to come valid.
    for (auto it = removals.rbegin(); it != removals.rend(); ++it) Remove(doc, *it);
    // This waits until the removals are done, because only then does newEnd hold its final line.
    ClearScanStatesBetween(doc, start.line - 1, newEnd.line + 1);
    JoinSplitCrLfPairs(doc);
    const int result = ExecuteResult();
    if (result == 0) return 0;
    doc->SetSelectionHint(start, newEnd, false, caretAtStart ? 1 : 0);
    // The extra bytes are added only to a non-zero result, so 0 keeps its meaning for the caller.
    return result + kExtraBytes;
}
