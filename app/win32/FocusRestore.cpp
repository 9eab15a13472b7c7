// The focus restore after modal dialogs.
#include "app/win32/FocusRestore.h"

#include "framework/FrameWnd.h"
#include "framework/WinApp.h"

namespace {

// Climbs from the remembered window through its parents to the nearest frame, so that the frame
// can be activated before the focus is set. The constructor must run before the dialog opens, the
// destructor after it has closed.
CFrameWnd* FrameOf(HWND window) {
    for (HWND candidate = window; candidate; candidate = ::GetParent(candidate)) {
        if (auto* frame = dynamic_cast<CFrameWnd*>(CWnd::FromHandle(candidate))) return frame;
    }
    return nullptr;
}

}  // namespace

FocusRestore::FocusRestore(bool enabled) : m_window(enabled ? ::GetFocus() : nullptr) {}

FocusRestore::~FocusRestore() {
    HWND window = m_window;
    // The window may have been destroyed, hidden or disabled while the dialog ran.
    if (!window || !::IsWindow(window) || !::IsWindowVisible(window) || !::IsWindowEnabled(window)) return;
    if (::GetFocus() == window) return;
    if (CFrameWnd* frame = FrameOf(window)) {
        frame->ActivateFrame();
        auto* mainFrame = dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
        if (mainFrame && mainFrame != frame) mainFrame->ActivateFrame();
    }
    ::SetFocus(window);
}
