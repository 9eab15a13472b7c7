// The floating bar's tool window.
#include "framework/MiniDockFrameWnd.h"

#include "framework/ControlBar.h"

// Creates the floating window around a bar and turns what the user does to it into calls on the
// bar's dock site. Closing hides the bar, a caption double click docks it at the top, and a
// finished drag docks it at the side found under the cursor. Without a dock site these messages
// get little or no further handling here.
bool CMiniDockFrameWnd::Create(CWnd* owner, CPoint screenPoint, CSize barSize) {
    CRect rect(screenPoint, barSize);
    AdjustWindowRectEx(&rect, WS_POPUP | WS_CAPTION | WS_SYSMENU, FALSE, WS_EX_TOOLWINDOW);
    // The adjustment grew the rectangle outward from the bar's size, moving its corner up and
    // left. Shifting it back puts the window's corner at screenPoint: a left edge moved from 100
    // to 97 is shifted by 3.
    rect.OffsetRect(screenPoint.x - rect.left, screenPoint.y - rect.top);
    const char* windowClass = RegisterWindowClass(0, LoadCursor(nullptr, IDC_ARROW),
                                                  reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1), nullptr);
    HWND ownerWindow = owner ? owner->m_hWnd : nullptr;
    if (!CreateEx(WS_EX_TOOLWINDOW, windowClass, "", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN, rect,
                  nullptr, 0)) {
        return false;
    }
    // Owned by the frame: it stays above it and goes with it.
    SetWindowLongPtrA(m_hWnd, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(ownerWindow));
    return true;
}

LRESULT CMiniDockFrameWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CLOSE:
        if (m_bar->m_pDockSite) m_bar->m_pDockSite->ShowControlBar(m_bar, false, false);
        // Returning here keeps the default handling from destroying the window.
        return 0;
    case WM_NCLBUTTONDBLCLK:
        if (wParam == HTCAPTION && m_bar->m_pDockSite) {
            m_bar->m_pDockSite->DockControlBar(m_bar, CBRS_ALIGN_TOP);
            return 0;
        }
        break;
    case WM_EXITSIZEMOVE:
        if (m_bar->m_pDockSite) {
            POINT cursor;
            GetCursorPos(&cursor);
            // Zero means no edge under the cursor, and the bar stays floating where it was
            // dropped.
            if (DWORD side = m_bar->m_pDockSite->DockSideAt(cursor)) {
                m_bar->m_pDockSite->DockControlBar(m_bar, side);
                return 0;
            }
        }
        break;
    case WM_DESTROY:
        // The bar must drop its link to this window now, since the object deletes itself with the
        // window.
        m_bar->ForgetFloatingFrame();
        break;
    case WM_COMMAND:
    case WM_NOTIFY:
        // The bar's commands and notifications belong to its frame.
        if (m_bar->m_pDockSite) return m_bar->m_pDockSite->SendMessage(message, wParam, lParam);
        break;
    default:
        break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}
