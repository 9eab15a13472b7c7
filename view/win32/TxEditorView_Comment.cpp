// The comment commands of the view: a line or block comment around the selection, the word or
// the caret line, removing comments, their markers or their contents, and selecting the comment
// at the caret.
#include "view/win32/TxEditorView.h"

#include "document/CommentFinder.h"
#include "document/CommentMarkers.h"
#include "document/EditorDoc.h"
#include "document/commands/CommentCommand.h"
#include "document/commands/RectangleCommand.h"
#include "document/commands/UncommentCommand.h"

// True means the id is one of these commands, even when the command then refused, beeped or found
// nothing; false means only that the id is not handled here.
bool TxEditorView::RunCommentCommand(UINT id) {
    switch (id) {
    case 35410: CommentSelection(1); return true;
    case 35411: CommentSelection(2); return true;
    case 35462: CommentSelection(0); return true;
    case 35412: UncommentSelection(2); return true;
    case 35413: UncommentSelection(1); return true;
    case 35414: UncommentSelection(3); return true;
    case 35415: SelectComment(false); return true;
    case 35416: SelectComment(true); return true;
    case 35417:
        if (!CheckEditable(false) || !CheckSelectionMode(SELECTION_STREAM, false)) return true;
        // SelectWord makes the word the selection, which CommentSelection reads next. Without a
        // word the command stops here, since CommentSelection would go on with an empty range at
        // the caret.
        if (!SelectWord()) {
            BeepIfAllowed();
            return true;
        }
        CommentSelection(2);
        return true;
    case 35418:
        if (!CheckEditable(false) || !CheckSelectionMode(SELECTION_STREAM, false)) return true;
        CancelSelection();
        SelectLines(false);
        CommentSelection(1);
        return true;
    default:
        return false;
    }
}

bool TxEditorView::CommentSelection(int kind) {
    TxEditorDoc* doc = GetEditorDoc();
    if (!doc || doc->IsEditProhibited()) return false;
    TxRect rect;
    // This comes before GetSelection because it can switch a rectangle without width to stream
    // mode, and the calls below must see the mode that results.
    const bool inRectangle = CommentRectangle(&rect);
    TxFilePos start, end;
    GetSelection(&start, &end);
    // For a rectangle the markers are chosen at its top left corner; the command itself takes the
    // rectangle, not start and end.
    if (inRectangle) doc->DisplayToFilePos(TxDisplayPos{rect.top, rect.left}, &start);
    else if (!HasSelection()) start = end = caretPos;
    TxCommentMarkers markers;
    const char* message = nullptr;
    if (!ChooseCommentMarkers(*doc, start, static_cast<CommentRequest>(kind), &markers, &message)) {
        if (message) ShowStatusError(message);
        return false;
    }
    if (inRectangle) return ExecuteWithHint(new TxEditorCommentCommand(rect, SelectionDirection(), markers));
    // With the origin at offset 10 and the caret at 4 this is -1, the other way round 1, and 0
    // when nothing is selected.
    const int direction = caretPos < selOriginPos ? -1 : (HasSelection() ? 1 : 0);
    return ExecuteWithHint(new TxEditorCommentCommand(start, end, direction, markers));
}

bool TxEditorView::UncommentSelection(int kind) {
    TxEditorDoc* doc = GetEditorDoc();
    if (!doc || doc->IsEditProhibited()) return false;
    TxRect rect;
    TxEditorUncommentCommand* command = nullptr;
    if (CommentRectangle(&rect)) {
        command = new TxEditorUncommentCommand(rect, SelectionDirection(), kind);
    } else {
        TxFilePos start, end;
        GetSelection(&start, &end);
        if (!HasSelection()) start = end = caretPos;
        command = new TxEditorUncommentCommand(start, end, caretPos < selOriginPos ? -1 : 1, kind);
    }
    // The ranges are collected before execution, so a command that finds no comment is deleted
    // here and never reaches ExecuteWithHint.
    if (!command->CollectRanges(doc)) {
        delete command;
        ShowStatusError(kNoCommentFoundMessage);
        return false;
    }
    return ExecuteWithHint(command);
}

bool TxEditorView::CommentRectangle(TxRect* rect) {
    RECT r;
    if (!GetSelectionRect(&r)) {
        // A rectangle without width is no rectangle.
        if (selectionMode == SELECTION_RECTANGLE) SetSelectionMode(SELECTION_STREAM, false);
        return false;
    }
    *rect = TxRect{r.left, r.top, r.right, r.bottom};
    return true;
}

bool TxEditorView::SelectComment(bool inside) {
    TxEditorDoc* doc = GetEditorDoc();
    if (!doc) return false;
    CancelSelection();
    const TxFilePos caret = caretPos;
    TxCommentFinder finder;
    if (!finder.Start(*doc, caret.line, TxEditorUncommentCommand::kLookBackLines)) return false;
    TxFilePos start, end;
    while (finder.FindNext(&start, &end, caret.line) != TxCommentFinder::kNone) {
        // Comments that end before the caret are passed over, and the first that starts after it
        // ends the search. Both ends count as inside: a comment from offset 4 to 12 is found with
        // the caret at 4 or at 12.
        if (end < caret) continue;
        if (caret < start) break;
        if (inside) {
            start.offset += finder.OpenLength();
            end.offset -= finder.CloseLength();
            // The markers can take up more than the comment's length: from 5 to 8 with two markers
            // of length 2, start becomes 7 and end 6, so end is set to 7 and the selection is
            // empty.
            if (end < start) end = start;
        }
        SetSelection(start, end);
        return true;
    }
    ShowStatusError("カーソルがコメント中にありません.");
    return false;
}
