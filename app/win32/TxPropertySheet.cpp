// The program's property sheet base.
#include "app/win32/TxPropertySheet.h"

#include "app/win32/FocusRestore.h"
#include "app/win32/WindowPosition.h"

TxPropertySheet::TxPropertySheet(const char* caption, CWnd* parent, UINT startPage)
    : CPropertySheet(caption, parent, startPage) {}

TxPropertySheet::~TxPropertySheet() = default;

INT_PTR TxPropertySheet::DoModal() {
    // This local lives until the base class's modal loop has returned, so its destructor runs
    // after the sheet has closed.
    FocusRestore focus(restoreFocus != 0);
    return CPropertySheet::DoModal();
}

int TxPropertySheet::OnCreate(CREATESTRUCTA* cs) {
    int result = CPropertySheet::OnCreate(cs);
    if (result == -1 || !showNewDelete) return result;
    // Placed by OnInitDialog once the sheet's own buttons are laid out.
    CRect offScreen(-200, -200, -120, -176);
    // Both buttons start disabled and nothing in this class enables them; that is left to the code
    // using the sheet.
    DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_DISABLED | BS_PUSHBUTTON;
    if (!newButton.Create("新規(&N)", style, offScreen, this, kNewButtonId) ||
        !deleteButton.Create("削除(&D)", style, offScreen, this, kDeleteButtonId)) {
        // A result of -1 from the create handler makes the creation of the whole window fail.
        return -1;
    }
    return result;
}

bool TxPropertySheet::OnInitDialog() {
    bool result = CPropertySheet::OnInitDialog();
    if (showNewDelete) {
        HWND ok = ::GetDlgItem(m_hWnd, IDOK);
        if (ok) {
            // A new button starts with the system font, so both take the one the OK button uses.
            LPARAM font = ::SendMessageA(ok, WM_GETFONT, 0, 0);
            newButton.SendMessage(WM_SETFONT, static_cast<WPARAM>(font), FALSE);
            deleteButton.SendMessage(WM_SETFONT, static_cast<WPARAM>(font), FALSE);
        }
        LayOutBottomRow();
    }
    RestoreWindowPosition(m_hWnd, positionRow);
    return result;
}

// The 65 pixels are the margins of 8 at each side, the gap of 25 and four spaces of 6. A client
// width of 465 gives buttons 80 wide at x 8, 94, 205, 291 and 377, the last ending at 457.
void TxPropertySheet::LayOutBottomRow() {
    HWND ok = ::GetDlgItem(m_hWnd, IDOK);
    if (!ok) return;
    RECT okRect;
    ::GetWindowRect(ok, &okRect);
    ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&okRect), 2);
    int width = (GetClientRect().Width() - 65) / 5;
    int height = okRect.bottom - okRect.top;
    constexpr UINT kGap = 0;
    const UINT row[] = {kNewButtonId, kDeleteButtonId, kGap, IDOK, IDCANCEL, IDHELP};
    int x = 8;
    HWND previous = nullptr;
    for (UINT id : row) {
        if (id == kGap) {
            x += 25;
            continue;
        }
        // A sheet may lack a button (Help) or keep it hidden: it takes no room in the row.
        HWND button = ::GetDlgItem(m_hWnd, static_cast<int>(id));
        // The style bit is tested because IsWindowVisible would also be false while the sheet
        // itself is not yet shown.
        if (!button || !(::GetWindowLongPtrA(button, GWL_STYLE) & WS_VISIBLE)) continue;
        // Each button after the first is inserted behind the previous one in the z-order, so the
        // Tab key follows the row from left to right.
        UINT flags = SWP_NOREDRAW | SWP_NOACTIVATE | (previous ? 0 : SWP_NOZORDER);
        ::SetWindowPos(button, previous, x, okRect.top, width, height, flags);
        previous = button;
        x += width + 6;
    }
}

void TxPropertySheet::OnDestroy() {
    // The active page and the position are read before the base class handles the destruction,
    // while the window can still be asked.
    lastPage = GetActiveIndex();
    StoreWindowPosition(m_hWnd, positionRow);
    CPropertySheet::OnDestroy();
}
