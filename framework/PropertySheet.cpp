// The property sheet: made modeless by the system and run in the framework's own modal loop.
#include "framework/PropertySheet.h"

#include <commctrl.h>

#include "base/ShowMessage.h"
#include "base/win32/FocusStamp.h"
#include "framework/FocusKeeper.h"
#include "framework/GroupArrows.h"
#include "framework/PropertyPage.h"
#include "framework/WinApp.h"
#include "framework/WindowCreateHook.h"

// Runs its pages in the system's property sheet, created modeless so that messages pass through
// the loop here. DoModal builds a record for each page, disables the owner, ties the new window to
// this object and loops until the sheet has no current page; then it restores the owner and
// destroys the window. The result starts as IDCANCEL and is set from the button in WindowProc.
// Before the window exists, the active index is simply m_nStartPage.
CPropertySheet::CPropertySheet(const char* caption, CWnd* parent, UINT selectPage)
    : m_strCaption(caption ? caption : ""), m_pParentWnd(parent), m_nStartPage(selectPage) {}

CPropertySheet::~CPropertySheet() = default;

void CPropertySheet::AddPage(CPropertyPage* page) {
    // The sheet stores a plain pointer and does not delete it, so the page must be non-null and
    // outlive the sheet's run.
    page->m_pSheet = this;
    m_pages.push_back(page);
}

CPropertyPage* CPropertySheet::GetPage(int index) const {
    if (index < 0 || index >= GetPageCount()) return nullptr;
    return m_pages[static_cast<std::size_t>(index)];
}

int CPropertySheet::GetPageIndex(const CPropertyPage* page) const {
    for (int i = 0; i < GetPageCount(); ++i) {
        if (m_pages[static_cast<std::size_t>(i)] == page) return i;
    }
    return -1;
}

int CPropertySheet::GetActiveIndex() const {
    if (!m_hWnd) return static_cast<int>(m_nStartPage);
    HWND tabs = reinterpret_cast<HWND>(SendMessage(PSM_GETTABCONTROL));
    return tabs ? static_cast<int>(::SendMessageA(tabs, TCM_GETCURSEL, 0, 0)) : -1;
}

bool CPropertySheet::SetActivePage(int index) {
    if (index < 0 || index >= GetPageCount()) return false;
    if (!m_hWnd) {
        m_nStartPage = static_cast<UINT>(index);
        return true;
    }
    // The tab is read back as well, so true means that the requested page is really the one
    // selected.
    return SendMessage(PSM_SETCURSEL, static_cast<WPARAM>(index), 0) != 0 && GetActiveIndex() == index;
}

bool CPropertySheet::IsEnded() const {
    // A modeless sheet answers null here once OK or Cancel has gone through, while its window
    // still exists; DoModal destroys it.
    return !m_hWnd || SendMessage(PSM_GETCURRENTPAGEHWND) == 0;
}

INT_PTR CPropertySheet::DoModal() {
    if (m_pages.empty() || m_hWnd) return -1;
    std::vector<PROPSHEETPAGEA> records(m_pages.size());
    for (std::size_t i = 0; i < m_pages.size(); ++i) {
        // A sheet can run again, so each page's first activation must count anew and skip the
        // refill in OnSetActive.
        m_pages[i]->m_firstSetActive = true;
        m_pages[i]->BuildPageRecord(records[i]);
    }
    HWND owner = m_pParentWnd ? m_pParentWnd->m_hWnd : nullptr;
    if (!owner && AfxGetMainWnd()) owner = AfxGetMainWnd()->m_hWnd;
    // The top-level window is the one to disable; disabling a child would leave the rest of its
    // frame usable.
    if (owner) owner = ::GetAncestor(owner, GA_ROOT);

    PROPSHEETHEADERA header = {};
    header.dwSize = sizeof header;
    header.dwFlags = PSH_PROPSHEETPAGE | PSH_NOAPPLYNOW | PSH_MODELESS;
    header.hwndParent = owner;
    header.hInstance = GetModuleHandleA(nullptr);
    header.pszCaption = m_strCaption.c_str();
    header.nPages = static_cast<UINT>(records.size());
    // A start page beyond the end falls back to the first: with 3 pages, 5 becomes 0.
    header.nStartPage = m_nStartPage < records.size() ? m_nStartPage : 0;
    header.ppsp = records.data();

    // Remembered so that an owner already disabled, say by an outer modal window, stays disabled
    // afterwards.
    bool ownerDisabled = owner && ::IsWindowEnabled(owner);
    if (ownerDisabled) ::EnableWindow(owner, FALSE);
    ModalScope modal;
    m_modalResult = IDCANCEL;
    HWND window;
    {
        // The sheet's window is ours from its first message (WM_CREATE included).
        WindowCreateHook hook(this);
        window = reinterpret_cast<HWND>(PropertySheetA(&header));
    }
    INT_PTR result = -1;
    // The loop needs the hook to have tied the window to this object, as IsEnded asks through
    // m_hWnd. Otherwise the result stays -1.
    if (window && window == m_hWnd) {
        RunModalLoop();
        result = m_modalResult;
    }
    // The owner is enabled before the sheet is destroyed, because a disabled window cannot take
    // the activation and another program's window could get it.
    if (ownerDisabled) ::EnableWindow(owner, TRUE);
    // The owner takes the activation back, and the X focus with it however soon the sheet was
    // closed.
    StampFocusChangesNow();
    if (owner && m_hWnd && ::GetActiveWindow() == m_hWnd) ::SetActiveWindow(owner);
    DestroyWindow();
    if (window && ::IsWindow(window)) ::DestroyWindow(window);
    return result;
}

void CPropertySheet::RunModalLoop() {
    while (!IsEnded()) {
        MSG message;
        if (GetMessageA(&message, nullptr, 0, 0) <= 0) {
            // Posting the quit again lets the outer loop end too; the sheet counts as cancelled.
            PostQuitMessage(static_cast<int>(message.wParam));
            m_modalResult = IDCANCEL;
            return;
        }
        bool taken = false;
        for (HWND window = message.hwnd; window && !taken; window = ::GetParent(window)) {
            if (CWnd* object = CWnd::FromHandle(window)) taken = object->PreTranslateMessage(&message);
            // The walk from the target window upwards stops at the sheet, since GetParent would go
            // on to its owner. Pages decline the message, so it reaches the sheet's own
            // PreTranslateMessage.
            if (window == m_hWnd) break;
        }
        if (!taken) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
        // The system's sheet leaves the focus on the page it hides.
        KeepFocusUsable();
    }
}

bool CPropertySheet::PreTranslateMessage(MSG* message) {
    return MoveGroupFocusPastStatics(m_hWnd, *message) ||
           SendMessage(PSM_ISDIALOGMESSAGE, 0, reinterpret_cast<LPARAM>(message)) != 0;
}

void CPropertySheet::EndDialog(int id) {
    // Pressing the button instead of closing lets a page refuse, so the sheet may still be open
    // after this returns.
    if (m_hWnd) SendMessage(PSM_PRESSBUTTON, id == IDOK ? PSBTN_OK : PSBTN_CANCEL);
}

bool CPropertySheet::OnInitDialog() { return Default() != 0; }

HWND CPropertySheet::GetFocusHome(HWND lost) {
    // A control still shown was disabled: the next one takes the focus.
    if (lost && ::IsWindowVisible(lost)) return CWnd::GetFocusHome(lost);
    // Otherwise it went with the page hidden: the page shown takes it.
    HWND page = reinterpret_cast<HWND>(SendMessage(PSM_GETCURRENTPAGEHWND));
    if (HWND first = page ? NextFocusableTabStop(page, nullptr) : nullptr) return first;
    HWND tabs = reinterpret_cast<HWND>(SendMessage(PSM_GETTABCONTROL));
    if (CanHoldFocus(tabs, m_hWnd)) return tabs;
    return CWnd::GetFocusHome(lost);
}

LRESULT CPropertySheet::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG: return OnInitDialog() ? TRUE : FALSE;
    case WM_COMMAND: {
        UINT id = LOWORD(wParam);
        if (id != IDOK && id != IDCANCEL) break;
        // The system checks and applies the pages; the sheet has ended when no page is left.
        LRESULT result = Default();
        // The id is stored only after the system has handled the button: if a page refuses OK, the
        // sheet stays and the result is left as it was.
        if (IsEnded()) m_modalResult = id;
        return result;
    }
    default: break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}
