// The program's splitter base.
#include "app/win32/TxSplitterWnd.h"

#include "resources/CommandIds.h"

namespace {

constexpr UINT kSharedBarIds = 16;

}  // namespace

HWND TxSplitterWnd::OwnBar(int bar, HWND scrollBar) const {
    const UINT first = bar == SB_HORZ ? AFX_IDW_HSCROLL_FIRST : AFX_IDW_VSCROLL_FIRST;
    // Control ids are unique only among one parent's children, so the parent is checked as well as
    // the id. A bar of another window with the same id therefore falls through to this splitter's
    // first shared bar.
    if (scrollBar && ::GetParent(scrollBar) == m_hWnd) {
        const UINT id = static_cast<UINT>(::GetDlgCtrlID(scrollBar));
        if (id >= first && id < first + kSharedBarIds) return scrollBar;
    }
    return GetSharedScrollBar(bar, 0);
}

void TxSplitterWnd::OnHScroll(UINT code, UINT pos, HWND scrollBar) {
    CSplitterWnd::OnHScroll(code, pos, OwnBar(SB_HORZ, scrollBar));
}

void TxSplitterWnd::OnVScroll(UINT code, UINT pos, HWND scrollBar) {
    CSplitterWnd::OnVScroll(code, pos, OwnBar(SB_VERT, scrollBar));
}
