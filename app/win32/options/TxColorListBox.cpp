// Drawing and mouse handling of the colour list, and its user-name editor.
#include "app/win32/options/TxColorListBox.h"

#include <string>

namespace {

// Guards the names array, whose slot is the item index less kFirstUserNamedItem: with the first at
// 32, item 40 uses slot 8. A lower index would wrap round as std::size_t, so test before
// subtracting.
bool HasUserName(int index) {
    return index >= static_cast<int>(kFirstUserNamedItem) && index <= static_cast<int>(kLastUserNamedItem);
}

}  // namespace

// Keeps the pointers, so both arrays must outlive their use here, and bold toggles and name edits
// go straight into them. The list's own window must exist by now, as it is filled here and becomes
// the editor's parent.
void TxColorListBox::Initialize(ColorItems* items, ColorUserNames* names) {
    items_ = items;
    names_ = names;
    ResetContent();
    for (std::size_t i = 0; i < items->size(); ++i) {
        // Row i stands for item i everywhere in this class, so the list box must not sort its
        // strings.
        AddString((*items)[i].displayName);
        SetCheck(static_cast<int>(i), (*items)[i].enabled);
    }
    SendMessage(LB_SETITEMHEIGHT, 0, kRowHeight);
    editor_.owner = this;
    // A system control, taken over once it exists.
    HWND editor = ::CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_BORDER | ES_AUTOHSCROLL | ES_WANTRETURN, 0, 0, 1, 1, m_hWnd,
                                    reinterpret_cast<HMENU>(static_cast<UINT_PTR>(TxColorItemEdit::kId)),
                                    ::GetModuleHandleA(nullptr), nullptr);
    if (editor) editor_.SubclassWindow(editor);
    editor_.SendMessage(WM_SETFONT, SendMessage(WM_GETFONT), FALSE);
}

// Has to match the toggle that DrawRow paints, or clicks would miss it. In a row 20 high the check
// column is 22 wide, so the toggle starts 30 from the row's left and (20 - 13) / 2 = 3 below its
// top.
RECT TxColorListBox::BoldToggleRect(int index) const {
    RECT row = {};
    GetItemRect(index, &row);
    const int left = row.left + CheckWidth() + 8;
    const int top = row.top + (row.bottom - row.top - kToggleSize) / 2;
    return RECT{left, top, left + kToggleSize, top + kToggleSize};
}

int TxColorListBox::NameEditorLeft(int index) const {
    HDC dc = ::GetDC(m_hWnd);
    // A DC from GetDC starts with the system font, so the list's font is selected to get the width
    // that is really drawn.
    HGDIOBJ old = ::SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessage(WM_GETFONT)));
    const std::string label = std::string((*items_)[static_cast<std::size_t>(index)].displayName) + " ";
    SIZE size{};
    ::GetTextExtentPoint32A(dc, label.c_str(), static_cast<int>(label.size()), &size);
    ::SelectObject(dc, old);
    ::ReleaseDC(m_hWnd, dc);
    // DrawRow starts its text 50 past the check column and the toggle lies 8 past it; the 42 makes
    // up the difference.
    return BoldToggleRect(index).left + size.cx + 42;
}

void TxColorListBox::RedrawRow(int index) {
    RECT row;
    // No background erase is needed, as DrawRow fills the whole row first.
    if (GetItemRect(index, &row)) ::InvalidateRect(m_hWnd, &row, FALSE);
}

bool TxColorListBox::OnChildNotify(UINT message, WPARAM, LPARAM lParam, LRESULT* result) {
    if (message == WM_MEASUREITEM) {
        reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemHeight = kRowHeight;
        *result = TRUE;
        return true;
    }
    if (message != WM_DRAWITEM) return false;
    DrawRow(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
    *result = TRUE;
    return true;
}

void TxColorListBox::DrawRow(const DRAWITEMSTRUCT& item) {
    HDC dc = item.hDC;
    RECT rect = item.rcItem;
    const bool selected = (item.itemState & ODS_SELECTED) != 0;
    ::FillRect(dc, &rect, ::GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    // An empty list can still ask for drawing, with item -1, to show the focus; there is no item
    // to look up then.
    if (item.itemID == static_cast<UINT>(-1) || !items_) return;
    const int index = static_cast<int>(item.itemID);
    const TxColorItem& colorItem = (*items_)[static_cast<std::size_t>(index)];

    const int box = rect.bottom - rect.top;
    RECT check = {rect.left + 1 + (box - kToggleSize) / 2, rect.top + (box - kToggleSize) / 2, 0, 0};
    check.right = check.left + kToggleSize;
    check.bottom = check.top + kToggleSize;
    ::DrawFrameControl(dc, &check, DFC_BUTTON, DFCS_BUTTONCHECK | (GetCheck(index) ? DFCS_CHECKED : 0));

    const int x = rect.left + CheckWidth();
    RECT swatch = {x + 4, rect.top + 1, x + 4 + kSwatchWidth, rect.bottom - 1};
    // The bold flag shares the value with the colour and must be masked off before GDI sees it.
    HBRUSH brush = ::CreateSolidBrush(colorItem.color & kColorRgbMask);
    ::FillRect(dc, &swatch, brush);
    ::DeleteObject(brush);
    if (colorItem.boldAllowed) {
        RECT toggle = {x + 8, rect.top + (box - kToggleSize) / 2, x + 8 + kToggleSize, 0};
        toggle.bottom = toggle.top + kToggleSize;
        ::DrawFrameControl(dc, &toggle, DFC_BUTTON, DFCS_BUTTONCHECK | (colorItem.color & kColorBold ? DFCS_CHECKED : 0));
    }

    std::string text = colorItem.displayName;
    if (HasUserName(index) && names_) {
        const std::string& name = (*names_)[static_cast<std::size_t>(index) - kFirstUserNamedItem];
        // A name made only of blanks and tabs counts as none.
        if (!name.empty() && name.find_first_not_of(" \t") != std::string::npos) text += " " + name;
    }
    RECT textRect = rect;
    textRect.left = x + 50;
    const int oldMode = ::SetBkMode(dc, TRANSPARENT);
    const COLORREF oldColor = ::SetTextColor(dc, ::GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    ::DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &textRect, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    ::SetTextColor(dc, oldColor);
    ::SetBkMode(dc, oldMode);
    if (item.itemState & ODS_FOCUS) ::DrawFocusRect(dc, &rect);
}

void TxColorListBox::OnLButtonDown(UINT flags, CPoint point) {
    // Taken before the base class moves the selection: only a click on the row that was already
    // selected may open the editor.
    const int before = GetCurSel();
    CCheckListBox::OnLButtonDown(flags, point);
    CloseNameEditor(true);
    const int index = ItemFromPoint(point);
    if (index < 0 || !items_) return;
    TxColorItem& colorItem = (*items_)[static_cast<std::size_t>(index)];
    const RECT toggle = BoldToggleRect(index);
    // The toggle is tested before the editor, so a click on it in the selected row changes the
    // bold bit and opens nothing.
    if (colorItem.boldAllowed && ::PtInRect(&toggle, point)) {
        colorItem.color ^= kColorBold;
        RedrawRow(index);
        return;
    }
    if (index == before) OpenNameEditor(index, point.x);
}

void TxColorListBox::OnKeyDown(UINT key, UINT repeat, UINT flags) {
    if (key == VK_F2) {
        const int index = GetCurSel();
        // Passing the name's own left edge satisfies the x test in OpenNameEditor, which is meant
        // for mouse clicks.
        if (index >= 0) OpenNameEditor(index, NameEditorLeft(index));
        return;
    }
    CCheckListBox::OnKeyDown(key, repeat, flags);
}

void TxColorListBox::OnVScroll(UINT code, UINT pos, HWND scrollBar) {
    // The editor is placed once, when it opens, and would be left over the wrong row if the list
    // scrolled beneath it.
    CloseNameEditor(true);
    CCheckListBox::OnVScroll(code, pos, scrollBar);
}

bool TxColorListBox::OnMouseWheel(UINT flags, short delta, CPoint screenPoint) {
    CloseNameEditor(true);
    return CCheckListBox::OnMouseWheel(flags, delta, screenPoint);
}

void TxColorListBox::OpenNameEditor(int index, int x) {
    if (!HasUserName(index) || !names_) return;
    // Stores a name still being edited in another row before editIndex_ is overwritten.
    CloseNameEditor(true);
    RECT row;
    if (!GetItemRect(index, &row)) return;
    const CRect client = GetClientRect();
    // A row scrolled wholly out of view gets no editor.
    if (row.bottom <= client.top || row.top >= client.bottom) return;
    const int left = NameEditorLeft(index);
    if (x < left) return;
    editIndex_ = index;
    editor_.SetWindowText((*names_)[static_cast<std::size_t>(index) - kFirstUserNamedItem].c_str());
    ::SetWindowPos(editor_.m_hWnd, HWND_TOP, left, row.top + 2, row.right - left, row.bottom - row.top - 4,
                   SWP_SHOWWINDOW);
    editor_.SetFocus();
    editor_.SetSel(0, -1);
}

void TxColorListBox::CloseNameEditor(bool apply) {
    if (editIndex_ < 0) return;
    const int index = editIndex_;
    // Cleared before the editor is hidden, because losing the focus calls this method again with
    // true. That nested call must find nothing open, or Esc would still apply the text.
    editIndex_ = -1;
    if (apply) {
        (*names_)[static_cast<std::size_t>(index) - kFirstUserNamedItem] = CleanUserName(editor_.WindowText());
    }
    editor_.ShowWindow(SW_HIDE);
    RedrawRow(index);
    // Takes the focus back only from the editor or from nowhere, so a control the user has just
    // clicked keeps it.
    if (::GetFocus() == editor_.m_hWnd || ::GetFocus() == nullptr) SetFocus();
}
