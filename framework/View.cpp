// Views.
#include "framework/View.h"

#include "framework/CmdUI.h"
#include "framework/Document.h"
#include "framework/FrameWnd.h"
#include "framework/SplitterWnd.h"
#include "resources/CommandIds.h"

// Leaves the document's set of views, so the document does not go on updating a deleted object.
CView::~CView() {
    if (m_pDocument) m_pDocument->RemoveView(this);
}

CView* CView::CreateFromContext(CCreateContext* context, CWnd* parent, UINT id, DWORD style, const RECT& rect) {
    if (!context || !context->m_pNewViewClass) return nullptr;
    CView* view = context->m_pNewViewClass();
    if (!view) return nullptr;
    // Must be set before CreateEx, because OnCreate runs inside that call and joins the view to
    // this document.
    view->m_pendingDocument = context->m_pCurrentDoc;
    // A failed creation must not delete the object behind this function's back.
    view->m_bAutoDelete = false;
    bool created = view->CreateEx(0, nullptr, nullptr, style | WS_CHILD, rect, parent, id);
    view->m_bAutoDelete = true;
    if (!created) {
        view->DestroyWindow();
        delete view;
        return nullptr;
    }
    context->m_pLastView = view;
    return view;
}

bool CView::PreCreateWindow(CREATESTRUCTA& cs) {
    // CreateFromContext passes no class name, so its views get this one unless an override fills
    // in another. CS_DBLCLKS is needed for double-click messages to arrive.
    if (!cs.lpszClass) {
        cs.lpszClass = RegisterWindowClass(CS_DBLCLKS, LoadCursor(nullptr, IDC_ARROW),
                                           reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1), nullptr);
    }
    cs.style |= WS_CLIPSIBLINGS;
    return true;
}

// Returning -1 makes the window creation fail, and the view then joins no document. Clearing the
// pending pointer afterwards makes the join happen once.
int CView::OnCreate(CREATESTRUCTA* cs) {
    if (CWnd::OnCreate(cs) == -1) return -1;
    if (m_pendingDocument) {
        m_pendingDocument->AddView(this);
        m_pendingDocument = nullptr;
    }
    return 0;
}

void CView::OnDestroy() {
    if (CFrameWnd* frame = GetParentFrame()) {
        // The frame must let go of the view here, or its active view would be one whose window is
        // gone.
        if (frame->GetActiveView() == this) frame->SetActiveView(nullptr, false);
    }
    CWnd::OnDestroy();
}

void CView::OnInitialUpdate() {
    OnUpdate(nullptr, 0, nullptr);
}

void CView::OnUpdate(CView*, LPARAM, CObject*) {
    Invalidate();
}

void CView::OnActivateView(bool activate, CView* activated, CView*) {
    if (activate && activated == this) {
        // SetFocus leads to OnSetFocus, which may activate the view in turn. The test here and the
        // one there keep the two from calling each other in circles.
        if (::GetFocus() != m_hWnd) SetFocus();
    }
}

void CView::OnPaint() {
    CPaintDC dc(this);
    // Runs before OnDraw so that an override can set up the DC the drawing relies on.
    OnPrepareDC(&dc);
    OnDraw(&dc);
}

int CView::OnMouseActivate(HWND topParent, UINT hitTest, UINT message) {
    int result = CWnd::OnMouseActivate(topParent, hitTest, message);
    // When the base class refuses activation, the frame's active view stays as it is.
    if (result == MA_NOACTIVATE || result == MA_NOACTIVATEANDEAT) return result;
    if (CFrameWnd* frame = GetParentFrame()) frame->SetActiveView(this);
    return result;
}

void CView::OnSetFocus(HWND oldWindow) {
    CWnd::OnSetFocus(oldWindow);
    // Focus from the keyboard (a pane switch, a dialog closing) makes the view active too.
    if (CFrameWnd* frame = GetParentFrame()) {
        if (frame->GetActiveView() != this) frame->SetActiveView(this, false);
    }
}

// Gives null when the direct parent is not a splitter; GetScrollBarCtrl and the pane commands
// depend on that.
CSplitterWnd* CView::GetParentSplitter() const {
    return dynamic_cast<CSplitterWnd*>(GetParent());
}

HWND CView::GetScrollBarCtrl(int bar) const {
    CSplitterWnd* splitter = GetParentSplitter();
    return splitter ? splitter->GetScrollBarOfPane(this, bar) : nullptr;
}

// The view's own table and CWnd come first, so the document sees only what they leave. Without a
// document such a command counts as unhandled.
bool CView::OnCmdMsg(UINT id, CmdCall call, CCmdUI* ui) {
    if (HandleCommand(id, call, ui)) return true;
    return m_pDocument && m_pDocument->OnCmdMsg(id, call, ui);
}

bool CView::HandleCommand(UINT id, CmdCall call, CCmdUI* ui) {
    using Entry = CommandEntry<CView>;
    // The pane and print entries are ranges whose handlers receive the id, so one method serves
    // both commands of a pair.
    static const Entry kCommands[] = {
        Entry::CommandRange(ID_NEXT_PANE, ID_PREV_PANE, &CView::OnNextPaneCmd),
        Entry::UpdateUIRange(ID_NEXT_PANE, ID_PREV_PANE, &CView::OnUpdateNextPaneMenu),
        Entry::CommandRange(ID_FILE_PRINT, ID_FILE_PRINT_DIRECT, &CView::OnFilePrint),
        Entry::Command(ID_FILE_PRINT_PREVIEW, &CView::OnFilePrintPreview),
    };
    return DispatchCommand(*this, kCommands, id, call, ui) || CWnd::HandleCommand(id, call, ui);
}

void CView::OnNextPaneCmd(UINT id) {
    // The argument is true for the previous pane and false for the next.
    if (CSplitterWnd* splitter = GetParentSplitter()) splitter->ActivateNext(id == ID_PREV_PANE);
}

void CView::OnUpdateNextPaneMenu(CCmdUI* ui) {
    CSplitterWnd* splitter = GetParentSplitter();
    // Outside a splitter the commands are disabled.
    ui->Enable(splitter && splitter->CanActivateNext());
}
