// The main frame.
#include "app/win32/TxMainFrame.h"

#include <htmlhelp.h>

#include "app/FramePlacement.h"
#include "app/CommandLine.h"
#include "app/LineTarget.h"
#include "app/SplitRule.h"
#include "app/StatusMessage.h"
#include "settings/SettingRow.h"
#include "settings/Settings.h"
#include "app/win32/CVelinPadDoc.h"
#include "app/win32/DesktopRect.h"
#include "app/win32/TxEditorApp.h"
#include "base/PathUtil.h"
#include "base/TextUtil.h"
#include "base/ShowMessage.h"
#include "framework/CmdUI.h"
#include "framework/Resources.h"
#include "framework/TxMessages.h"
#include "framework/View.h"
#include "framework/WaitCursor.h"
#include "resources/CommandIds.h"
#include "view/win32/TxEditorView.h"

namespace {

// StorePlacement writes these three rows when the window closes; RestorePlacement, OnCreate and
// StoredMaximized read them at the next start.
TxSettingRow rowWinSize("Workspace", "WinSize", nullptr);
TxSettingRow rowWinMax("Workspace", "WinMax", 0);
TxSettingRow rowBarState("Workspace", "BarState", kBarStateToolBar | kBarStateStatusBar);

// The order here is the order of the panes, and the leading 0 belongs to no command.
// SetPositionPaneText finds its pane by id, so it does not depend on the position.
const UINT kIndicators[] = {0,
                            ID_INDICATOR_POSITION,
                            ID_INDICATOR_CHAR_CODE,
                            ID_INDICATOR_LANGUAGE,
                            ID_INDICATOR_KANJI_CODE,
                            ID_INDICATOR_EDIT_LOCK,
                            ID_INDICATOR_OVR,
                            ID_INDICATOR_REC};

constexpr DWORD kBothScrollBars = WS_HSCROLL | WS_VSCROLL;

// The help library is loaded at the first request, so the program starts without it. It is never
// released because the function's address is kept. A failed load is not remembered: the next
// request tries again.
HWND SystemHtmlHelp(HWND owner, const char* file, UINT command, DWORD_PTR data) {
    using HtmlHelpFn = HWND(WINAPI*)(HWND, LPCSTR, UINT, DWORD_PTR);
    static HtmlHelpFn call = nullptr;
    if (!call) {
        if (HMODULE library = LoadLibraryA("hhctrl.ocx")) {
            call = reinterpret_cast<HtmlHelpFn>(reinterpret_cast<void*>(GetProcAddress(library, "HtmlHelpA")));
        }
    }
    return call ? call(owner, file, command, data) : nullptr;
}

HtmlHelpCaller g_htmlHelp = &SystemHtmlHelp;

TxRect ToTxRect(const RECT& rect) { return {rect.left, rect.top, rect.right, rect.bottom}; }

// The scroll style the settings ask for: the same two bits as the window styles.
DWORD SettingsScrollStyle() { return g_settings ? static_cast<DWORD>(g_settings->scrollBars) & kBothScrollBars : kBothScrollBars; }

}  // namespace

// Null puts the system's caller back. The previous caller is returned so that a temporary
// replacement can be undone.
HtmlHelpCaller SetHtmlHelpCaller(HtmlHelpCaller caller) {
    HtmlHelpCaller previous = g_htmlHelp;
    g_htmlHelp = caller ? caller : &SystemHtmlHelp;
    return previous;
}

TxMainFrame* GetMainFrame() { return dynamic_cast<TxMainFrame*>(AfxGetMainWnd()); }

// Needs no window: the application asks this before it opens the first document.
bool TxMainFrame::StoredMaximized() { return rowWinMax.GetInt() != 0; }

// A class that is already chosen is left alone, so the registration runs only when none is set.
bool TxMainFrame::PreCreateWindow(CREATESTRUCTA& cs) {
    if (!cs.lpszClass) {
        // Other processes find the window by this name; when it cannot be had the framework's
        // class does.
        HICON icon = LoadIconA(GetResourceInstance(), MAKEINTRESOURCEA(IDR_MAINFRAME));
        const char* name = RegisterWindowClass(CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS, LoadCursor(nullptr, IDC_ARROW),
                                               reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1), icon, kWindowClass);
        if (name) cs.lpszClass = name;
    }
    return CFrameWnd::PreCreateWindow(cs);
}

// A return of -1 makes the window's creation fail. Docking has to be enabled on both the tool bar
// and the frame before DockControlBar. Hiding comes last, so a bar stored as hidden is still fully
// set up and can be shown later.
int TxMainFrame::OnCreate(CREATESTRUCTA* cs) {
    if (CFrameWnd::OnCreate(cs) == -1) return -1;
    RestorePlacement();
    if (!toolBar_.Create(this, AFX_IDW_TOOLBAR) || !toolBar_.LoadToolBar(IDR_TOOLBAR)) return -1;
    if (!statusBar_.Create(this, AFX_IDW_STATUS_BAR) ||
        !statusBar_.SetIndicators(kIndicators, sizeof kIndicators / sizeof kIndicators[0])) {
        return -1;
    }
    toolBar_.EnableDocking(CBRS_ALIGN_ANY);
    EnableDocking(CBRS_ALIGN_ANY);
    DockControlBar(&toolBar_);
    const int bars = rowBarState.GetInt();
    if (!(bars & kBarStateStatusBar)) ShowControlBar(&statusBar_, false, true);
    if (!(bars & kBarStateToolBar)) ShowControlBar(&toolBar_, false, true);
    return 0;
}

// The splitter holds up to two rows and two columns. It is created with both scroll bars and
// reduced afterwards when the settings ask for fewer.
bool TxMainFrame::OnCreateClient(CREATESTRUCTA*, CCreateContext* context) {
    if (!splitter_.Create(this, 2, 2, CSize(1, 1), context, WS_CHILD | WS_VISIBLE | kBothScrollBars,
                          AFX_IDW_PANE_FIRST)) {
        return false;
    }
    if (SettingsScrollStyle() != kBothScrollBars) splitter_.SetScrollStyle(SettingsScrollStyle());
    return true;
}

// PlaceStoredWindow gets the number of values read along with them and decides whether they are
// usable; if not, the window keeps the place it was created with. A placed rectangle of 100, 50,
// 900, 650 becomes a size of 800 by 600.
void TxMainFrame::RestorePlacement() {
    int stored[4] = {};
    const int count = rowWinSize.ParseIntList(stored, 4);
    RECT desktop = {};
    GetDesktopRect(desktop);
    TxRect placed;
    if (!PlaceStoredWindow(stored, count, ToTxRect(desktop), &placed)) return;
    SetWindowPos(m_hWnd, nullptr, placed.left, placed.top, placed.right - placed.left, placed.bottom - placed.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

void TxMainFrame::StorePlacement() {
    // Where this window was, whether or not it moved: the window closed last decides where the
    // next start opens.
    rowWinMax.SetInt(IsZoomed(m_hWnd) ? 1 : 0);
    rowWinMax.Claim();
    WINDOWPLACEMENT placement = {};
    // GetWindowPlacement fails unless the length is set beforehand.
    placement.length = sizeof placement;
    if (GetWindowPlacement(m_hWnd, &placement)) {
        RECT workArea = {};
        SystemParametersInfoA(SPI_GETWORKAREA, 0, &workArea, 0);
        TxEditorApp* app = GetEditorApp();
        const int monitors = app ? app->GetMonitorCount() : 1;
        // rcNormalPosition is the restored rectangle even while the window is maximized. It is
        // counted from the work area and not from the screen's corner, so the work area is passed
        // along.
        const TxRect stored = StoredWindowRect(ToTxRect(placement.rcNormalPosition), ToTxRect(workArea), monitors);
        const int values[4] = {stored.left, stored.top, stored.right, stored.bottom};
        rowWinSize.FormatIntList(values, 4);
        rowWinSize.Claim();
    }
    // Closed during a print preview, the bars are stored as the user had them.
    rowBarState.SetInt(BarState(IsBarShownOutsidePreview(&toolBar_), IsBarShownOutsidePreview(&statusBar_)));
    rowBarState.Claim();
}

// The placement is read from the live window, so it is stored before the base class can destroy
// it.
void TxMainFrame::OnClose() {
    StorePlacement();
    CFrameWnd::OnClose();
}

void TxMainFrame::OnMove(int x, int y) {
    CFrameWnd::OnMove(x, y);
    HWND focus = ::GetFocus();
    // Posted and not sent, so the focused child handles it after the move has been processed. A
    // focus outside this frame is left alone.
    if (focus && ::IsChild(m_hWnd, focus)) ::PostMessageA(focus, WM_TX_REFRESHCARET, 0, 0);
}

void TxMainFrame::OnActivateApp(bool active, DWORD threadId) {
    CFrameWnd::OnActivateApp(active, threadId);
    // Posted so that the check, which may show a box, runs after the activation is over. The 0
    // asks for no message pump beforehand.
    if (active) PostMessage(WM_TX_CHECKEXTERNAL, 0, 0);
}

// Gathers the facts on which DecideExternalCheck rules, for both a new request and a waiting one.
TxExternalCheckState TxMainFrame::ExternalCheckState() const {
    TxExternalCheckState state;
    state.checkRunning = checkingExternal_;
    auto* document = dynamic_cast<CVelinPadDoc*>(GetActiveDocument());
    state.documentBusy = document && document->IsExecuting();
    state.modal = ModalDepth() > 0;
    // A box shown inside the window system's move, size or menu loop, or while a window holds
    // the mouse, takes no clicks: the loop keeps them.
    GUITHREADINFO thread = {};
    thread.cbSize = sizeof thread;
    // If this call fails, the three states below keep their defaults and the decision rests on the
    // others.
    if (GetGUIThreadInfo(GetCurrentThreadId(), &thread)) {
        state.moveOrSizeLoop = (thread.flags & GUI_INMOVESIZE) != 0;
        state.menuLoop = (thread.flags & (GUI_INMENUMODE | GUI_POPUPMENUMODE | GUI_SYSTEMMENUMODE)) != 0;
        state.mouseCaptured = thread.hwndCapture != nullptr;
    }
    return state;
}

// A request is dropped, put off until OnIdleUpdateCmdUI finds the way clear, or run now.
void TxMainFrame::OnCheckExternal(bool pumpFirst) {
    switch (DecideExternalCheck(ExternalCheckState())) {
    case ExternalCheckTurn::kDrop: return;
    case ExternalCheckTurn::kWait:
        externalCheckWaiting_ = true;
        // Requests that wait merge into one, and a wish to pump is never lost: one without it
        // followed by one with it leads to a single check that pumps first.
        externalCheckPumps_ = externalCheckPumps_ || pumpFirst;
        return;
    case ExternalCheckTurn::kRun: break;
    }
    TxEditorApp* app = GetEditorApp();
    if (!app) return;
    pumpFirst = pumpFirst || externalCheckPumps_;
    // Cleared before the work starts, so a request that has to wait during the check is not wiped
    // out at its end.
    externalCheckWaiting_ = externalCheckPumps_ = false;
    // Set before the pump as well, since the pumped messages can include another
    // WM_TX_CHECKEXTERNAL. ExternalCheckState then reports a running check.
    checkingExternal_ = true;
    if (pumpFirst) app->PumpPendingMessages();
    app->CheckDocumentExternal();
    checkingExternal_ = false;
}

// Takes up a waiting check once nothing stands in its way. The posted message passes through
// OnCheckExternal and is decided afresh there, so it may go back to waiting.
void TxMainFrame::OnIdleUpdateCmdUI(bool disableIfNoHandler) {
    CFrameWnd::OnIdleUpdateCmdUI(disableIfNoHandler);
    if (!externalCheckWaiting_ || DecideExternalCheck(ExternalCheckState()) != ExternalCheckTurn::kRun) return;
    // Posted, the check runs after the idle work, as it does after an activation.
    const bool pumps = externalCheckPumps_;
    // Cleared before the post, or each further idle round would post the check again; the pump
    // wish travels in wParam.
    externalCheckWaiting_ = externalCheckPumps_ = false;
    PostMessage(WM_TX_CHECKEXTERNAL, pumps ? 1 : 0, 0);
}

// Without bit 0x4 in changes, or before the splitter has a window, there is nothing to do. An
// unchanged style returns early and saves a new layout.
void TxMainFrame::OnDisplayChanged(WPARAM changes) {
    if (!(changes & 0x4) || !splitter_.m_hWnd) return;
    if (splitter_.GetScrollStyle() == SettingsScrollStyle()) return;
    splitter_.SetScrollStyle(SettingsScrollStyle());
    splitter_.RecalcLayout();
}

void TxMainFrame::GoToLine(int line, int column) {
    auto* view = dynamic_cast<TxEditorView*>(GetActiveView());
    if (!view || line <= 0) return;
    if (!view->JumpToFileLine(line - 1, true)) return;
    if (column > 1) view->MoveCaretToLineColumn(Clamp(column, 1, kMaxStartColumn) - 1);
}

LRESULT TxMainFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    // Going through 32 unsigned bits drops whatever the upper half holds: 0xFFFFFFFF reads as -1
    // whether or not the sender extended the sign.
    case WM_TX_GOTOLINE: {
        // Any process may send it, a 32-bit one too: both values are 32-bit signed numbers.
        const TxLineTarget target = ReadLineTarget(static_cast<std::int32_t>(static_cast<std::uint32_t>(wParam)),
                                                   static_cast<std::int32_t>(static_cast<std::uint32_t>(lParam)));
        GoToLine(target.line, target.column);
        return 0;
    }
    case WM_TX_DOCSETTINGSCHANGED:
        if (TxEditorApp* app = GetEditorApp()) app->ReapplyLanguageSettings(static_cast<int>(wParam));
        return 0;
    case WM_TX_DISPLAYCHANGED:
        OnDisplayChanged(wParam);
        return 0;
    case WM_TX_CHECKEXTERNAL:
        OnCheckExternal(wParam != 0);
        return 0;
    default:
        return CFrameWnd::WindowProc(message, wParam, lParam);
    }
}

// Does nothing while the status bar has no window or lacks this pane. A null text clears the pane.
void TxMainFrame::SetPositionPaneText(const char* text) {
    const int index = statusBar_.m_hWnd ? statusBar_.CommandToIndex(ID_INDICATOR_POSITION) : -1;
    if (index >= 0) statusBar_.SetPaneText(index, text ? text : "", true);
}

void TxMainFrame::SetStatusMessage(const char* text) {
    const std::string shown = SanitizeStatusMessage(text);
    // A text of which nothing is left after cleaning brings back the idle prompt instead of an
    // empty pane.
    if (shown.empty()) {
        ShowIdlePrompt();
    } else {
        SetMessageText(shown.c_str());
    }
}

bool TxMainFrame::OnCmdMsg(UINT id, CmdCall call, CCmdUI* ui) {
    // A submenu's items start enabled; their own handlers then decide.
    if (call == CmdCall::Update && ui && ui->m_pSubMenu && m_bAutoMenuEnable) {
        const int count = GetMenuItemCount(ui->m_pSubMenu);
        for (int i = 0; i < count; ++i) {
            const UINT item = GetMenuItemID(ui->m_pSubMenu, i);
            // Separators have the id 0, and a nested submenu gives the id 0xFFFFFFFF, which the
            // upper limit leaves out together with the system commands from 0xF000 on.
            if (item != 0 && item < 0xF000) EnableMenuItem(ui->m_pSubMenu, i, MF_BYPOSITION | MF_ENABLED);
        }
    }
    return CFrameWnd::OnCmdMsg(id, call, ui);
}

// Gives the splitter only when the active view is one of its panes; otherwise callers get null and
// do nothing. Row and column may be null when the caller does not need them.
TxEditorSplitter* TxMainFrame::ActiveSplitter(int* row, int* column) const {
    CView* view = GetActiveView();
    if (!view || !splitter_.m_hWnd || !splitter_.IsChildPane(view, row, column)) return nullptr;
    return const_cast<TxEditorSplitter*>(&splitter_);
}

// Keeps the pane the user is in. With two rows, 1 - row names the other one: active row 1 deletes
// row 0. The view is remembered beforehand and made active again, since removing panes may move
// the activation.
void TxMainFrame::OnSplitNone() {
    int row = 0, column = 0;
    TxEditorSplitter* splitter = ActiveSplitter(&row, &column);
    if (!splitter) return;
    CView* view = GetActiveView();
    if (splitter->GetRowCount() == 2) splitter->DeleteRow(1 - row);
    if (splitter->GetColumnCount() == 2) splitter->DeleteColumn(1 - column);
    SetActiveView(view);
    view->SetFocus();
}

void TxMainFrame::OnUpdateSplitNone(CCmdUI* ui) {
    TxEditorSplitter* splitter = ActiveSplitter(nullptr, nullptr);
    ui->Enable(splitter && (splitter->GetRowCount() > 1 || splitter->GetColumnCount() > 1));
}

// Works as a toggle: with two rows the one without the active view goes, otherwise the area is
// split. A negative SplitPosition means no split for this height.
void TxMainFrame::OnSplitRows() {
    int row = 0;
    TxEditorSplitter* splitter = ActiveSplitter(&row, nullptr);
    if (!splitter) return;
    if (splitter->GetRowCount() == 2) {
        splitter->DeleteRow(1 - row);
        return;
    }
    const int position = SplitPosition(splitter->GetClientRect().Height());
    if (position >= 0) splitter->SplitRow(position);
}

// The counterpart of OnSplitRows for the width. SplitColumn also gives each new right pane the
// view state of its left neighbour.
void TxMainFrame::OnSplitColumns() {
    int column = 0;
    TxEditorSplitter* splitter = ActiveSplitter(nullptr, &column);
    if (!splitter) return;
    if (splitter->GetColumnCount() == 2) {
        splitter->DeleteColumn(1 - column);
        return;
    }
    const int position = SplitPosition(splitter->GetClientRect().Width());
    if (position >= 0) splitter->SplitColumn(position);
}

void TxMainFrame::OnToggleToolBar() { ShowControlBar(&toolBar_, !toolBar_.IsVisible(), true); }

void TxMainFrame::OnUpdateToggleToolBar(CCmdUI* ui) {
    ui->Enable(true);
    ui->SetCheck(toolBar_.IsVisible() ? 1 : 0);
}

// The command table sends a whole range of pane ids here, and they are kept disabled.
void TxMainFrame::OnUpdatePanes(CCmdUI* ui) { ui->Enable(false); }

void TxMainFrame::WinHelp(DWORD_PTR data, UINT command) {
    CWaitCursor wait;
    // Open menus, drags and mouse captures are cancelled before help appears. The window holding
    // the capture is told separately because it need not be a descendant of this frame.
    SendMessage(WM_CANCELMODE);
    SendMessageToDescendants(WM_CANCELMODE, 0, 0, true);
    if (HWND capture = ::GetCapture()) ::SendMessageA(capture, WM_CANCELMODE, 0, 0);

    char module[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameA(nullptr, module, MAX_PATH);
    std::string helpFile;
    // The help file has the program's path with the extension chm. If that path cannot be had in
    // full, the bare name is used without a folder.
    ReplaceExtension(helpFile, length > 0 && length < MAX_PATH ? module : "VelinPad", "chm");

    HH_FTS_QUERY query = {};
    query.cbStruct = sizeof query;
    query.pszSearchQuery = "";
    // WinHelp commands are translated to those of HTML Help, and others pass unchanged. The search
    // command takes a query record in place of the caller's data, so that record has to live until
    // the call below returns.
    UINT htmlCommand = command;
    switch (command) {
    case HELP_CONTEXT: htmlCommand = HH_HELP_CONTEXT; break;
    case HELP_INDEX: htmlCommand = HH_DISPLAY_TOC; break;
    case HELP_FINDER:
        htmlCommand = HH_DISPLAY_SEARCH;
        data = reinterpret_cast<DWORD_PTR>(&query);
        break;
    default: break;
    }
    // No owner is passed, so the help window is not tied to stay above the frame. A null result,
    // also given when the help library is missing, leads to the message.
    if (!g_htmlHelp(nullptr, helpFile.c_str(), htmlCommand, data)) {
        ShowMessage(mb::kOk | mb::kIconError, "%s", LoadResourceString(AFX_IDP_FAILED_TO_LAUNCH_HELP).c_str());
    }
}

bool TxMainFrame::HandleCommand(UINT id, CmdCall call, CCmdUI* ui) {
    using Entry = CommandEntry<TxMainFrame>;
    static const Entry kCommands[] = {
        Entry::Command(ID_WINDOW_SPLIT_NONE, &TxMainFrame::OnSplitNone),
        Entry::UpdateUI(ID_WINDOW_SPLIT_NONE, &TxMainFrame::OnUpdateSplitNone),
        Entry::Command(ID_WINDOW_SPLIT_ROWS, &TxMainFrame::OnSplitRows),
        Entry::Command(ID_WINDOW_SPLIT_COLUMNS, &TxMainFrame::OnSplitColumns),
        Entry::Command(ID_VIEW_TOOLBAR_TOGGLE, &TxMainFrame::OnToggleToolBar),
        Entry::UpdateUI(ID_VIEW_TOOLBAR_TOGGLE, &TxMainFrame::OnUpdateToggleToolBar),
        Entry::UpdateUIRange(ID_INDICATOR_KANJI_CODE, ID_INDICATOR_CHAR_CODE, &TxMainFrame::OnUpdatePanes),
    };
    // Commands not found in the frame's table go on to the framework's frame.
    return DispatchCommand(*this, kCommands, id, call, ui) || CFrameWnd::HandleCommand(id, call, ui);
}
