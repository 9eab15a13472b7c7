// The editor view: one window per splitter pane that shows a document, holds its caret and
// selection and turns the document's hints into scrolling and repainting.
//
// What the view needs from its frame goes through the framework: the frame's status line
// (CFrameWnd::SetMessageText on the top-level frame), the active view (CFrameWnd) and the
// splitter it is a pane of (CSplitterWnd).
#pragma once

#include <windows.h>

#include "document/DocObserver.h"
#include "document/TextPosition.h"
#include "framework/View.h"

class TxEditorDoc;
struct TxCommandUpdate;

class TxEditorView : public CView, public TxDocObserver {
public:
    TxEditorView();
    ~TxEditorView() override;

    // The document as the editor core sees it; null before the view joined one.
    TxEditorDoc* GetEditorDoc() const;

    void OnDraw(CDC* dc) override;
    void OnInitialUpdate() override;
    void OnUpdate(CView* sender, LPARAM hint, CObject* hintObject) override;

    // TxDocObserver
    void OnDocUpdate(TxDocObserver* sender, DocHint hint, TxCommandUpdate* update) override;
    bool GetWrapWidth(unsigned* resizeStamp, int* columns) const override;

    bool PreCreateWindow(CREATESTRUCTA& cs) override;

    // Geometry.
    int ColumnToX(int column) const { return marginWidth + (column - leftColumn) * charWidth; }
    int RowToY(int row) const { return rulerHeight + (row - topRow) * lineHeight; }

protected:
    int OnCreate(CREATESTRUCTA* cs) override;
    void OnDestroy() override;
    void OnSize(UINT type, int cx, int cy) override;
    bool OnEraseBkgnd(HDC dc) override { return true; }

    void SetEditorFont(HFONT font);
    void RecalcMetrics();

    int topRow = 0;
    int leftColumn = 0;
    int rulerHeight = 0;
    int marginWidth = 16;
    int maxColumns = 0;
    int goalColumn = 0;
    int selectionMode = 0;
    TxFilePos caretPos;
    TxDisplayPos caretDisplay;
    TxFilePos selOriginPos;
    TxDisplayPos selOriginDisplay;
    int clientWidth = 0;
    int clientHeight = 0;
    int visibleColumns = 1;
    int fullRows = 1;
    int charWidth = 0;
    int lineHeight = 0;
    int wideCharExtra = 0;
    int visibleRows = 1;
    int lineSpacing = 0;
    HFONT font = nullptr;

    // Painting
};
