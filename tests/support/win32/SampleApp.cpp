// The framework's sample application.
#include "support/win32/SampleApp.h"

#include <cstdio>

#include "framework/CmdUI.h"
#include "framework/DocTemplate.h"
#include "framework/TxMessages.h"
#include "resources/CommandIds.h"

// The list is built on the first call, so no object can log before it exists. The caller gets the
// list itself, and entries pile up from one test to the next until a caller clears it.
std::vector<std::string>& SampleLog() {
    static std::vector<std::string> log;
    return log;
}

// The entry is logged before the outcome is known, so a failed open leaves one too.
bool SampleDoc::OnOpenDocument(const char* path) {
    SampleLog().push_back(std::string("document open ") + path);
    // A name with "missing" in it stands for a file that cannot be opened, one with "broken" for
    // a file that fails after the old contents were cleared.
    const std::string name = path;
    // Set afresh on each open, so an earlier failure leaves no stale answer for
    // KeptContentsOnFailedOpen. A name holding both words, such as "missing-broken.txt", counts as
    // missing because that test comes first.
    m_keptOnFailedOpen = name.find("missing") != std::string::npos;
    if (m_keptOnFailedOpen) return false;
    if (name.find("broken") != std::string::npos) {
        // m_keptOnFailedOpen is already false here, which tells the caller that the old contents
        // are gone.
        DeleteContents();
        return false;
    }
    return CDocument::OnOpenDocument(path);
}

bool SampleDoc::OnSaveDocument(const char* path) {
    // Counts attempts: the number goes up even when the base class then fails to save.
    ++m_saves;
    SampleLog().push_back(std::string("document save ") + path);
    return CDocument::OnSaveDocument(path);
}

void SampleDoc::DeleteContents() {
    // Only the redo flag is reset; m_saves and m_keptOnFailedOpen outlive the contents, so
    // OnOpenDocument can set the latter before it calls this.
    m_canRedo = false;
}

void SampleDoc::OnEditUndo() { SampleLog().push_back("document undo"); }
void SampleDoc::OnUpdateEditRedo(CCmdUI* ui) { ui->Enable(m_canRedo); }
// Paste has a handler in the document, view, frame and application, select all in all but the
// view, and find in the frame and application. Each logs its own prefix, so the entry shows how
// far a command was routed.
void SampleDoc::OnEditPaste() { SampleLog().push_back("document paste"); }
void SampleDoc::OnEditSelectAll() { SampleLog().push_back("document select all"); }

bool SampleDoc::HandleCommand(UINT id, CmdCall call, CCmdUI* ui) {
    using Entry = CommandEntry<SampleDoc>;
    // Built once and shared by all documents: the entries hold member pointers, not objects, which
    // is why DispatchCommand is also given *this.
    static const Entry kCommands[] = {
        Entry::Command(ID_EDIT_UNDO, &SampleDoc::OnEditUndo),
        Entry::UpdateUI(ID_EDIT_REDO, &SampleDoc::OnUpdateEditRedo),
        Entry::Command(ID_EDIT_PASTE, &SampleDoc::OnEditPaste),
        Entry::Command(ID_EDIT_SELECT_ALL, &SampleDoc::OnEditSelectAll),
    };
    // The class's own table comes first; the base class sees the id only when DispatchCommand
    // returns false.
    return DispatchCommand(*this, kCommands, id, call, ui) || CDocument::HandleCommand(id, call, ui);
}

bool SampleView::s_overwrite = false;
bool SampleView::s_canCut = false;

void SampleView::OnDraw(CDC* dc) {
    CRect client = GetClientRect();
    dc->FillSolidRect(client, RGB(255, 255, 255));
    char line[32];
    // An int takes at most 11 characters, so the text fits the 32 bytes. The result counts bytes
    // without the closing null, which is the length TextOut is given.
    int length = std::snprintf(line, sizeof line, "行 %d", m_topRow);
    dc->TextOut(0, 0, line, length);
}

void SampleView::OnInitialUpdate() {
    ++m_initialUpdates;
    SCROLLINFO info = {};
    // nMin stays 0 from the initializer. With a range of 0 to 100 and a page of 10, the furthest
    // position a Win32 scroll bar takes is 100 - 10 + 1 = 91.
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMax = 100;
    info.nPage = 10;
    info.nPos = m_topRow;
    SetScrollInfo(SB_VERT, &info);
    // The horizontal bar reuses the range and page set above; only the position differs.
    info.nPos = m_leftColumn;
    SetScrollInfo(SB_HORZ, &info);
    CView::OnInitialUpdate();
}

void SampleView::OnUpdate(CView* sender, LPARAM hint, CObject* hintObject) {
    m_hints.push_back(hint);
    CView::OnUpdate(sender, hint, hintObject);
}

void SampleView::OnEditCopy() { SampleLog().push_back("view copy"); }
void SampleView::OnUpdateEditCut(CCmdUI* ui) { ui->Enable(s_canCut); }
void SampleView::OnEditPaste() { SampleLog().push_back("view paste"); }
void SampleView::OnPrintRange(UINT id) { SampleLog().push_back("view print " + std::to_string(id)); }

void SampleView::OnUpdateOverwrite(CCmdUI* ui) {
    // The text is set only while overwrite is on; otherwise the pane is just disabled and its text
    // left alone.
    ui->Enable(s_overwrite);
    if (s_overwrite) ui->SetText("上書");
}

bool SampleView::HandleCommand(UINT id, CmdCall call, CCmdUI* ui) {
    using Entry = CommandEntry<SampleView>;
    // An id may stand here twice, once for its command and once for its UI state, as ID_EDIT_CUT
    // does. The range entry sends the print ids to one handler, which logs the number to tell them
    // apart.
    static const Entry kCommands[] = {
        Entry::Command(ID_EDIT_COPY, &SampleView::OnEditCopy),
        Entry::Command(ID_EDIT_CUT, &SampleView::OnEditCopy),
        Entry::UpdateUI(ID_EDIT_CUT, &SampleView::OnUpdateEditCut),
        Entry::Command(ID_EDIT_PASTE, &SampleView::OnEditPaste),
        Entry::CommandRange(ID_FILE_PRINT, ID_FILE_PRINT_PREVIEW, &SampleView::OnPrintRange),
        Entry::UpdateUI(ID_INDICATOR_OVR, &SampleView::OnUpdateOverwrite),
    };
    return DispatchCommand(*this, kCommands, id, call, ui) || CView::HandleCommand(id, call, ui);
}

// Each call adds one byte, so a double-byte character that arrives as two messages ends up as two
// bytes in order. The base class is not called.
void SampleView::OnChar(UINT code, UINT, UINT) {
    m_chars += static_cast<char>(code);
}

void SampleView::OnKeyDown(UINT key, UINT repeat, UINT flags) {
    // Unlike OnChar, this records the key and still passes it on to the base class.
    m_keys.push_back(key);
    CView::OnKeyDown(key, repeat, flags);
}

// Only the line codes move the view, and a line up at row 0 stays at 0. Any other code just sets
// the bar back to the current row.
void SampleView::OnVScroll(UINT code, UINT, HWND) {
    if (code == SB_LINEDOWN) ++m_topRow;
    if (code == SB_LINEUP && m_topRow > 0) --m_topRow;
    SetScrollPos(SB_VERT, m_topRow);
}

void SampleView::OnHScroll(UINT code, UINT, HWND) {
    // SB_LINEDOWN and SB_LINEUP have the same values as SB_LINERIGHT and SB_LINELEFT, so these
    // tests fit the horizontal bar as well.
    if (code == SB_LINEDOWN) ++m_leftColumn;
    if (code == SB_LINEUP && m_leftColumn > 0) --m_leftColumn;
    SetScrollPos(SB_HORZ, m_leftColumn);
}

int SampleFrame::OnCreate(CREATESTRUCTA* cs) {
    // The base class goes first because the bars are created as children of this frame. Returning
    // -1 from WM_CREATE makes Windows give up the window, so a bar that fails takes the frame with
    // it.
    if (CFrameWnd::OnCreate(cs) == -1) return -1;
    static const UINT kIndicators[] = {0, ID_INDICATOR_POSITION, ID_INDICATOR_LANGUAGE, ID_INDICATOR_OVR,
                                       ID_INDICATOR_REC};
    if (!m_toolBar.Create(this, AFX_IDW_TOOLBAR) || !m_toolBar.LoadToolBar(IDR_TOOLBAR)) return -1;
    if (!m_statusBar.Create(this, AFX_IDW_STATUS_BAR) ||
        !m_statusBar.SetIndicators(kIndicators, sizeof kIndicators / sizeof kIndicators[0])) {
        return -1;
    }
    m_toolBar.EnableDocking(CBRS_ALIGN_ANY);
    EnableDocking(CBRS_ALIGN_ANY);
    DockControlBar(&m_toolBar);
    return 0;
}

bool SampleFrame::OnCreateClient(CREATESTRUCTA*, CCreateContext* context) {
    return m_splitter.Create(this, 2, 2, CSize(1, 1), context);
}

LRESULT SampleFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_TX_GOTOLINE:
        // Both parameters are kept raw and in order of arrival, and the message stops here, so a
        // test can check exactly what was sent.
        m_gotoLines.emplace_back(wParam, lParam);
        return 0;
    default:
        return CFrameWnd::WindowProc(message, wParam, lParam);
    }
}

void SampleFrame::OnSplitRows() { SampleLog().push_back("frame split rows"); }
void SampleFrame::OnEditPaste() { SampleLog().push_back("frame paste"); }
void SampleFrame::OnEditSelectAll() { SampleLog().push_back("frame select all"); }
void SampleFrame::OnEditFind() { SampleLog().push_back("frame find"); }
// The new state is the opposite of what IsVisible reports, and the update handler below reads the
// same source, so the check mark cannot drift from the bar.
void SampleFrame::OnToggleToolBar() { ShowControlBar(&m_toolBar, !m_toolBar.IsVisible(), true); }
void SampleFrame::OnUpdateToggleToolBar(CCmdUI* ui) { ui->SetCheck(m_toolBar.IsVisible()); }
void SampleFrame::OnUpdateLanguagePane(CCmdUI* ui) { ui->Enable(false); }

bool SampleFrame::HandleCommand(UINT id, CmdCall call, CCmdUI* ui) {
    using Entry = CommandEntry<SampleFrame>;
    static const Entry kCommands[] = {
        Entry::Command(ID_WINDOW_SPLIT_ROWS, &SampleFrame::OnSplitRows),
        Entry::Command(ID_EDIT_PASTE, &SampleFrame::OnEditPaste),
        Entry::Command(ID_EDIT_SELECT_ALL, &SampleFrame::OnEditSelectAll),
        Entry::Command(ID_EDIT_FIND, &SampleFrame::OnEditFind),
        Entry::Command(ID_VIEW_TOOLBAR_TOGGLE, &SampleFrame::OnToggleToolBar),
        Entry::UpdateUI(ID_VIEW_TOOLBAR_TOGGLE, &SampleFrame::OnUpdateToggleToolBar),
        Entry::UpdateUI(ID_INDICATOR_LANGUAGE, &SampleFrame::OnUpdateLanguagePane),
    };
    return DispatchCommand(*this, kCommands, id, call, ui) || CFrameWnd::HandleCommand(id, call, ui);
}

bool SampleApp::InitInstance() {
    // The template gets functions that make the objects, not the objects themselves. It must be
    // added before OnFileNew, which needs it to make the first document and its window.
    AddDocTemplate(new CSingleDocTemplate(IDR_MAINFRAME, NewObject<SampleDoc>, NewObject<SampleFrame>,
                                          NewObject<SampleView>));
    LoadStdProfileSettings(10);
    OnFileNew();
    // A null main window means that OnFileNew produced no frame, and startup fails.
    return m_pMainWnd != nullptr;
}

SampleDoc* SampleApp::Document() const {
    CFrameWnd* frame = Frame();
    // Null until there is a main window. The cast relies on SampleDoc being the only document
    // class InitInstance registers.
    return frame ? static_cast<SampleDoc*>(frame->GetActiveDocument()) : nullptr;
}

void SampleApp::OnAppAbout() { SampleLog().push_back("app about"); }
void SampleApp::OnEditPaste() { SampleLog().push_back("app paste"); }
void SampleApp::OnEditSelectAll() { SampleLog().push_back("app select all"); }
void SampleApp::OnEditFind() { SampleLog().push_back("app find"); }

bool SampleApp::HandleCommand(UINT id, CmdCall call, CCmdUI* ui) {
    using Entry = CommandEntry<SampleApp>;
    static const Entry kCommands[] = {
        Entry::Command(ID_APP_ABOUT, &SampleApp::OnAppAbout),
        Entry::Command(ID_EDIT_PASTE, &SampleApp::OnEditPaste),
        Entry::Command(ID_EDIT_SELECT_ALL, &SampleApp::OnEditSelectAll),
        Entry::Command(ID_EDIT_FIND, &SampleApp::OnEditFind),
    };
    return DispatchCommand(*this, kCommands, id, call, ui) || CWinApp::HandleCommand(id, call, ui);
}
