// Copy, cut and paste through the clipboard, the column-block marker formats, and undo and redo
// with the caret placed where the document's hint says.
#include "view/win32/TxEditorView.h"

#include <algorithm>

#include "base/CodePage932.h"
#include "document/EditorDoc.h"
#include "document/commands/RectangleCommand.h"
#include "framework/Clipboard.h"
#include "framework/WaitCursor.h"
#include "settings/OptionVariables.h"
#include "view/PastedText.h"

namespace {
constexpr char kColumnFormatName[] = "MSVCColumnSelect";
constexpr char kBoxText[] = "BOX";
constexpr char kClipboardBusy[] = "クリップボードを開けませんでした.";
constexpr char kUnconvertedPaste[] = "シフトJISにない文字を「?」に置き換えました.";

// The first of CF_TEXT and CF_UNICODETEXT the open clipboard lists is CF_TEXT: the text was put
// there as bytes and the other form is the system's conversion.
bool TextListedFirst() {
    // The clipboard must already be open. EnumClipboardFormats returns 0 at the end and on
    // failure, and both give false.
    for (UINT format = ::EnumClipboardFormats(0); format != 0; format = ::EnumClipboardFormats(format)) {
        if (format == CF_TEXT) return true;
        if (format == CF_UNICODETEXT) return false;
    }
    return false;
}
}  // namespace

UINT TxEditorView::RegisterColumnFormat() { return RegisteredClipboardFormat(kColumnFormatName); }

// Adds two independent marks that ClipboardBytes later recognises as a column block. The clipboard
// must be open and already emptied. A block belongs to the system once SetClipboardData succeeds,
// so it is freed here only on failure, and a missing mark does not undo the copy.
void TxEditorView::MarkColumnClipboard() {
    if (HGLOBAL marker = NewGlobalBlock(kColumnFormatName, sizeof kColumnFormatName - 1, 2)) {
        if (!::SetClipboardData(RegisterColumnFormat(), marker)) ::GlobalFree(marker);
    }
    if (HGLOBAL box = NewGlobalBlock(kBoxText, sizeof kBoxText, 0)) {
        if (!::SetClipboardData(CF_DSPTEXT, box)) ::GlobalFree(box);
    }
}

// Fills out with the selected text and returns its byte count, 0 without a document or selection.
// With crlf false, the rows of a rectangle end in the document's own newline.
int TxEditorView::CopySelectionBytes(std::string& out, bool crlf) {
    out.clear();
    TxEditorDoc* doc = GetEditorDoc();
    if (!doc || !HasSelection()) return 0;
    if (selectionMode != SELECTION_RECTANGLE) {
        // The origin can lie after the caret, so copies are put in order and the members stay as
        // they are.
        TxFilePos start = selOriginPos, end = caretPos;
        OrderPositions(&start, &end);
        out = doc->GetRangeText(start, end, crlf);
        return static_cast<int>(out.size());
    }
    const char* newline = crlf ? "\r\n" : doc->GetNewlineString();
    const TxSelectionRect r = RectangleOf(selOriginDisplay, caretDisplay);
    // The bottom row is included and every row ends in a newline, the last one too: three rows of
    // "ab" with CRLF give 12 bytes. A row without a line adds just its newline, which keeps the
    // block's height.
    for (int row = r.top; row <= r.bottom; ++row) {
        const TxRowSpan span = ResolveRowSpan(doc, row, r.left, r.right);
        if (TxTextLine* line = doc->GetLine(span.line)) out.append(line->Text() + span.offset, span.count);
        out += newline;
    }
    return static_cast<int>(out.size());
}

// The caller owns the returned block; null means that nothing was selected. NUL bytes are replaced
// first because clipboard text ends at the first NUL.
HGLOBAL TxEditorView::CopySelectionToGlobal(bool crlf) {
    std::string text;
    if (CopySelectionBytes(text, crlf) == 0) return nullptr;
    NulsToBlanks(text);
    return NewGlobalBlock(text.data(), text.size(), 1);
}

// Replaces the clipboard text or, with append, puts the selection after the text already there.
// Appending nothing succeeds and leaves the clipboard as it was, while a plain copy of nothing
// empties it and also succeeds.
bool TxEditorView::SetClipboardText(bool append) {
    CWaitCursor wait;
    std::string text;
    CopySelectionBytes(text, g_optNormalizeLineEnds != 0);
    const bool appending = append && ::IsClipboardFormatAvailable(CF_TEXT);
    if (appending && text.empty()) return true;
    // OnCopyText gets the text before NULs are replaced and before old text is joined on, even if
    // the clipboard then fails to open.
    OnCopyText(text);
    NulsToBlanks(text);
    CClipboardScope clipboard(m_hWnd);
    if (!clipboard.IsOpen()) return false;
    if (appending) {
        // Another program's text ending in a lone lead byte would pair it with the appended text.
        std::string old;
        // The old text must be read before EmptyClipboard, which frees the handles. Old "ab" and
        // new "cd" become "abcd".
        ReadTextAsBytes(::GetClipboardData(CF_TEXT), !ClipboardOwnedByThisProcess(), old);
        text.insert(0, old);
    }
    ::EmptyClipboard();
    if (text.empty()) return true;
    HGLOBAL block = NewGlobalBlock(text.data(), text.size(), 1);
    // After a successful SetClipboardData the block is the system's and must not be freed here.
    if (!block || !::SetClipboardData(CF_TEXT, block)) {
        if (block) ::GlobalFree(block);
        return false;
    }
    // The marks must follow EmptyClipboard, which would remove them. The current selection mode
    // decides, also for appended text.
    if (selectionMode == SELECTION_RECTANGLE) MarkColumnClipboard();
    return true;
}

// Reads the clipboard as code page 932 bytes. Callers that don't care about blocks pass null for
// column. If the clipboard can't be opened, *column is left unset, so the caller has to initialise
// it.
bool TxEditorView::ClipboardBytes(std::string& out, bool* column) {
    out.clear();
    CClipboardScope clipboard(m_hWnd);
    if (!clipboard.IsOpen()) return false;
    if (column) {
        std::string box;
        *column = ::IsClipboardFormatAvailable(RegisterColumnFormat()) ||
                  (::IsClipboardFormatAvailable(CF_DSPTEXT) && ReadGlobalText(::GetClipboardData(CF_DSPTEXT), box) &&
                   box == kBoxText);
    }
    // Text this program put there is read as the bytes it wrote; the system's Unicode form of
    // them would lose the duplicate kanji codes and invalid bytes.
    const bool own = ClipboardOwnedByThisProcess();
    const bool bytesFirst = own || TextListedFirst();
    std::u16string wide;
    // Unicode is preferred only for another program's text that was not listed as bytes first. If
    // reading it fails, CF_TEXT below is still tried.
    if (!bytesFirst && ::IsClipboardFormatAvailable(CF_UNICODETEXT) &&
        ReadGlobalWideText(::GetClipboardData(CF_UNICODETEXT), wide)) {
        ReadWideAsBytes(wide, out);
        return true;
    }
    return ::IsClipboardFormatAvailable(CF_TEXT) && ReadTextAsBytes(::GetClipboardData(CF_TEXT), !own, out);
}

void TxEditorView::ReadWideAsBytes(const std::u16string& wide, std::string& out) {
    out.clear();
    if (!cp932::AppendFromUcs2(wide.data(), wide.size(), out).Clean()) ShowStatusMessage(kUnconvertedPaste);
}

bool TxEditorView::ReadTextAsBytes(HGLOBAL block, bool foreign, std::string& out) {
    if (!ReadGlobalText(block, out)) return false;
    // Only foreign text is repaired; this program's own bytes come back unchanged.
    if (foreign && ReplaceLoneLeadByteAtEnd(out)) ShowStatusMessage(kUnconvertedPaste);
    return true;
}

std::string TxEditorView::NormalizePastedText(const std::string& bytes, int flags) {
    TxEditorDoc* doc = GetEditorDoc();
    // The leading :: selects the free function; without it the member would be looked up. With no
    // document, line ends default to CRLF.
    return ::NormalizePastedText(bytes.data(), bytes.size(), doc ? doc->GetNewlineString() : "\r\n",
                                 g_optNormalizeLineEnds != 0, flags);
}

void TxEditorView::PasteText(const std::string& text, bool column) {
    // A rectangular selection is replaced as a block whether or not the clipboard was marked as a
    // column. RECT carries columns in left and right and display rows in top and bottom, the
    // bottom row included.
    if (selectionMode == SELECTION_RECTANGLE) {
        const TxSelectionRect r = RectangleOf(selOriginDisplay, caretDisplay);
        ReplaceBlock(RECT{r.left, r.top, r.right, r.bottom}, text);
    } else if (column) {
        InsertBlock(text, caretDisplay.row, caretDisplay.column);
    } else {
        ReplaceSelectionKeepingStart(text);
    }
}

void TxEditorView::ReplaceSelectionKeepingStart(const std::string& text) {
    // Taken before the edit, which moves the caret. Text ahead of start is untouched, so start
    // still marks the beginning of the pasted text afterwards.
    TxFilePos start = selOriginPos, end = caretPos;
    OrderPositions(&start, &end);
    if (ReplaceSelectionText(text) && g_optSelectPasted) SetSelection(start, caretPos);
}

void TxEditorView::Paste() {
    TxEditorDoc* doc = GetEditorDoc();
    if (!doc || doc->IsEditProhibited()) return;
    CWaitCursor wait;
    std::string bytes;
    bool column = false;
    // Empty clipboard text ends here, so it can't delete the selection.
    if (!ClipboardBytes(bytes, &column) || bytes.empty()) return;
    PasteText(NormalizePastedText(bytes, 0), column);
}

void TxEditorView::PasteAsLine() {
    TxEditorDoc* doc = GetEditorDoc();
    if (!doc || doc->IsEditProhibited() || selectionMode != SELECTION_STREAM) return;
    if (!ClipboardOffersText()) return;
    std::string bytes;
    if (!ClipboardBytes(bytes, nullptr)) return;
    TxFilePos start = selOriginPos, end = caretPos;
    OrderPositions(&start, &end);
    TxTextLine* endLine = doc->GetLine(end.line);
    int flags = 0;
    // The flags depend on where the replaced range touches its lines. In a line of length 10, a
    // caret at 0 gets only the line end after, a caret at 3 gets both, and a caret at 10 gets only
    // the one before.
    if (start.offset > 0) flags |= kPasteLineEndBefore;
    // At the start of a line (an empty one too) the text becomes a line of its own before it.
    if (end.offset == 0 || (endLine && end.offset < endLine->length)) flags |= kPasteLineEndAfter;
    ReplaceSelectionKeepingStart(NormalizePastedText(bytes, flags));
}

bool TxEditorView::CopyToClipboard(bool append) {
    if (!SetClipboardText(append)) {
        ShowStatusError(kClipboardBusy);
        return false;
    }
    return true;
}

void TxEditorView::DeselectAfterCopy() {
    if (!g_optDeselectAfterCopy) return;
    // Copied first, so the caret returns to this position whatever the mode change does to it.
    const TxFilePos caret = caretPos;
    SetSelectionMode(SELECTION_STREAM, false);
    MoveCaretTo(caret, false, true);
}

void TxEditorView::CutToClipboard(bool append) {
    if (!HasSelection() && g_optCutLineWithoutSelection) SelectLines(false);
    // Checked again because the option may be off or SelectLines may have selected nothing.
    if (!HasSelection()) {
        BeepIfAllowed();
        return;
    }
    // The deletion runs only after the copy has succeeded, so a busy clipboard loses no text.
    if (CheckEditable(false) && CopyToClipboard(append)) DeleteSelection();
}


// Shared body of Undo and Redo; null means that nothing was replayed. The selection is dropped
// before the text changes under it, and the caret hint is read afterwards, once the document has
// replayed the command.
TxEditorCommand* TxEditorView::ReplayHistory(bool redo) {
    TxEditorDoc* doc = GetEditorDoc();
    if (!doc || !(redo ? doc->CanRedo() : doc->CanUndo())) return nullptr;
    CancelSelection();
    TxEditorCommand* command = redo ? doc->Redo(this) : doc->Undo(this);
    if (command) ApplyCaretHint();
    return command;
}

bool TxEditorView::Undo() { return ReplayHistory(false) != nullptr; }

bool TxEditorView::Redo() { return ReplayHistory(true) != nullptr; }

void TxEditorView::ApplyCaretHint() {
    TxEditorDoc* doc = GetEditorDoc();
    if (!doc) return;
    // Kind 1 places only the caret, kind 2 restores a selection with the caret at its end, and any
    // other kind leaves the caret alone.
    if (doc->HintKind() == 1) {
        SetCaretFilePos(doc->HintCaret());
    } else if (doc->HintKind() == 2) {
        SetSelection(doc->HintOrigin(), doc->HintCaret());
        MoveCaretTo(doc->HintCaret(), true, true);
    }
}

// True means the id belongs here, even if nothing was copied or changed; false lets
// RunUnrecordedCommand try the next handler.
bool TxEditorView::RunClipboardCommands(UINT id) {
    switch (id) {
    case 57634:
    case 35290:
        stickySelect = 0;
        if (!HasSelection()) {
            // Returning here protects the clipboard, since copying an empty selection would empty
            // it.
            if (g_optIgnoreEmptyCopy) return true;
            if (g_optCopyLineWithoutSelection) SelectLines(false);
        }
        if (CopyToClipboard(id == 35290)) DeselectAfterCopy();
        return true;
    case 35384:
    case 35386:
    case 35385:
    case 35387:
        stickySelect = 0;
        // 35385 and 35387 take display rows, the other two file lines; 35386 and 35387 append.
        if (id == 35385 || id == 35387) SelectDisplayLines(false);
        else SelectFileLines(false);
        if (CopyToClipboard(id == 35386 || id == 35387)) DeselectAfterCopy();
        return true;
    case 35352:
        // The option picks display rows or file lines, and the call comes back in through the
        // cases above, one level deep.
        return RunClipboardCommands(g_optNumberDisplayRows ? 35385 : 35384);
    case 35353:
        return RunClipboardCommands(g_optNumberDisplayRows ? 35387 : 35386);
    case 35299:
    case 35300:
    case 35301:
    case 35302:
        // 35299 and 35300 copy the word, 35301 and 35302 cut it; the even ids append.
        stickySelect = 0;
        if (!SelectWord()) {
            BeepIfAllowed();
        } else if (id <= 35300) {
            if (CopyToClipboard(id == 35300)) DeselectAfterCopy();
        } else if (CheckEditable(false) && CopyToClipboard(id == 35302)) {
            DeleteSelection();
        }
        return true;
    case 57635:
    case 35291:
        stickySelect = 0;
        CutToClipboard(id == 35291);
        return true;
    case 57637:
        Paste();
        return true;
    case 35409:
        PasteAsLine();
        return true;
    case 57643:
        Undo();
        return true;
    case 57644:
        Redo();
        return true;
    // Unlike 57643 and 57644, these two beep when there is nothing to replay.
    case 35272:
        if (!Undo()) BeepIfAllowed();
        return true;
    case 35273:
        if (!Redo()) BeepIfAllowed();
        return true;
    default:
        return false;
    }
}
