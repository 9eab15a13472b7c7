// The editor view's window, document link, metrics and update handling.
#include "view/win32/TxEditorView.h"

#include "document/EditorDoc.h"
#include "framework/Document.h"

TxEditorView::TxEditorView() = default;

TxEditorView::~TxEditorView() = default;

TxEditorDoc* TxEditorView::GetEditorDoc() const {
    return dynamic_cast<TxEditorDoc*>(GetDocument());
}

bool TxEditorView::PreCreateWindow(CREATESTRUCTA& cs) {
    cs.lpszClass = RegisterWindowClass(CS_DBLCLKS, LoadCursor(nullptr, IDC_IBEAM), nullptr, nullptr);
    return CView::PreCreateWindow(cs);
}

int TxEditorView::OnCreate(CREATESTRUCTA* cs) {
    if (CView::OnCreate(cs) == -1) return -1;
    if (TxEditorDoc* doc = GetEditorDoc()) doc->AddObserver(this);
    return 0;
}

void TxEditorView::OnDestroy() {
    if (TxEditorDoc* doc = GetEditorDoc()) doc->RemoveObserver(this);
    CView::OnDestroy();
}

void TxEditorView::OnInitialUpdate() {
    if (!font) SetEditorFont(static_cast<HFONT>(GetStockObject(ANSI_FIXED_FONT)));
    CView::OnInitialUpdate();
}

void TxEditorView::OnUpdate(CView*, LPARAM, CObject*) {
    RecalcMetrics();
    Invalidate();
}

void TxEditorView::OnDocUpdate(TxDocObserver*, DocHint, TxCommandUpdate*) {
    Invalidate();
}

bool TxEditorView::GetWrapWidth(unsigned*, int* columns) const {
    *columns = visibleColumns;
    return true;
}

void TxEditorView::OnSize(UINT type, int cx, int cy) {
    CView::OnSize(type, cx, cy);
    if (font) RecalcMetrics();
}

void TxEditorView::SetEditorFont(HFONT newFont) {
    font = newFont;
    HDC dc = ::GetDC(m_hWnd);
    HGDIOBJ old = ::SelectObject(dc, font);
    SIZE size{};
    ::GetTextExtentPoint32A(dc, "X", 1, &size);
    charWidth = size.cx > 0 ? size.cx : 1;
    lineHeight = size.cy > 0 ? size.cy : 1;
    ::SelectObject(dc, old);
    ::ReleaseDC(m_hWnd, dc);
    RecalcMetrics();
}

void TxEditorView::RecalcMetrics() {
    CRect client = GetClientRect();
    clientWidth = client.Width();
    clientHeight = client.Height();
    fullRows = lineHeight > 0 ? (clientHeight - rulerHeight) / lineHeight : 1;
    if (fullRows < 1) fullRows = 1;
    visibleColumns = charWidth > 0 ? (clientWidth - marginWidth) / charWidth : 1;
    if (visibleColumns < 1) visibleColumns = 1;
    visibleRows = fullRows + (rulerHeight + fullRows * lineHeight < clientHeight ? 1 : 0);
}
