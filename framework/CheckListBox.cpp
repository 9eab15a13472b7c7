// The check-list box: drawing, toggling and the change notification.
#include "framework/CheckListBox.h"

#include "framework/EntryWidths.h"

void CCheckListBox::SetCheck(int index, int check) {
    SetItemData(index, check ? 1 : 0);
    RECT rect;
    if (GetItemRect(index, &rect)) ::InvalidateRect(m_hWnd, &rect, FALSE);
}

int CCheckListBox::CheckBoxWidth() const { return GetItemHeight(0) + 2; }

void CCheckListBox::FitHorizontalExtent() { ::FitHorizontalExtent(m_hWnd, CheckBoxWidth()); }

void CCheckListBox::ToggleByUser(int index) {
    if (index < 0 || index >= GetCount()) return;
    SetCheck(index, !GetCheck(index));
    ::SendMessageA(::GetParent(m_hWnd), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), CLBN_CHKCHANGE),
                   reinterpret_cast<LPARAM>(m_hWnd));
}

// The box scrolls sideways with the item's text, so it is measured from the scrolled-off part.
bool CCheckListBox::OnCheckBox(CPoint point) const {
    return ItemFromPoint(point) >= 0 && point.x + ::GetScrollPos(m_hWnd, SB_HORZ) < CheckBoxWidth();
}

void CCheckListBox::OnLButtonDown(UINT flags, CPoint point) {
    Default();
    if (OnCheckBox(point)) ToggleByUser(ItemFromPoint(point));
}

void CCheckListBox::OnLButtonDblClk(UINT flags, CPoint point) {
    // A quick second click on the box is a second toggle, not a double click.
    if (OnCheckBox(point)) {
        OnLButtonDown(flags, point);
        return;
    }
    Default();
}

void CCheckListBox::OnKeyDown(UINT key, UINT repeat, UINT flags) {
    if (key == VK_SPACE) {
        ToggleByUser(GetCurSel());
        return;
    }
    Default();
}

// The blank of a Space already toggled the check: as type-ahead it would move the selection to
// the next item starting with a blank.
void CCheckListBox::OnChar(UINT code, UINT repeat, UINT flags) {
    if (code == ' ') return;
    Default();
}

bool CCheckListBox::OnChildNotify(UINT message, WPARAM, LPARAM lParam, LRESULT* result) {
    if (message != WM_DRAWITEM) return false;
    DrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
    *result = TRUE;
    return true;
}

void CCheckListBox::DrawItem(const DRAWITEMSTRUCT& item) {
    HDC dc = item.hDC;
    RECT rect = item.rcItem;
    bool selected = (item.itemState & ODS_SELECTED) != 0;
    ::FillRect(dc, &rect, ::GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    if (item.itemID == static_cast<UINT>(-1)) return;
    int index = static_cast<int>(item.itemID);
    int box = rect.bottom - rect.top;
    RECT boxRect = {rect.left + 1, rect.top + 1, rect.left + box - 1, rect.bottom - 1};
    ::DrawFrameControl(dc, &boxRect, DFC_BUTTON, DFCS_BUTTONCHECK | (GetCheck(index) ? DFCS_CHECKED : 0));
    RECT textRect = rect;
    textRect.left += box + 2;
    std::string text = GetText(index);
    int oldMode = ::SetBkMode(dc, TRANSPARENT);
    COLORREF oldColor = ::SetTextColor(dc, ::GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    ::DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &textRect, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    ::SetTextColor(dc, oldColor);
    ::SetBkMode(dc, oldMode);
    if (item.itemState & ODS_FOCUS) ::DrawFocusRect(dc, &rect);
}
