// The editor view's window, document link, metrics, splitter panes and private messages.
#include "view/win32/TxEditorView.h"

#include <imm.h>

#include <algorithm>

#include "document/EditorDoc.h"
#include "framework/Document.h"
#include "framework/FrameWnd.h"
#include "framework/SplitterWnd.h"
#include "framework/TxMessages.h"
#include "framework/WinApp.h"
#include "resources/CommandIds.h"
#include "settings/ColorTable.h"
#include "settings/EditorFont.h"
#include "settings/OptionVariables.h"
#include "view/BuiltinColors.h"
#include "view/DisplayToggles.h"
#include "view/LineNumberMargin.h"
#include "view/ViewExtent.h"
#include "view/win32/TxMarkGlyphs.h"
#include "view/win32/ViewResources.h"

namespace {
// Incremented at every width change of any view and at every first update: the document
// wraps at the width of the view resized last.
unsigned g_resizeCounter = 0;
// Set while GetOtherPane splits a window: the new pane takes the old one's top row as it is.
bool g_relayoutSuspended = false;
}  // namespace

TxEditorView::TxEditorView() = default;

TxEditorView::~TxEditorView() { EndPrintRun(); }

TxEditorDoc* TxEditorView::GetEditorDoc() const {
    return dynamic_cast<TxEditorDoc*>(GetDocument());
}

// The null brush means Windows paints no background of its own. CS_DBLCLKS is needed for
// double-click messages to arrive at all. CS_HREDRAW and CS_VREDRAW are left out, so a resize does
// not by itself invalidate the whole client area.
bool TxEditorView::PreCreateWindow(CREATESTRUCTA& cs) {
    const ViewCursors& cursors = SharedViewCursors();
    cs.lpszClass = RegisterWindowClass(CS_DBLCLKS, cursors.ibeam, nullptr, nullptr);
    return CView::PreCreateWindow(cs);
}

int TxEditorView::OnCreate(CREATESTRUCTA* cs) {
    if (CView::OnCreate(cs) == -1) return -1;
    if (TxEditorDoc* doc = GetEditorDoc()) doc->AddObserver(this);
    RegisterDropTarget();
    return 0;
}

// Everything that needs the window handle or the document link comes before the base call. The
// pop-up keeps a plain pointer to its view, so it must go while the view still exists, and the
// observer entry added in OnCreate is taken back here.
void TxEditorView::OnDestroy() {
    if (HIMC imc = ImmGetContext(m_hWnd)) {
        ImmSetOpenStatus(imc, FALSE);
        ImmReleaseContext(m_hWnd, imc);
    }
    imeOpenedForReconvert = false;
    RevokeDropTarget();
    DismissCompletePopup();
    if (TxEditorDoc* doc = GetEditorDoc()) doc->RemoveObserver(this);
    CView::OnDestroy();
}

void TxEditorView::FreeViewResources() {
    FreeSharedViewResources();
    TxMarkGlyphs::FreeAll();
    FreeBookmarkBrushes();
    TxEditorDoc::ReleaseCompletionDictionaries();
}

CFont* TxEditorView::GetEditorFont() {
    return SharedDefaultFont();
}

void TxEditorView::LoadColors() {
    LoadBuiltinViewColors();
}

LRESULT TxEditorView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_TX_COLORSCHANGED:
        LoadColors();
        Invalidate(false);
        return 0;
    case WM_TX_DISPLAYCHANGED:
        OnDisplayChanged(static_cast<unsigned>(wParam), reinterpret_cast<const void*>(lParam));
        return 0;
    case WM_TX_REFRESHCARET:
        // The frame moved: a list left at the old place would no longer stand by the caret.
        DismissCompletePopup();
        RefreshCaret(false);
        return 0;
    case WM_TX_RESCAN:
        OnRescan(static_cast<int>(wParam), static_cast<int>(lParam));
        return 0;
    case WM_TX_CLOSEPOPUP:
        OnClosePopup();
        return 0;
    default:
        return CView::WindowProc(message, wParam, lParam);
    }
}

void TxEditorView::OnSysColorChange() {
    LoadColors();
    CView::OnSysColorChange();
}

void TxEditorView::OnDisplayToggle(UINT id) {
    // Some toggles are dropped, not queued, while a mouse drag is being tracked.
    if (trackState != 0 && DisplayToggleWaitsForDrag(static_cast<int>(id))) return;
    TxToggleResult result = ApplyDisplayToggle(static_cast<int>(id));
    if (!result.handled) return;
    ShowStatusMessage(result.message);
    if (result.mask == 0) return;
    // A zero mask ends with the status message alone. Otherwise the change is broadcast, and views
    // under the main window react in WindowProc through WM_TX_DISPLAYCHANGED, which is why nothing
    // is applied to this view directly.
    if (CWnd* main = AfxGetMainWnd()) main->SendMessageToDescendants(WM_TX_DISPLAYCHANGED, result.mask, 0);
}

// Metrics.

void TxEditorView::SetEditorFont(CFont* newFont) {
    font = newFont;
    HDC dc = ::GetDC(m_hWnd);
    HGDIOBJ old = ::SelectObject(dc, font ? static_cast<HFONT>(*font) : GetStockObject(SYSTEM_FIXED_FONT));
    SIZE x{};
    ::GetTextExtentPoint32A(dc, "X", 1, &x);
    SIZE wide{};
    static const char kWide[] = "錨";
    ::GetTextExtentPoint32A(dc, kWide, 2, &wide);
    ::SelectObject(dc, old);
    ::ReleaseDC(m_hWnd, dc);
    charWidth = std::max<int>(x.cx, 1);
    lineHeight = std::max<int>(x.cy, 1);
    // What a wide character lacks to fill exactly two columns: with charWidth 8 and a measured
    // width of 15 it is 1. It turns negative when the glyph is wider than two columns.
    wideCharExtra = 2 * charWidth - wide.cx;
    // lineHeight now holds the bare glyph height, so the old spacing must be forgotten before
    // RecalcMetrics subtracts it. With a height of 16 and spacing 2 left over, the result would be
    // 16 - 2 + 2 = 16 instead of 18.
    lineSpacing = 0;
    if (font) {
        if (HIMC imc = ImmGetContext(m_hWnd)) {
            LOGFONTA logFont{};
            if (font->GetLogFont(&logFont)) ImmSetCompositionFontA(imc, &logFont);
            ImmReleaseContext(m_hWnd, imc);
        }
    }
    RecalcMetrics();
    caretShape = -1;
}

// Can be run repeatedly without the spacing piling up, because the old amount is taken out before
// the new one goes in. The order matters: the ruler height depends on lineHeight, and the row and
// column counts depend on the ruler and the margin.
void TxEditorView::RecalcMetrics() {
    TxEditorDoc* doc = GetEditorDoc();
    int spacing = doc ? doc->GetLineSpacing() : -1;
    // -1 from the document, or having no document, means the global option decides.
    if (spacing == -1) spacing = g_optLineSpacing;
    spacing = std::clamp(spacing, 0, 5);
    // From a height of 18 that includes spacing 2, a new spacing of 4 gives 18 - 2 + 4 = 20.
    lineHeight = lineHeight - lineSpacing + spacing;
    lineSpacing = spacing;
    UpdateMarginWidth();
    UpdateRulerHeight();
    CRect client = GetClientRect();
    clientWidth = std::max(client.Width(), 1);
    clientHeight = std::max(client.Height(), 1);
    fullRows = std::max((clientHeight - rulerHeight) / std::max(lineHeight, 1), 1);
    visibleColumns = std::max((clientWidth - marginWidth) / std::max(charWidth, 1), 1);
    // Adds the partly visible bottom row. With no ruler, a line height of 20 and a client height
    // of 330, fullRows is 16 and 320 < 330 makes visibleRows 17; at a height of exactly 320 both
    // are 16.
    visibleRows = fullRows + (rulerHeight + fullRows * lineHeight < clientHeight ? 1 : 0);
}

// Returns the change in pixels, negative when the margin shrank. Width and number format are
// derived from the same largest number, display rows or document lines depending on the option, so
// they have to be updated together.
int TxEditorView::UpdateMarginWidth() {
    TxEditorDoc* doc = GetEditorDoc();
    long long largest = !doc ? 0 : g_optNumberDisplayRows ? doc->RowCount() : doc->LineCount();
    int old = marginWidth;
    marginWidth = LineNumberMarginWidth(g_optLineNumberMode, largest, charWidth, g_markerAreaWidth);
    std::string format = LineNumberFormat(g_optLineNumberMode, largest);
    lstrcpynA(lineNumberFormat, format.c_str(), sizeof lineNumberFormat);
    return marginWidth - old;
}

int TxEditorView::UpdateRulerHeight() {
    int old = rulerHeight;
    // Spacing is taken out so that it does not stretch the ruler: a line height of 18 with spacing
    // 2 gives 20. Call this only after lineHeight and lineSpacing agree.
    rulerHeight = g_optShowRuler ? lineHeight - lineSpacing + 4 : 0;
    return rulerHeight - old;
}

// A snapshot by value; it does not follow later scrolling or resizing. Character width and line
// height are at least 1, so they can be divided by, and a view without a document reports one row.
TxViewGeometry TxEditorView::Geometry() const {
    TxViewGeometry g;
    g.topRow = topRow;
    g.leftColumn = leftColumn;
    g.rulerHeight = rulerHeight;
    g.marginWidth = marginWidth;
    g.charWidth = std::max(charWidth, 1);
    g.lineHeight = std::max(lineHeight, 1);
    g.clientWidth = clientWidth;
    g.clientHeight = clientHeight;
    g.fullRows = fullRows;
    g.maxColumns = maxColumns;
    TxEditorDoc* doc = GetEditorDoc();
    g.rowCount = doc ? doc->RowCount() : 1;
    g.showOuterArea = g_optShowOuterArea != 0;
    g.fixedWrapWidth = doc && doc->WrapColumn() > 0;
    return g;
}

void TxEditorView::OnSize(UINT type, int cx, int cy) {
    DismissCompletePopup();
    CView::OnSize(type, cx, cy);
    // Sizes that arrive before the first update are ignored, since no character metrics exist yet;
    // OnInitialUpdate measures the client area through SetEditorFont.
    if (!font) return;
    const int oldColumns = visibleColumns;
    CRect client = GetClientRect();
    clientWidth = std::max(client.Width(), 1);
    clientHeight = std::max(client.Height(), 1);
    fullRows = std::max((clientHeight - rulerHeight) / std::max(lineHeight, 1), 1);
    visibleColumns = std::max((clientWidth - marginWidth) / std::max(charWidth, 1), 1);
    visibleRows = fullRows + (rulerHeight + fullRows * lineHeight < clientHeight ? 1 : 0);
    if (visibleColumns != oldColumns) {
        CSplitterWnd* splitter = GetParentSplitter();
        int row = 0, column = 0;
        // Only an unsplit view or the top left pane sets the wrap width. Other panes just recount
        // their columns; otherwise panes of different widths would keep rewrapping the shared
        // document.
        if (!splitter || (splitter->IsChildPane(this, &row, &column) && row == 0 && column == 0)) {
            // Stamped before the document is told, so that a width query made during the call
            // already finds this view the latest.
            resizeStamp = ++g_resizeCounter;
            if (TxEditorDoc* doc = GetEditorDoc()) doc->OnViewWidthChanged(visibleColumns, false);
        }
        // Keeps the view from resting past the right edge after widening: with maxColumns 200 and
        // 100 visible columns, a leftColumn of 120 goes back to 100.
        if (leftColumn > 0 && leftColumn > maxColumns - visibleColumns) ScrollTo(topRow, maxColumns - visibleColumns);
    }
    UpdateScrollBars();
    RefreshCaret(false);
}

bool TxEditorView::GetWrapWidth(unsigned* stamp, int* columns) const {
    if (!font) return false;
    *stamp = resizeStamp;
    *columns = visibleColumns;
    return true;
}

void TxEditorView::GetLatestVisibleColumns(unsigned* stamp, int* columns) const {
    // The caller passes the same pair from view to view and ends with the highest stamp: 3, 7 and
    // 5 leave the width of 7. On a tie the view asked last wins.
    if (resizeStamp >= *stamp) {
        *stamp = resizeStamp;
        *columns = visibleColumns;
    }
}

// First update and splitter panes.

void TxEditorView::OnInitialUpdate() {
    // A set font marks the first update as done, so a repeated call does not reset caret, scroll
    // position or stamp.
    if (font) return;
    lstrcpynA(lineNumberFormat, "%d", sizeof lineNumberFormat);
    SetEditorFont(GetEditorFont());
    LoadColors();
    resizeStamp = ++g_resizeCounter;
    TxEditorDoc* doc = GetEditorDoc();
    CSplitterWnd* splitter = GetParentSplitter();
    int row = 0, column = 0;
    if (doc && splitter && splitter->IsChildPane(this, &row, &column)) {
        if (row > 0) {
            auto* upper = dynamic_cast<TxEditorView*>(splitter->GetPane(0, column));
            if (upper && upper->font) {
                // Gives up the stamp just taken, so a new pane does not displace the width the
                // document already wraps at.
                resizeStamp = 0;
                // The extent first: placing the caret below clamps columns to it.
                maxColumns = upper->maxColumns;
                widestColumns = upper->widestColumns;
                leftColumn = upper->leftColumn;
                goalColumn = upper->goalColumn;
                selectionMode = upper->selectionMode;
                caretPos = upper->caretPos;
                caretDisplay = upper->caretDisplay;
                selOriginPos = upper->selOriginPos;
                selOriginDisplay = upper->selOriginDisplay;
                if (g_relayoutSuspended) {
                    topRow = upper->topRow;
                } else {
                    // The upper pane has already shrunk: this pane starts below its last full row.
                    topRow = std::clamp(upper->topRow + upper->fullRows, 0, std::max(doc->RowCount() - 1, 0));
                    // With the upper pane at row 100 showing 20 full rows, this pane starts at
                    // 120. A caret on row 105 stays above, and this pane's own caret moves to its
                    // window top.
                    if (caretDisplay.row < topRow) {
                        RunMoveCommand(ID_MOVE_WINDOW_TOP);
                    } else {
                        // A caret on row 130 now belongs to this pane. The upper caret is put on
                        // its last full row, 119, and activation follows the caret down if the
                        // upper pane had it.
                        bool upperActive = splitter->GetActivePane() == upper;
                        int lastRow = std::min(upper->topRow + upper->fullRows - 1, doc->RowCount() - 1);
                        upper->MoveCaretToDisplay(lastRow, upper->goalColumn);
                        if (upperActive) {
                            if (CFrameWnd* frame = GetParentFrame()) frame->SetActiveView(this);
                        }
                    }
                }
            }
        } else if (column > 0) {
            auto* left = dynamic_cast<TxEditorView*>(splitter->GetPane(row, 0));
            if (left && left->font) {
                resizeStamp = 0;
                CopyViewState(left);
            }
        }
    }
    CView::OnInitialUpdate();
    UpdateScrollBars();
}

// Rows and columns are copied unconverted, so both views must show the same document. Window
// metrics and the resize stamp stay each view's own.
void TxEditorView::CopyViewState(const TxEditorView* other) {
    maxColumns = other->maxColumns;
    widestColumns = other->widestColumns;
    topRow = other->topRow;
    leftColumn = other->leftColumn;
    goalColumn = other->goalColumn;
    selectionMode = other->selectionMode;
    caretPos = other->caretPos;
    caretDisplay = other->caretDisplay;
    selOriginPos = other->selOriginPos;
    selOriginDisplay = other->selOriginDisplay;
    UpdateScrollBars();
    Invalidate(false);
}

TxEditorView* TxEditorView::GetOtherPane() {
    CSplitterWnd* splitter = GetParentSplitter();
    int row = 0, column = 0;
    if (!splitter || !splitter->IsChildPane(this, &row, &column)) return nullptr;
    if (splitter->GetRowCount() < 2) {
        // Half the height less 4 must reach 29, so a client height of 66 can still be split and 65
        // cannot.
        int half = splitter->GetClientRect().Height() / 2 - 4;
        if (half < 29) return nullptr;
        // Saved because the split resizes this pane, which may move its scroll position; ScrollTo
        // puts it back afterwards.
        const int top = topRow;
        const int left = leftColumn;
        g_relayoutSuspended = true;
        bool split = splitter->SplitRow(half);
        g_relayoutSuspended = false;
        if (!split) return nullptr;
        ScrollTo(top, left);
        auto* other = dynamic_cast<TxEditorView*>(splitter->GetPane(1, column));
        if (other) {
            if (selectionMode == SELECTION_RECTANGLE) {
                other->SetSelectionMode(SELECTION_RECTANGLE, false);
                // The rectangle is rebuilt from display positions, as its corners may lie beyond
                // the end of a line, where a file position cannot express the column. The origin
                // is set between the two moves so that the second one extends from it.
                other->MoveCaretFree(selOriginDisplay.row, selOriginDisplay.column);
                other->selOriginDisplay = selOriginDisplay;
                other->selOriginPos = selOriginPos;
                other->MoveCaretFree(caretDisplay.row, caretDisplay.column);
            } else {
                other->SetSelection(selOriginPos, caretPos);
            }
        }
        return other;
    }
    return dynamic_cast<TxEditorView*>(splitter->GetPane(row == 0 ? 1 : 0, column));
}

// Positions.

void TxEditorView::FileToDisplay(const TxFilePos& pos, TxDisplayPos* out, TxFilePos* normalised) {
    TxEditorDoc* doc = GetEditorDoc();
    TxFilePos p = pos;
    // Requires a document. Out-of-range positions are clamped rather than refused, and normalised
    // returns the position actually used, including any offset the document adjusted.
    p.line = std::clamp(p.line, 0, std::max(doc->LineCount() - 1, 0));
    p.offset = std::clamp(p.offset, 0, kMaxLineLength);
    int offset = p.offset;
    if (!doc->FileToDisplayPos(p, out, &offset)) *out = TxDisplayPos{};
    p.offset = offset;
    if (normalised) *normalised = p;
}

void TxEditorView::DisplayToFile(const TxDisplayPos& disp, TxFilePos* out, int* columnReached) {
    TxEditorDoc* doc = GetEditorDoc();
    TxDisplayPos d = disp;
    d.row = std::clamp(d.row, 0, std::max(doc->RowCount() - 1, 0));
    // The column has no upper limit here; columnReached tells the caller how far the row really
    // went, and is 0 when the conversion fails.
    d.column = std::max(d.column, 0);
    int column = d.column;
    if (!doc->DisplayToFilePos(d, out, &column)) {
        *out = TxFilePos{};
        column = 0;
    }
    if (columnReached) *columnReached = column;
}
