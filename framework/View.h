// A view: a child window of a frame (or of a splitter pane) that shows its document, draws
// through OnDraw on any DC and passes the commands it does not take to the document.
#pragma once

#include "framework/CreateContext.h"
#include "framework/DC.h"
#include "framework/Object.h"
#include "framework/Wnd.h"

class CDocument;
class CFrameWnd;
class CPrintInfo;
class CSplitterWnd;

class CView : public CWnd {
public:
    CView() { m_bAutoDelete = true; }
    ~CView() override;

    CDocument* GetDocument() const { return m_pDocument; }

    // Makes a view from the context's factory as child id of parent, joined to the context's
    // document; null when the window cannot be made.
    static CView* CreateFromContext(CCreateContext* context, CWnd* parent, UINT id, DWORD style, const RECT& rect);

    // The first update after the document is ready; the default is OnUpdate(null, 0, null).
    virtual void OnInitialUpdate();
    // The document changed (hint and object say how); the default repaints.
    virtual void OnUpdate(CView* sender, LPARAM hint, CObject* hintObject);
    // Draws the document on a screen, memory or printer DC.
    virtual void OnDraw(CDC* dc) = 0;
    virtual void OnPrepareDC(CDC* dc) {}
    // The frame made this view active or took that away.
    virtual void OnActivateView(bool activate, CView* activated, CView* deactivated);
    virtual void OnActivateFrame(UINT state, CFrameWnd* frame) {}

    // The splitter this view is a pane of, or null.
    CSplitterWnd* GetParentSplitter() const;
    HWND GetScrollBarCtrl(int bar) const override;

    bool OnCmdMsg(UINT id, CmdCall call, CCmdUI* ui) override;
    bool PreCreateWindow(CREATESTRUCTA& cs) override;

    void OnNextPaneCmd(UINT id);
    void OnUpdateNextPaneMenu(CCmdUI* ui);

    // Printing: the print commands (57607 with the print dialog, 57608 direct) run OnFilePrint,
    // which calls the steps below in the framework's order.
    virtual void OnFilePrint(UINT id);
    // Print preview (57609); a view that previews its pages overrides it.
    virtual void OnFilePrintPreview() {}
    // The print dialog, or the default printer for direct printing; false when cancelled or
    // when no printer exists (then after a message). A preview asks no dialog and takes the
    // default printer's DC when there is one (else none, and no message).
    virtual bool OnPreparePrinting(CPrintInfo* info) { return DoPreparePrinting(info); }
    virtual void OnBeginPrinting(CDC* dc, CPrintInfo* info) {}
    // Before each page; clearing m_bContinuePrinting ends the run.
    virtual void OnPrepareDC(CDC* dc, CPrintInfo* info);
    virtual void OnPrint(CDC* dc, CPrintInfo* info) { OnDraw(dc); }
    virtual void OnEndPrinting(CDC* dc, CPrintInfo* info) {}
    bool DoPreparePrinting(CPrintInfo* info);
    // Prints the pages of the run, from the preparation to the end.
    void RunPrint(CPrintInfo& info);

protected:
    friend class CDocument;
    friend class CFrameWnd;
    CDocument* m_pDocument = nullptr;

    int OnCreate(CREATESTRUCTA* cs) override;
    void OnDestroy() override;
    void OnPaint() override;
    int OnMouseActivate(HWND topParent, UINT hitTest, UINT message) override;
    void OnSetFocus(HWND oldWindow) override;
    bool HandleCommand(UINT id, CmdCall call, CCmdUI* ui) override;

private:
    // The document to join at WM_CREATE, set by the frame that makes the view.
    CDocument* m_pendingDocument = nullptr;
};
