// The program's file dialog.
#include "app/win32/TxFileDialog.h"

#include "app/win32/ShellHelpers.h"
#include "app/win32/WindowPosition.h"
#include "base/win32/FocusStamp.h"
#include "framework/EntryWidths.h"
#include "framework/Resources.h"
#include "framework/TxMessages.h"

namespace {

constexpr int kFileTypeCombo = 0x470;

// GetVersion keeps the major version in the lowest byte: 5.0 gives 5 and passes, 4.0 gives 4 and
// does not.
bool IsWindows2000OrLater() {
    return LOBYTE(LOWORD(GetVersion())) >= 5;
}

}  // namespace

TxFileDialog::TxFileDialog(bool open, const char* defaultExtension, const char* fileName, DWORD flags,
                           const char* filter, CWnd* parent)
    : CFileDialog(open, defaultExtension, fileName, flags, filter, parent) {
    // The full record brings the newer dialog with its places bar.
    m_ofn.lStructSize = IsWindows2000OrLater() ? sizeof(OPENFILENAMEA) : OPENFILENAME_SIZE_VERSION_400A;
    // Added to the caller's flags; a common dialog with a hook is not resizable unless this is
    // asked for.
    m_ofn.Flags |= OFN_ENABLESIZING;
    m_ofn.hInstance = GetResourceInstance();
    m_nIDHelp = open ? kOpenHelpId : kSaveHelpId;
}

// The focus is noted before the owner is disabled, since disabling can take it away. The owner is
// enabled again only if it was enabled on entry, so one that an outer dialog had disabled stays
// that way. Results other than IDOK come back as IDCANCEL.
INT_PTR TxFileDialog::DoModal() {
    HWND focus = ::GetFocus();
    HWND owner = GetModalOwner();
    bool ownerDisabled = owner && ::IsWindowEnabled(owner);
    if (ownerDisabled) ::EnableWindow(owner, FALSE);
    INT_PTR result = CFileDialog::DoModal();
    if (ownerDisabled) ::EnableWindow(owner, TRUE);
    // The common dialog could not give it back while the owner was still disabled.
    ReturnFocusNow(focus);
    return result == IDOK ? IDOK : IDCANCEL;
}

void TxFileDialog::OnInitDone() {
    HWND parent = ::GetParent(m_hWnd);
    if (!parent) parent = ::GetDesktopWindow();
    RECT parentRect;
    RECT rect;
    ::GetWindowRect(parent, &parentRect);
    ::GetWindowRect(m_hWnd, &rect);
    // Half of what the parent's edges leave over: a parent from 0 to 1000 and a dialog 400 wide
    // give x = 300. A parent near the screen's edge can push the dialog out, so KeepInWorkArea
    // follows the move.
    int x = (parentRect.left + parentRect.right - (rect.right - rect.left)) / 2;
    int y = (parentRect.top + parentRect.bottom - (rect.bottom - rect.top)) / 2;
    ::SetWindowPos(m_hWnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    KeepInWorkArea(m_hWnd);
    // The file-type list of the system's dialog.
    if (HWND types = ::GetDlgItem(m_hWnd, kFileTypeCombo)) FitDroppedWidth(types);
}

// Help requests are answered here with the open or save topic chosen in the constructor; the other
// messages go on to the base class.
LRESULT TxFileDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COMMANDHELP) {
        return ShowModuleHelp(static_cast<unsigned>(lParam), static_cast<int>(m_nIDHelp), GetResourceInstance()) ? TRUE
                                                                                                                 : FALSE;
    }
    return CFileDialog::WindowProc(message, wParam, lParam);
}
