// Drag and drop of text: the view as drop target (text, files, moves inside the document, the
// drop caret) and as drag source of its selection.
#include "view/win32/TxEditorView.h"

#include <shellapi.h>

#include <algorithm>
#include <vector>

#include "document/EditorDoc.h"
#include "document/commands/MoveCommand.h"
#include "framework/Clipboard.h"
#include "framework/FrameWnd.h"
#include "framework/OleDataSource.h"
#include "framework/OleDropTarget.h"
#include "settings/OptionVariables.h"
#include "view/DroppedFiles.h"
#include "view/SelectionModel.h"
#include "view/win32/TxColumnDropSource.h"

namespace {
// The view dragging anywhere in the program, and whether a view of its document took the drop
// as a move of its own.
TxEditorView* g_dragSourceView = nullptr;
// Set by OnDrop and read by DragSelection, which must not delete the selection when the move has
// already taken the text away.
bool g_dropHandled = false;
constexpr char kExpressionFormat[] = "TXEXPR";
constexpr UINT kDragDelay = 0x7FFF;

// Every other pixel, for an inverted bar that stays visible on any colour.
HBRUSH HalftoneBrush() {
    // Made on the first call and kept for the life of the program, so callers select it in and out
    // but must not delete it.
    static const HBRUSH brush = [] {
        // CreateBitmap expects each row padded to 16 bits, so a row of 8 pixels takes a whole
        // WORD.
        static const WORD kRows[8] = {0x5555, 0xAAAA, 0x5555, 0xAAAA, 0x5555, 0xAAAA, 0x5555, 0xAAAA};
        HBITMAP pattern = ::CreateBitmap(8, 8, 1, 1, kRows);
        HBRUSH made = ::CreatePatternBrush(pattern);
        ::DeleteObject(pattern);
        return made;
    }();
    return brush;
}

// Text comes in either form: other programs, and the window system's drags, may give Unicode alone.
bool OffersText(const COleDataObject* data) {
    return data->IsDataAvailable(CF_UNICODETEXT) || data->IsDataAvailable(CF_TEXT);
}

// File names dropped with the copy effect go in as text before any text the data also offers.
bool TakesFileNames(const COleDataObject* data, DWORD copyHeld) {
    return copyHeld && g_optDropFilePath && data->IsDataAvailable(CF_HDROP);
}
}  // namespace

// Passes each drag event on to the view. It holds a plain pointer back to the view, whose
// DropTargetRef deletes it.
class TxViewDropTarget : public COleDropTarget {
public:
    explicit TxViewDropTarget(TxEditorView* view) : m_view(view) {}
    DWORD OnDragOver(COleDataObject* data, DWORD keyState, POINT client) override {
        return m_view->OnDragOver(data, keyState, client);
    }
    void OnDragLeave() override { m_view->OnDragLeave(); }
    bool OnDrop(COleDataObject* data, DWORD effect, POINT client) override {
        return m_view->OnDrop(data, effect, client);
    }

private:
    TxEditorView* m_view;
};

TxEditorView::DropTargetRef::~DropTargetRef() { delete target; }

void TxEditorView::RegisterDropTarget() {
    // The target is made once and kept, so registering again after a revoke uses the same object.
    if (!dropTarget.target) dropTarget.target = new TxViewDropTarget(this);
    dropTarget.target->Register(m_hWnd);
}

void TxEditorView::RevokeDropTarget() {
    if (dropTarget.target) dropTarget.target->Revoke();
    // Once revoked, no drag event will come to erase a bar that is still drawn.
    DrawDropCaret(nullptr);
}

TxEditorView* TxEditorView::DragSourceView() { return g_dragSourceView; }

// Opens a drag: the view is announced as the source, and the mark left by an earlier drag is
// cleared.
TxEditorView::DragScope::DragScope(TxEditorView* view) {
    g_dragSourceView = view;
    g_dropHandled = false;
}

// With the source cleared, a later drop from another program is not mistaken for this program's
// own. The handled mark stays until the next drag starts.
TxEditorView::DragScope::~DragScope() { g_dragSourceView = nullptr; }

bool TxEditorView::DragScope::DropHandled() const { return g_dropHandled; }

// The drop caret.

void TxEditorView::DrawDropCaret(const TxDisplayPos* at) {
    // A bar already at this position is left alone, because inverting it again would erase it. A
    // null position always goes on, to erase.
    if (dropCaretShown && at && *at == dropCaretPos) return;
    HDC dc = ::GetDC(m_hWnd);
    ::SetTextColor(dc, RGB(0, 0, 0));
    ::SetBkColor(dc, RGB(255, 255, 255));
    HBRUSH old = static_cast<HBRUSH>(::SelectObject(dc, HalftoneBrush()));
    // PATINVERT combines pattern and screen by exclusive or: black pattern pixels leave the screen
    // as it is and white ones invert it. Drawing the same bar twice therefore restores what was
    // there.
    auto invert = [&](const TxDisplayPos& p) {
        ::PatBlt(dc, ColumnToX(p.column), RowToY(p.row), 2, lineHeight, PATINVERT);
    };
    // The old bar is erased at the position it was drawn at, so dropCaretPos must not change
    // before this.
    if (dropCaretShown) invert(dropCaretPos);
    dropCaretShown = false;
    if (at) {
        dropCaretPos = *at;
        invert(dropCaretPos);
        dropCaretShown = true;
    }
    ::SelectObject(dc, old);
    ::ReleaseDC(m_hWnd, dc);
}

void TxEditorView::ShowDropCaretAt(POINT client) {
    TxFilePos pos;
    if (!PointToPosition(client, &pos)) return;
    TxDisplayPos d;
    FileToDisplay(pos, &d);
    // The bar is taken off before the scroll, since afterwards the second inversion would hit
    // other pixels. Column 10 scrolls to 8, column 1 to 0.
    if (d.column < leftColumn) {
        DrawDropCaret(nullptr);
        ScrollTo(topRow, std::max(d.column - 2, 0));
        ::UpdateWindow(m_hWnd);
    }
    DrawDropCaret(&d);
}

// Whether point lies inside the dragging view's selection, so that a drop there is no move.
bool TxEditorView::DropInsideSource(TxEditorView* source, POINT client) {
    TxFilePos pos;
    // A point that has no position counts as inside, so no move is offered there.
    if (!PointToPosition(client, &pos)) return true;
    if (source->selectionMode == SELECTION_STREAM) {
        TxFilePos start = source->selOriginPos, end = source->caretPos;
        OrderPositions(&start, &end);
        // Both ends count as inside, because text dropped at its own start or end would stay where
        // it is.
        return !(pos < start) && !(end < pos);
    }
    const TxSelectionRect r = RectangleOf(source->selOriginDisplay, source->caretDisplay);
    if (r.IsEmpty()) return true;
    TxDisplayPos d;
    FileToDisplay(pos, &d);
    if (d.row < r.top || d.row > r.bottom) return false;
    if (d.column > r.left && d.column < r.right) return true;
    // On the left and right edges only the top row counts. For rows 3 to 5 and columns 4 to 9, a
    // drop at row 3, column 9 is inside, but one at row 4, column 9 is a real move.
    return d.row == r.top && (d.column == r.left || d.column == r.right);
}

DWORD TxEditorView::OnDragOver(COleDataObject* data, DWORD keyState, POINT client) {
    TxEditorDoc* doc = GetEditorDoc();
    if (!doc || !font) return DROPEFFECT_NONE;
    const bool files = TakesFileNames(data, keyState & MK_CONTROL);
    // File names pass on their own option and the Ctrl key; plain text needs the drag and drop
    // option.
    if (!files && !(g_optDragDropEdit && OffersText(data))) {
        DrawDropCaret(nullptr);
        return DROPEFFECT_NONE;
    }
    ShowDropCaretAt(client);
    if (doc->IsEditProhibited()) return DROPEFFECT_NONE;
    if (keyState & MK_CONTROL) return DROPEFFECT_COPY;
    // Data in this format is offered as a copy even without Ctrl.
    if (data->IsDataAvailable(RegisteredClipboardFormat(kExpressionFormat))) return DROPEFFECT_COPY;
    TxEditorView* source = g_dragSourceView;
    // For a drag from another program or another document there is no selection here to compare
    // the point with, so a move is offered wherever the drop caret goes.
    if (!source || source->GetEditorDoc() != doc) return DROPEFFECT_MOVE;
    return DropInsideSource(source, client) ? DROPEFFECT_NONE : DROPEFFECT_MOVE;
}

void TxEditorView::OnDragLeave() { DrawDropCaret(nullptr); }

bool TxEditorView::OnDrop(COleDataObject* data, DWORD effect, POINT client) {
    // The bar goes before the text changes or scrolls under it.
    DrawDropCaret(nullptr);
    TxEditorDoc* doc = GetEditorDoc();
    if (!doc || !(effect & (DROPEFFECT_COPY | DROPEFFECT_MOVE))) return false;
    if (doc->IsEditProhibited()) {
        BeepIfAllowed();
        return false;
    }
    const bool shift = (::GetKeyState(VK_SHIFT) & 0x8000) != 0;
    if (TakesFileNames(data, effect & DROPEFFECT_COPY)) {
        InsertDroppedFiles(data, client, shift);
        ActivateAfterDrop(shift);
        return true;
    }
    if (!g_optDragDropEdit || !OffersText(data)) return false;
    const bool column = data->IsDataAvailable(RegisterColumnFormat());
    TxFilePos target;
    if (!PointToPosition(client, &target)) return false;
    TxEditorView* source = g_dragSourceView;
    // Only a move within one document is done here as a single move. Other drops insert the text,
    // and a source in this program deletes its own selection once DoDragDrop reports a move.
    const bool moveHere = source && source->GetEditorDoc() == doc && (effect & DROPEFFECT_MOVE);
    if (!moveHere) {
        std::string bytes;
        HGLOBAL block = nullptr;
        // This program's own drag is read as the bytes it wrote, as its own clipboard text is.
        const bool bytesFirst = g_dragSourceView && data->IsDataAvailable(CF_TEXT);
        // If the Unicode block cannot be had, block stays null and the CF_TEXT branch below is
        // tried.
        if (!bytesFirst && data->IsDataAvailable(CF_UNICODETEXT)) block = data->GetGlobalData(CF_UNICODETEXT);
        if (block) {
            std::u16string wide;
            ReadGlobalWideText(block, wide);
            ReadWideAsBytes(wide, bytes);
        } else if ((block = data->GetGlobalData(CF_TEXT)) != nullptr) {
            ReadTextAsBytes(block, !g_dragSourceView, bytes);
        }
        if (block) ::GlobalFree(block);
        const std::string text = NormalizePastedText(bytes, 0);
        if (!text.empty()) {
            // The caret goes to the target first, because InsertBlock is given the row and column
            // of the caret.
            SetCaretFilePos(target);
            if (column) InsertBlock(text, caretDisplay.row, caretDisplay.column);
            else ReplaceSelectionText(text);
        }
        ActivateAfterDrop(shift);
        return true;
    }
    if (!MoveDroppedSelection(source, client, target, column)) {
        BeepIfAllowed();
        return false;
    }
    // Tells the dragging view, still inside DoDragDrop, that its text has already been moved.
    g_dropHandled = true;
    ActivateAfterDrop(shift);
    return true;
}

// The source may be this view or another view of the same document. False means that nothing was
// moved, and OnDrop then beeps.
bool TxEditorView::MoveDroppedSelection(TxEditorView* source, POINT client, const TxFilePos& target, bool column) {
    if (DropInsideSource(source, client)) return false;
    if (column) {
        RECT rect;
        if (!source->GetSelectionRect(&rect)) return false;
        TxDisplayPos d;
        // A block goes to a row and column, so the target is converted to display coordinates of
        // this view.
        FileToDisplay(target, &d);
        if (!MoveBlock(rect, d.row, d.column)) return false;
        if (source != this) source->SetSelectionMode(SELECTION_STREAM, false);
        return true;
    }
    if (!source->HasSelection()) return false;
    // The range and direction are read before CancelSelection, which would lose them when the
    // source is this same view.
    TxFilePos start = source->selOriginPos, end = source->caretPos;
    const int direction = source->caretPos < source->selOriginPos ? -1 : 1;
    OrderPositions(&start, &end);
    CancelSelection();
    TxEditorDoc* doc = GetEditorDoc();
    if (!doc->ExecuteCommand(new TxEditorMoveCommand(start, end, direction, target), this)) return false;
    ApplyCaretHint();
    // Another view of the document would otherwise keep a selection over positions the move has
    // changed.
    if (source != this) source->CancelSelection();
    return true;
}

// Shift also makes this the frame's active view; the focus comes here either way.
void TxEditorView::ActivateAfterDrop(bool shift) {
    if (CFrameWnd* frame = GetParentFrame()) {
        if (shift) frame->SetActiveView(this);
    }
    ::SetFocus(m_hWnd);
}

void TxEditorView::InsertDroppedFiles(COleDataObject* data, POINT client, bool shift) {
    HGLOBAL block = data->GetGlobalData(CF_HDROP);
    if (!block) return;
    std::vector<std::string> paths;
    if (HDROP drop = static_cast<HDROP>(::GlobalLock(block))) {
        // The index 0xFFFFFFFF asks for the number of files instead of a name.
        const UINT count = ::DragQueryFileA(drop, 0xFFFFFFFF, nullptr, 0);
        for (UINT i = 0; i < count; ++i) {
            char path[MAX_PATH] = {};
            if (::DragQueryFileA(drop, i, path, MAX_PATH)) paths.emplace_back(path);
        }
        ::GlobalUnlock(block);
    }
    ::GlobalFree(block);
    if (paths.empty()) return;
    std::string text;
    // The view's own FormatDroppedFiles gets the first say. If it answers true, the paths are
    // joined just as it left them, with no separator added.
    if (FormatDroppedFiles(paths)) {
        for (const std::string& path : paths) text += path;
    } else {
        TxEditorDoc* doc = GetEditorDoc();
        std::string base;
        // Shift reverses the option for this drop: with the relative flag set, holding Shift gives
        // full paths, and with it clear, relative ones.
        const bool relative = shift != ((g_optDropPathFlags & kDropPathRelative) != 0);
        if (relative && !doc->PathName().empty()) {
            base = doc->PathName();
            const std::size_t slash = base.find_last_of("\\/");
            // The document's folder is kept without its last slash. If the document has no path
            // yet, base stays empty.
            base = slash == std::string::npos ? std::string() : base.substr(0, slash);
        }
        text = ::FormatDroppedFiles(paths, base, g_optDropPathFlags, g_optDropFilePath == 1);
    }
    TxFilePos target;
    // If the point has no position, the text goes in at the present caret or selection.
    if (PointToPosition(client, &target)) SetCaretFilePos(target);
    ReplaceSelectionText(text);
}

// The drag source.

bool TxEditorView::DragSelection(POINT client) {
    // Returns true when the gesture ended as a drag, completed or given up, and false when there
    // was nothing to drag or the press turned out to be a click, which is then carried out here.
    TxEditorDoc* doc = GetEditorDoc();
    stickySelect = 0;
    HGLOBAL text = CopySelectionToGlobal(g_optNormalizeLineEnds != 0);
    if (!doc || !text) {
        if (text) ::GlobalFree(text);
        return false;
    }
    COleDataSource source;
    source.CacheGlobalData(CF_TEXT, text);
    // The extra format marks the text as a block; OnDrop looks for it to choose between inserting
    // a block and running text.
    if (selectionMode == SELECTION_RECTANGLE) {
        static const char kMarker[] = "MSVCColumnSelect";
        source.CacheGlobalData(RegisterColumnFormat(), NewGlobalBlock(kMarker, sizeof kMarker - 1, 2));
    }
    TxColumnDropSource dropSource(kDragDelay);
    const bool editable = !doc->IsEditProhibited();
    DWORD effect = DROPEFFECT_NONE;
    bool handled = false;
    {
        // The block ends the scope right after the drag, and the handled mark is read while the
        // scope is still open.
        DragScope scope(this);
        // A document that cannot be edited offers only a copy, as a move would have to delete from
        // it.
        effect = source.DoDragDrop(m_hWnd, editable ? DROPEFFECT_COPY | DROPEFFECT_MOVE : DROPEFFECT_COPY, &dropSource);
        handled = scope.DropHandled();
    }
    // The selection is deleted only if the text moved somewhere that did not already take it out.
    // The edit state is tested again because DoDragDrop runs its own message loop, during which it
    // can change.
    if (effect == DROPEFFECT_MOVE && editable && !handled && !doc->IsEditProhibited()) DeleteSelection();
    POINT cursor;
    ::GetCursorPos(&cursor);
    ScreenToClient(&cursor);
    CRect area = GetClientRect();
    // A press let go without a drag is a click; a drag given up with Esc changes nothing.
    if (effect != DROPEFFECT_NONE || dropSource.Cancelled() || !::PtInRect(&area, cursor)) {
        RefreshCaret(true);
        return true;
    }
    const bool shift = (::GetKeyState(VK_SHIFT) & 0x8000) != 0;
    // Both branches use the point of the press, not the place of release. Shift extends the
    // selection, and in a rectangle it keeps that mode; otherwise the click returns to stream
    // mode.
    if (selectionMode == SELECTION_RECTANGLE && shift) {
        MoveCaretFreeToPoint(client.x, client.y);
    } else {
        SetSelectionMode(SELECTION_STREAM, false);
        MoveCaretToPoint(client, shift, true);
    }
    return false;
}
