// Control bars: docking, floating, dragging and idle updates.
#include "framework/ControlBar.h"

#include "framework/MiniDockFrameWnd.h"

#include <commctrl.h>

// Moves a bar between its dock site and a floating frame, with a non-null m_floatFrame marking it
// as floating. A drag captures the mouse, and releasing the button asks the site which side lies
// under the pointer, then hands the bar over to be docked or floated. DockOn and FloatAt change
// the parent window and keep the side and the floating frame in step.
CControlBar::~CControlBar() {
    if (m_floatFrame) {
        m_floatFrame->DestroyWindow();
        m_floatFrame = nullptr;
    }
    if (m_pDockSite) m_pDockSite->RemoveControlBar(this);
}

void CControlBar::RegisterBarClasses() {
    INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_BAR_CLASSES};
    InitCommonControlsEx(&controls);
}

void CControlBar::SetVisible(bool visible) {
    m_visible = visible;
    if (m_floatFrame) {
        ::ShowWindow(m_floatFrame->m_hWnd, visible ? SW_SHOWNOACTIVATE : SW_HIDE);
    }
    ShowWindow(visible ? SW_SHOWNOACTIVATE : SW_HIDE);
}

void CControlBar::DockOn(DWORD side) {
    m_dockSide = side;
    // Comes before the floating frame is destroyed: destroying a window destroys its children, and
    // the bar would go with it.
    if (m_pDockSite) ::SetParent(m_hWnd, m_pDockSite->m_hWnd);
    if (m_floatFrame) {
        CMiniDockFrameWnd* floatFrame = m_floatFrame;
        m_floatFrame = nullptr;
        floatFrame->DestroyWindow();
    }
    if (m_visible) ShowWindow(SW_SHOWNOACTIVATE);
}

void CControlBar::FloatAt(CPoint screenPoint) {
    // The length of 32767 stands for practically no limit, as no side of the frame confines a
    // floating bar.
    CSize size = CalcFixedLayout(true, 32767);
    if (!m_floatFrame) {
        auto* floatFrame = new CMiniDockFrameWnd(this);
        if (!floatFrame->Create(m_pDockSite, screenPoint, size)) {
            delete floatFrame;
            // Side and parent are still unchanged here, so the bar stays where it was.
            return;
        }
        m_floatFrame = floatFrame;
    }
    m_dockSide = 0;
    ::SetParent(m_hWnd, m_floatFrame->m_hWnd);
    ::MoveWindow(m_hWnd, 0, 0, size.cx, size.cy, TRUE);
    CRect frameRect(screenPoint, size);
    // The bar's size is the client area, so borders and caption are added around it; only the
    // resulting width and height are used, and the window's corner stays at screenPoint.
    AdjustWindowRectEx(&frameRect, static_cast<DWORD>(GetWindowLongPtrA(m_floatFrame->m_hWnd, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongPtrA(m_floatFrame->m_hWnd, GWL_EXSTYLE)));
    ::SetWindowPos(m_floatFrame->m_hWnd, nullptr, screenPoint.x, screenPoint.y, frameRect.Width(), frameRect.Height(),
                   SWP_NOZORDER | SWP_NOACTIVATE);
    if (m_visible) {
        ::ShowWindow(m_floatFrame->m_hWnd, SW_SHOWNOACTIVATE);
        ShowWindow(SW_SHOWNOACTIVATE);
    }
}

void CControlBar::OnIdleUpdateCmdUI(bool disableIfNoHandler) {
    if (m_visible && m_pDockSite) OnUpdateCmdUI(m_pDockSite, disableIfNoHandler);
}

void CControlBar::BeginDrag(CPoint) {
    m_dragging = true;
    SetCapture(m_hWnd);
    SetCursor(LoadCursor(nullptr, IDC_SIZEALL));
}

void CControlBar::OnMouseMove(UINT flags, CPoint point) {
    if (!m_dragging) {
        CWnd::OnMouseMove(flags, point);
        return;
    }
    SetCursor(LoadCursor(nullptr, IDC_SIZEALL));
}

void CControlBar::OnLButtonUp(UINT flags, CPoint point) {
    if (!m_dragging) {
        CWnd::OnLButtonUp(flags, point);
        return;
    }
    m_dragging = false;
    ReleaseCapture();
    if (!m_pDockSite) return;
    // The mouse point is relative to the bar, while the site works in screen coordinates.
    CPoint screen = point;
    ClientToScreen(&screen);
    DWORD side = m_pDockSite->DockSideAt(screen);
    // With only top and bottom allowed, a drop on the left side floats the bar; with no side
    // allowed it stays put.
    if (side && (m_dockStyle & side)) {
        m_pDockSite->DockControlBar(this, side);
    } else if (m_dockStyle) {
        m_pDockSite->FloatControlBar(this, screen);
    }
}

void CControlBar::OnCaptureChanged(HWND newCapture) {
    // Losing the capture to another window abandons the drag, so a later button release moves
    // nothing.
    if (newCapture != m_hWnd) m_dragging = false;
    CWnd::OnCaptureChanged(newCapture);
}
