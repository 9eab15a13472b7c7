// Frame windows.
#include "framework/FrameWnd.h"

#include <commctrl.h>
#include <shellapi.h>

#include <algorithm>

#include "base/ShowMessage.h"
#include "framework/CmdUI.h"
#include "framework/ControlBar.h"
#include "framework/Document.h"
#include "framework/FocusKeeper.h"
#include "framework/ModalForward.h"
#include "framework/Resources.h"
#include "framework/StatusBar.h"
#include "framework/TxMessages.h"
#include "framework/View.h"
#include "framework/WinApp.h"
#include "resources/CommandIds.h"

namespace {

// How far inside the client edges a dragged bar docks on that side.
constexpr int kDockBand = 32;

}  // namespace

// A menu attached to a window is destroyed with it, and PostNcDestroy clears the handle, so only a
// menu left without a window is destroyed here. The accelerator table belongs to no window and is
// freed in either case.
CFrameWnd::~CFrameWnd() {
    if (m_hMenuDefault && !m_hWnd) DestroyMenu(m_hMenuDefault);
    if (m_hAccelTable) DestroyAcceleratorTable(m_hAccelTable);
}

// Title and icon are loaded before the window is created because creation uses them: the title
// goes in as the window name, and PreCreateWindow puts m_icon into the window class.
bool CFrameWnd::LoadFrame(UINT resourceId, DWORD style, CWnd* parent, CCreateContext* context) {
    HINSTANCE resources = GetResourceInstance();
    m_nIDHelp = resourceId;
    m_strTitle = ResourceStringField(LoadResourceString(resourceId), 0);
    m_icon = LoadIconA(resources, MAKEINTRESOURCEA(resourceId));
    HMENU menu = LoadMenuA(resources, MAKEINTRESOURCEA(resourceId));
    // A table that was set before the call is kept.
    if (!m_hAccelTable) m_hAccelTable = LoadAcceleratorsA(resources, MAKEINTRESOURCEA(resourceId));
    m_addToTitle = (style & FWS_ADDTOTITLE) != 0;

    CREATESTRUCTA cs = {};
    // FWS_ADDTOTITLE is the framework's own bit. It is remembered in m_addToTitle and taken out
    // here, so that the window system does not read it as one of its styles.
    cs.style = style & ~FWS_ADDTOTITLE;
    cs.lpszName = m_strTitle.c_str();
    cs.x = cs.y = cs.cx = cs.cy = CW_USEDEFAULT;
    cs.hwndParent = parent ? parent->m_hWnd : nullptr;
    cs.hMenu = menu;
    // OnCreate runs inside CreateFromStruct and has no parameter for the context, so it is handed
    // over through this member, which is set only for that time.
    m_pendingContext = context;
    bool created = CreateFromStruct(cs);
    m_pendingContext = nullptr;
    if (!created) {
        if (menu && !m_hWnd) DestroyMenu(menu);
        return false;
    }
    m_hMenuDefault = menu;
    if (m_icon) SendMessage(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(m_icon));
    return true;
}

bool CFrameWnd::PreCreateWindow(CREATESTRUCTA& cs) {
    // A class name already set by a derived frame is kept. The brush is a system colour index plus
    // one, the form in which a window class takes a colour instead of a brush handle.
    if (!cs.lpszClass) {
        cs.lpszClass = RegisterWindowClass(CS_DBLCLKS, LoadCursor(nullptr, IDC_ARROW),
                                           reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1), m_icon);
    }
    // Keeps the frame from painting over its bars and its client window.
    cs.style |= WS_CLIPCHILDREN;
    return true;
}

int CFrameWnd::OnCreate(CREATESTRUCTA* cs) {
    // -1 makes the window system give up the creation. The base goes first, so the client is made
    // only in a frame that is itself set up.
    if (CWnd::OnCreate(cs) == -1) return -1;
    if (!OnCreateClient(cs, m_pendingContext)) return -1;
    return 0;
}

bool CFrameWnd::OnCreateClient(CREATESTRUCTA*, CCreateContext* context) {
    // No view class is not a failure: the frame is created without a client.
    if (!context || !context->m_pNewViewClass) return true;
    return CreateView(context, AFX_IDW_PANE_FIRST) != nullptr;
}

CView* CFrameWnd::CreateView(CCreateContext* context, UINT id) {
    // The empty rectangle is only a start. RecalcLayout gives the view its place, and finds it by
    // the id AFX_IDW_PANE_FIRST.
    return CView::CreateFromContext(context, this, id, WS_VISIBLE, CRect(0, 0, 0, 0));
}

// The member changes before the views are told, so a handler that asks for the active view gets
// the new one. The old view hears first, then the new one; either may be null. Setting the same
// view again tells nobody.
void CFrameWnd::SetActiveView(CView* view, bool notify) {
    CView* previous = m_pViewActive;
    if (view == previous) return;
    m_pViewActive = view;
    if (!notify) return;
    if (previous) previous->OnActivateView(false, view, previous);
    if (view) view->OnActivateView(true, view, previous);
}

CDocument* CFrameWnd::GetActiveDocument() const {
    return m_pViewActive ? m_pViewActive->GetDocument() : nullptr;
}

void CFrameWnd::InitialUpdateFrame(CDocument* document, bool makeVisible) {
    // Collected in a list of its own, so that a change to the document's views during
    // OnInitialUpdate does not disturb the second loop. Views of the same document in other frames
    // are left out.
    std::vector<CView*> views;
    if (document) {
        for (CView* view : document->GetViews()) {
            if (view->GetParentFrame() == this) views.push_back(view);
        }
    }
    // Set without notice, as the views have not had their first update yet; the activation is
    // announced below, once the frame is shown.
    if (!m_pViewActive && !views.empty()) SetActiveView(views.front(), false);
    for (CView* view : views) view->OnInitialUpdate();
    RecalcLayout();
    if (makeVisible) {
        ActivateFrame();
        // Called directly, with the view as both new and previous: SetActiveView would return at
        // once, since this view is already the active one.
        if (m_pViewActive) m_pViewActive->OnActivateView(true, m_pViewActive, m_pViewActive);
    }
    OnUpdateFrameTitle(true);
}

// With -1 the command follows the window's state. A hidden main window takes the application's
// start-up command, and any other hidden frame is shown normally. A minimised frame is restored,
// while a visible one keeps its size, maximised or not.
void CFrameWnd::ActivateFrame(int showCommand) {
    if (showCommand == -1) {
        CWinApp* app = AfxGetApp();
        if (!IsWindowVisible()) {
            showCommand = (app && app->m_pMainWnd == this) ? app->m_nCmdShow : SW_SHOWNORMAL;
        } else if (IsIconic(m_hWnd)) {
            showCommand = SW_RESTORE;
        } else {
            showCommand = SW_SHOW;
        }
    }
    ShowWindow(showCommand);
    ::BringWindowToTop(m_hWnd);
}

// Each docked bar cuts its strip off the remaining area, and the client window gets what is left.
// In an 800 by 600 client area, a top bar 28 high and a bottom bar 20 high leave the client the
// rows from 28 to 580.
void CFrameWnd::RecalcLayout(bool) {
    // Moving and showing the bars can ask for a layout again; the flag stops that call from
    // starting a second pass inside this one.
    if (m_inRecalcLayout || !m_hWnd) return;
    m_inRecalcLayout = true;
    // Cleared before the work, so that a delayed layout asked for during this pass is still done
    // at the next idle time.
    m_layoutPending = false;
    CRect area = GetClientRect();
    // Bars on the top and bottom take the full width, then the sides the rest of the height.
    for (DWORD side : {CBRS_ALIGN_TOP, CBRS_ALIGN_BOTTOM, CBRS_ALIGN_LEFT, CBRS_ALIGN_RIGHT}) {
        for (CControlBar* bar : m_bars) {
            if (bar->GetDockSide() != side || bar->IsFloating()) continue;
            // IsVisible is the wanted state and IsWindowVisible the real one. The layout brings
            // the window in line with the wish, and a hidden bar takes no room.
            if (!bar->IsVisible()) {
                if (bar->IsWindowVisible()) bar->ShowWindow(SW_HIDE);
                continue;
            }
            bool horizontal = side == CBRS_ALIGN_TOP || side == CBRS_ALIGN_BOTTOM;
            // The bar is told the length it has along its side. Only its thickness is used from
            // the answer: cy on the top and bottom, cx on the left and right.
            CSize size = bar->CalcFixedLayout(horizontal, horizontal ? area.Width() : area.Height());
            CRect place;
            switch (side) {
            case CBRS_ALIGN_TOP: place.SetRect(area.left, area.top, area.right, area.top + size.cy); area.top += size.cy; break;
            case CBRS_ALIGN_BOTTOM:
                place.SetRect(area.left, area.bottom - size.cy, area.right, area.bottom);
                area.bottom -= size.cy;
                break;
            case CBRS_ALIGN_LEFT: place.SetRect(area.left, area.top, area.left + size.cx, area.bottom); area.left += size.cx; break;
            default: place.SetRect(area.right - size.cx, area.top, area.right, area.bottom); area.right -= size.cx; break;
            }
            bar->MoveWindow(place);
            if (!bar->IsWindowVisible()) bar->ShowWindow(SW_SHOWNOACTIVATE);
        }
    }
    // Bars can need more than a small frame has. With a height of 30 and bars of 28 and 20, top is
    // 28 and bottom 10; bottom is then set to 28, so the client gets height 0 and not a negative
    // one.
    if (area.bottom < area.top) area.bottom = area.top;
    if (area.right < area.left) area.right = area.left;
    // Looked up by id and not through the active view, so that a splitter in the client's place is
    // sized in the same way.
    if (HWND client = ::GetDlgItem(m_hWnd, AFX_IDW_PANE_FIRST)) {
        ::MoveWindow(client, area.left, area.top, area.Width(), area.Height(), TRUE);
    }
    m_inRecalcLayout = false;
}

void CFrameWnd::OnSize(UINT type, int cx, int cy) {
    CWnd::OnSize(type, cx, cy);
    // A minimised frame has no client area worth dividing; the bars and the client keep their
    // places until it is restored.
    if (type != SIZE_MINIMIZED) RecalcLayout();
}

void CFrameWnd::OnSetFocus(HWND oldWindow) {
    // The frame takes no keys itself while it has a view: a focus that lands on it is passed on.
    if (m_pViewActive && m_pViewActive->m_hWnd) {
        m_pViewActive->SetFocus();
    } else {
        CWnd::OnSetFocus(oldWindow);
    }
}

HWND CFrameWnd::GetFocusHome(HWND lost) {
    // Called when KeepFocusUsable finds the focus lost. A view that is hidden or disabled, or has
    // no window, fails the test, and the base then chooses.
    if (m_pViewActive && CanHoldFocus(m_pViewActive->m_hWnd, m_hWnd)) return m_pViewActive->m_hWnd;
    return CWnd::GetFocusHome(lost);
}

void CFrameWnd::OnActivate(UINT state, HWND other, bool minimized) {
    CWnd::OnActivate(state, other, minimized);
    // The view hears only of a frame that becomes active and is not minimised, not of one that
    // loses the activation.
    if (state != WA_INACTIVE && !minimized && m_pViewActive) m_pViewActive->OnActivateFrame(state, this);
}

void CFrameWnd::OnClose() {
    // A close that comes while a box or a dialog is up (from the task bar, another program, or
    // a window the box does not disable) would take the document away from the code waiting
    // for the answer: the box is brought forward instead.
    if (ModalLoopDepth() > 0) {
        BringModalForward(m_hWnd);
        return;
    }
    CDocument* document = GetActiveDocument();
    // The document may refuse, and nothing has been closed by then.
    if (document && !document->CanCloseFrame(this)) return;
    CWinApp* app = AfxGetApp();
    if (app && app->m_pMainWnd == this) {
        // The question was asked for the frame's document; the others are asked now.
        if (!document && !app->SaveAllModified()) return;
        app->CloseAllDocuments(false);
        if (m_hWnd) DestroyWindow();
        return;
    }
    // A frame that is not the main window closes alone; its document is told while the window and
    // its views still exist.
    if (document) document->PreCloseFrame(this);
    DestroyWindow();
}

void CFrameWnd::OnDestroy() {
    // A menu put away for a preview is destroyed with the window, as a shown one is.
    if (m_inPreview && m_previewMenu) ::SetMenu(m_hWnd, m_previewMenu);
    m_inPreview = false;
    m_previewMenu = nullptr;
    m_previewHiddenBars.clear();
    // The child windows are destroyed after this message. From here on commands and focus changes
    // find no active view, so none is sent to a view that is going.
    m_pViewActive = nullptr;
    CWnd::OnDestroy();
}

void CFrameWnd::PostNcDestroy() {
    // The menu went with the window.
    m_hMenuDefault = nullptr;
    CWinApp* app = AfxGetApp();
    // Losing the main window ends the program: the quit message stops the thread's message loop.
    if (app && app->m_pMainWnd == this) {
        app->m_pMainWnd = nullptr;
        PostQuitMessage(0);
    }
    // Kept last: frames are made with m_bAutoDelete set, so the object must be taken as gone
    // afterwards.
    CWnd::PostNcDestroy();
}

// Runs just before a menu opens and asks the command route for the state of each item, so the
// items need no upkeep between openings. The system menu is left to the system.
void CFrameWnd::OnInitMenuPopup(HMENU menu, UINT index, bool systemMenu) {
    CWnd::OnInitMenuPopup(menu, index, systemMenu);
    if (systemMenu) return;
    CCmdUI ui;
    ui.m_pMenu = menu;
    ui.m_nIndexMax = static_cast<UINT>(GetMenuItemCount(menu));
    for (ui.m_nIndex = 0; ui.m_nIndex < ui.m_nIndexMax; ++ui.m_nIndex) {
        ui.m_nID = GetMenuItemID(menu, ui.m_nIndex);
        if (ui.m_nID == 0) continue;  // separator
        // GetMenuItemID gives -1 for an item that opens a submenu, as it has no command id of its
        // own.
        if (ui.m_nID == static_cast<UINT>(-1)) {
            // An item that opens a submenu follows the submenu's first item.
            ui.m_pSubMenu = GetSubMenu(menu, ui.m_nIndex);
            if (!ui.m_pSubMenu) continue;
            ui.m_nID = GetMenuItemID(ui.m_pSubMenu, 0);
            if (ui.m_nID == 0 || ui.m_nID == static_cast<UINT>(-1)) continue;
            ui.DoUpdate(this, false);
        } else {
            ui.m_pSubMenu = nullptr;
            // The second argument is true only while m_bAutoMenuEnable is on and the id lies below
            // 0xF000, where the system's own menu commands begin.
            ui.DoUpdate(this, m_bAutoMenuEnable && ui.m_nID < 0xF000);
        }
        // An update may have put items in or taken them out.
        UINT count = static_cast<UINT>(GetMenuItemCount(menu));
        // When items went, the index moves back by their number, as later items have moved up. If
        // item 5 of 10 was updated and 8 remain, the index becomes 3 and then passes over items
        // that still carry the updated id.
        if (count < ui.m_nIndexMax) {
            ui.m_nIndex -= ui.m_nIndexMax - count;
            while (ui.m_nIndex < count && GetMenuItemID(menu, ui.m_nIndex) == ui.m_nID) ++ui.m_nIndex;
        }
        // Taken anew after every item, so that items an update put in are visited too.
        ui.m_nIndexMax = count;
    }
}

void CFrameWnd::OnSysColorChange() {
    CWnd::OnSysColorChange();
    // Only top-level windows hear of the change; the bars and views take their colours too.
    if (!(::GetWindowLongPtrA(m_hWnd, GWL_STYLE) & WS_CHILD)) SendMessageToDescendants(WM_SYSCOLORCHANGE);
}

void CFrameWnd::OnMenuSelect(UINT item, UINT flags, HMENU menu) {
    CWnd::OnMenuSelect(item, flags, menu);
    // These two values together are the system's sign that the menu was closed.
    if (flags == 0xFFFF && !menu) {
        ShowIdlePrompt();
    } else if (flags & (MF_POPUP | MF_SEPARATOR)) {
        // For an item that opens a submenu, the value is its position and not a command id; looked
        // up as an id it could show another command's prompt.
        SetMessageText("");
    } else {
        SetMessageText(item);
    }
}

LRESULT CFrameWnd::OnNotify(WPARAM id, NMHDR* header) {
    switch (header->code) {
    case TTN_GETDISPINFOA: {
        auto* info = reinterpret_cast<NMTTDISPINFOA*>(header);
        // With TTF_IDISHWND set, idFrom is the tool's window handle, and the command is that
        // window's control id; otherwise idFrom is the command itself.
        UINT command = (info->uFlags & TTF_IDISHWND) ? ::GetDlgCtrlID(reinterpret_cast<HWND>(header->idFrom))
                                                     : static_cast<UINT>(header->idFrom);
        // Copied into the buffer of the notification, because the string from GetToolTipString is
        // gone after this line. A text too long for it is cut.
        lstrcpynA(info->szText, GetToolTipString(command).c_str(), sizeof info->szText);
        info->lpszText = info->szText;
        return 0;
    }
    case TTN_GETDISPINFOW: {
        auto* info = reinterpret_cast<NMTTDISPINFOW*>(header);
        UINT command = (info->uFlags & TTF_IDISHWND) ? ::GetDlgCtrlID(reinterpret_cast<HWND>(header->idFrom))
                                                     : static_cast<UINT>(header->idFrom);
        std::string tip = GetToolTipString(command);
        int length = MultiByteToWideChar(CP_ACP, 0, tip.c_str(), -1, info->szText,
                                         static_cast<int>(sizeof info->szText / sizeof info->szText[0]));
        // The conversion gives 0 when it fails, also when the text does not fit; the tip is then
        // empty and not a half-filled buffer.
        if (length == 0) info->szText[0] = L'\0';
        info->lpszText = info->szText;
        return 0;
    }
    case TBN_HOTITEMCHANGE: {
        auto* hot = reinterpret_cast<NMTBHOTITEM*>(header);
        // The pointer has left the buttons, so there is no new item whose prompt could be shown.
        if (hot->dwFlags & HICF_LEAVING) {
            ShowIdlePrompt();
        } else {
            SetMessageText(static_cast<UINT>(hot->idNew));
        }
        // Zero lets the tool bar go on with the change of its hot item.
        return 0;
    }
    default:
        return CWnd::OnNotify(id, header);
    }
}

void CFrameWnd::OnDropFiles(HDROP drop) {
    ::SetActiveWindow(m_hWnd);
    // The index 0xFFFFFFFF asks for the number of files and not for a path.
    UINT count = DragQueryFileA(drop, 0xFFFFFFFF, nullptr, 0);
    CWinApp* app = AfxGetApp();
    for (UINT i = 0; i < count && app; ++i) {
        char path[MAX_PATH];
        // A path that cannot be read is passed over and the others are still opened.
        if (DragQueryFileA(drop, i, path, sizeof path)) app->OpenDocumentFile(path);
    }
    // Frees the memory of the drop, so it comes after the last path was read; it also runs when
    // there is no application object.
    DragFinish(drop);
}

bool CFrameWnd::OnEraseBkgnd(HDC dc) {
    // A client window covers the whole area; erasing under it only flickers.
    if (::GetDlgItem(m_hWnd, AFX_IDW_PANE_FIRST)) return true;
    return CWnd::OnEraseBkgnd(dc);
}

void CFrameWnd::OnIdleUpdateCmdUI(bool) {
    // Does the layout that DelayRecalcLayout put off; several bar changes before the idle time
    // cost only one pass.
    if (m_layoutPending) RecalcLayout();
}

LRESULT CFrameWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_EXITMENULOOP:
    case WM_FW_SETIDLEPROMPT:
        ShowIdlePrompt();
        return 0;
    case WM_SYSCOMMAND:
        // An accelerator or a mouse action with Alt held ran already: its Alt opens no menu.
        if ((wParam & 0xFFF0) == SC_KEYMENU && m_altGuard.RefusesKeyMenu(lParam)) return 0;
        return CWnd::WindowProc(message, wParam, lParam);
    default:
        return CWnd::WindowProc(message, wParam, lParam);
    }
}

bool CFrameWnd::PreTranslateMessage(MSG* message) {
    // The guard sees every message, not only keys, and sees it before the accelerators can use it
    // up; WindowProc asks it later whether an Alt may open the menu.
    m_altGuard.Note(*message);
    if (message->message >= WM_KEYFIRST && message->message <= WM_KEYLAST && m_hAccelTable) {
        // False lets the message go on to its window as usual. True further down means that the
        // accelerator's command has run and the key must not be handled again.
        if (!TranslateAcceleratorA(m_hWnd, m_hAccelTable, message)) return false;
        m_altGuard.NoteAccelerator();
        return true;
    }
    return false;
}

// The first to return true ends the search, so a handler in the view takes a command away from the
// frame, and one in the frame takes it away from the application. Questions about an item's state
// take the same way.
bool CFrameWnd::OnCmdMsg(UINT id, CmdCall call, CCmdUI* ui) {
    if (m_pViewActive && m_pViewActive->OnCmdMsg(id, call, ui)) return true;
    if (HandleCommand(id, call, ui)) return true;
    CWinApp* app = AfxGetApp();
    return app && app->OnCmdMsg(id, call, ui);
}

bool CFrameWnd::HandleCommand(UINT id, CmdCall call, CCmdUI* ui) {
    using Entry = CommandEntry<CFrameWnd>;
    // All ids from ID_HELP_INDEX to ID_DEFAULT_HELP go to OnHelpCommand, so that span of ids must
    // stay free of other commands. What the table does not handle goes to the base.
    static const Entry kCommands[] = {
        Entry::Command(ID_VIEW_STATUS_BAR, &CFrameWnd::OnViewStatusBar),
        Entry::UpdateUI(ID_VIEW_STATUS_BAR, &CFrameWnd::OnUpdateViewStatusBar),
        Entry::Command(ID_VIEW_TOOLBAR, &CFrameWnd::OnViewToolBar),
        Entry::UpdateUI(ID_VIEW_TOOLBAR, &CFrameWnd::OnUpdateViewToolBar),
        Entry::CommandRange(ID_HELP_INDEX, ID_DEFAULT_HELP, &CFrameWnd::OnHelpCommand),
    };
    return DispatchCommand(*this, kCommands, id, call, ui) || CWnd::HandleCommand(id, call, ui);
}

void CFrameWnd::OnViewStatusBar() {
    // The passed false asks for the layout at once. Without a status bar the command does nothing.
    if (CControlBar* bar = GetControlBar(AFX_IDW_STATUS_BAR)) ShowControlBar(bar, !bar->IsVisible(), false);
}

void CFrameWnd::OnUpdateViewStatusBar(CCmdUI* ui) {
    CControlBar* bar = GetControlBar(AFX_IDW_STATUS_BAR);
    // A frame without the bar shows the command greyed and unchecked.
    ui->Enable(bar != nullptr);
    ui->SetCheck(bar && bar->IsVisible());
}

void CFrameWnd::OnViewToolBar() {
    if (CControlBar* bar = GetControlBar(AFX_IDW_TOOLBAR)) ShowControlBar(bar, !bar->IsVisible(), false);
}

void CFrameWnd::OnUpdateViewToolBar(CCmdUI* ui) {
    CControlBar* bar = GetControlBar(AFX_IDW_TOOLBAR);
    ui->Enable(bar != nullptr);
    ui->SetCheck(bar && bar->IsVisible());
}

void CFrameWnd::OnHelpCommand(UINT id) {
    switch (id) {
    case ID_HELP_INDEX: WinHelp(0, HELP_INDEX); break;
    case ID_HELP_FINDER: WinHelp(0, HELP_FINDER); break;
    case ID_HELP_USING: WinHelp(0, HELP_HELPONHELP); break;
    // Any other id of the range opens the frame's own topic, numbered by the resource id that
    // LoadFrame was given.
    default: WinHelp(m_nIDHelp, HELP_CONTEXT); break;
    }
}

void CFrameWnd::WinHelp(DWORD_PTR data, UINT command) {
    if (CWinApp* app = AfxGetApp()) app->WinHelp(data, command);
}

void CFrameWnd::SetMessageText(const char* text) {
    // The cast makes this do nothing when the frame has no status bar, or when the bar with that
    // id is of another class. Callers need not check.
    if (auto* status = dynamic_cast<CStatusBar*>(GetControlBar(AFX_IDW_STATUS_BAR))) status->SetPaneText(0, text);
}

void CFrameWnd::SetMessageText(UINT id) {
    std::string message;
    // Goes through the virtual GetMessageString, so that a derived frame can supply other prompts
    // for menus and tool bars alike.
    GetMessageString(id, message);
    SetMessageText(message.c_str());
}

void CFrameWnd::ShowIdlePrompt() {
    SetMessageText(LoadResourceString(AFX_IDS_IDLEMESSAGE).c_str());
}

// One string serves both texts: from "Saves the file\nSave" this takes "Saves the file", and
// GetToolTipString takes "Save".
void CFrameWnd::GetMessageString(UINT id, std::string& message) const {
    message = ResourceStringField(LoadResourceString(id), 0);
}

std::string CFrameWnd::GetToolTipString(UINT id) {
    return ResourceStringField(LoadResourceString(id), 1);
}

void CFrameWnd::OnUpdateFrameTitle(bool addToTitle) {
    std::string title = m_strTitle;
    CDocument* document = GetActiveDocument();
    // A document called Report in a program titled Editor gives "Report - Editor"; without a
    // document, or with addToTitle false, the title is "Editor".
    if (m_addToTitle && addToTitle && document) title = document->GetTitle() + " - " + m_strTitle;
    char current[512];
    int length = GetWindowTextA(m_hWnd, current, sizeof current);
    // Set only when it differs, which spares the caption needless repainting.
    if (title != std::string(current, length > 0 ? length : 0)) SetWindowText(title.c_str());
}

void CFrameWnd::AddControlBar(CControlBar* bar) {
    bar->m_pDockSite = this;
    // The order of adding is the order of layout: of two bars docked on the same side, the one
    // added first lies nearer the frame's edge. The frame keeps only the pointer, so a bar must be
    // removed before it is deleted.
    m_bars.push_back(bar);
}

void CFrameWnd::RemoveControlBar(CControlBar* bar) {
    for (auto it = m_bars.begin(); it != m_bars.end(); ++it) {
        if (*it == bar) {
            m_bars.erase(it);
            break;
        }
    }
    // Taken out of the preview list too, or EndPreviewMode would later use a bar that may no
    // longer exist.
    m_previewHiddenBars.erase(std::remove(m_previewHiddenBars.begin(), m_previewHiddenBars.end(), bar),
                              m_previewHiddenBars.end());
    bar->m_pDockSite = nullptr;
}

void CFrameWnd::BeginPreviewMode() {
    // A second call would find no menu and store null over the saved one, so it is ignored.
    if (m_inPreview) return;
    m_inPreview = true;
    m_previewMenu = ::GetMenu(m_hWnd);
    if (m_previewMenu) ::SetMenu(m_hWnd, nullptr);
    for (CControlBar* bar : m_bars) {
        // Only bars shown at this moment are noted. One that the user had hidden is not in the
        // list and stays hidden when the preview ends.
        if (!bar->IsVisible() || bar->GetDlgCtrlID() == AFX_IDW_STATUS_BAR) continue;
        bar->SetVisible(false);
        m_previewHiddenBars.push_back(bar);
    }
}

void CFrameWnd::EndPreviewMode() {
    if (!m_inPreview) return;
    m_inPreview = false;
    if (m_previewMenu) ::SetMenu(m_hWnd, m_previewMenu);
    m_previewMenu = nullptr;
    for (CControlBar* bar : m_previewHiddenBars) bar->SetVisible(true);
    m_previewHiddenBars.clear();
}

// During a preview the visible flag alone would give a bar put away for it as hidden by the user.
bool CFrameWnd::IsBarShownOutsidePreview(const CControlBar* bar) const {
    return bar->IsVisible() ||
           std::find(m_previewHiddenBars.begin(), m_previewHiddenBars.end(), bar) != m_previewHiddenBars.end();
}

CControlBar* CFrameWnd::GetControlBar(UINT id) const {
    for (CControlBar* bar : m_bars) {
        // A bar without a window has no control id to compare and is passed over.
        if (bar->m_hWnd && bar->GetDlgCtrlID() == id) return bar;
    }
    return nullptr;
}

void CFrameWnd::ShowControlBar(CControlBar* bar, bool show, bool delay) {
    // Sets only the wanted state; for a docked bar the layout then shows or hides the window and
    // shares out the room.
    bar->SetVisible(show);
    if (delay) {
        DelayRecalcLayout();
    } else {
        RecalcLayout();
    }
}

void CFrameWnd::DockControlBar(CControlBar* bar, DWORD side) {
    // A bar new to this frame is added first, since RecalcLayout goes only through m_bars. The
    // test keeps a bar from being listed twice.
    if (bar->m_pDockSite != this) AddControlBar(bar);
    bar->DockOn(side);
    RecalcLayout();
}

void CFrameWnd::FloatControlBar(CControlBar* bar, CPoint screenPoint) {
    if (bar->m_pDockSite != this) AddControlBar(bar);
    bar->FloatAt(screenPoint);
    // The layout leaves out floating bars, so the room the bar had goes to the client.
    RecalcLayout();
}

// Top and bottom are tested before the sides and so win the corners: in an 800 by 600 client area
// the point (10, 20) gives the top and (10, 100) the left.
DWORD CFrameWnd::DockSideAt(CPoint screenPoint) const {
    CPoint point = screenPoint;
    ScreenToClient(&point);
    CRect client = GetClientRect();
    if (!client.PtInRect(point)) return 0;
    // A side that m_dockSides does not allow gives 0, and the bar floats. The other sides are not
    // tried, even in a corner.
    if (point.y < client.top + kDockBand) return CBRS_ALIGN_TOP & m_dockSides;
    if (point.y >= client.bottom - kDockBand) return CBRS_ALIGN_BOTTOM & m_dockSides;
    if (point.x < client.left + kDockBand) return CBRS_ALIGN_LEFT & m_dockSides;
    if (point.x >= client.right - kDockBand) return CBRS_ALIGN_RIGHT & m_dockSides;
    return 0;
}
