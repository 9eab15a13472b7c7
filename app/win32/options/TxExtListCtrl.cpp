// The extension list: rows shown from the table, the label edit, the in-place combo, delete,
// new row, header sort and defaults.
#include "app/win32/options/TxExtListCtrl.h"

#include <cstdio>

#include "base/ShowMessage.h"
#include "framework/EntryWidths.h"

namespace {

// Padding to two places makes the sorted combo follow numeric order: " 4" comes before "10", while
// "4" would come after it.
std::string TabText(int width) {
    char text[16];
    std::snprintf(text, sizeof text, "%2d", width);
    return text;
}

}  // namespace

// Takes over the table, which holds the data while the control only displays it: list row i is
// table row i. The other methods change the table first and then show the rows affected. The
// control's window must already exist, since columns and a child combo are added here.
void TxExtListCtrl::Initialize(std::unique_ptr<ExtensionTable> rows) {
    table_ = std::move(rows);
    SetExtendedStyle(LVS_EX_FULLROWSELECT);
    InsertColumn(0, "拡張子", LVCFMT_LEFT, 75);
    InsertColumn(1, "言語", LVCFMT_LEFT, 225);
    InsertColumn(2, "タブ", LVCFMT_LEFT, 50);
    combo_.owner = this;
    // A system control, taken over once it exists.
    HWND combo = ::CreateWindowExA(0, "COMBOBOX", "", WS_CHILD | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_SORT | CBS_NOINTEGRALHEIGHT,
                                   0, 0, 1, 1, m_hWnd, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kComboId)),
                                   ::GetModuleHandleA(nullptr), nullptr);
    if (combo) combo_.SubclassWindow(combo);
    combo_.SendMessage(WM_SETFONT, SendMessage(WM_GETFONT), FALSE);
    Refill();
}

void TxExtListCtrl::ShowRow(int index) {
    const ExtensionRow& row = table_->Rows()[static_cast<std::size_t>(index)];
    // Adds an item when the row is past the end, so new rows must be shown in ascending order.
    if (index >= GetItemCount()) InsertItem(index, "");
    if (row.isNewRow) {
        SetItemText(index, 0, ExtensionTable::kNewRowText);
        // Blanked explicitly, as the item may have shown an ordinary row before.
        SetItemText(index, 1, "");
        SetItemText(index, 2, "");
        return;
    }
    SetItemText(index, 0, row.entry.extension.c_str());
    SetItemText(index, 1, table_->TitleOf(row.entry.language).c_str());
    SetItemText(index, 2, TabText(row.entry.tabWidth).c_str());
}

void TxExtListCtrl::Refill() {
    DeleteAllItems();
    for (std::size_t i = 0; i < table_->Rows().size(); ++i) ShowRow(static_cast<int>(i));
}

void TxExtListCtrl::FocusRow(int index) {
    SetItemState(index, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    EnsureVisible(index, false);
}

void TxExtListCtrl::EndLabelEdit(int row, const char* text) {
    // A list view passes no text when the label edit was cancelled.
    if (!text || row < 0) return;
    std::string normalized;
    switch (table_->EditExtension(static_cast<std::size_t>(row), text, &normalized)) {
    case ExtensionTable::EditResult::kUnchanged: return;
    case ExtensionTable::EditResult::kDuplicate:
        ShowMessage(mb::kOk, "拡張子 %s のマップは既に設定されています.", normalized.c_str());
        return;
    case ExtensionTable::EditResult::kBadCharacter:
        ShowMessage(mb::kOk, "%s は拡張子として適切ではない文字を含んでいます.", normalized.c_str());
        return;
    case ExtensionTable::EditResult::kChanged: break;
    }
    // Shows everything from the edited row down, so if the edit made the table longer, ShowRow
    // adds the missing items.
    for (int i = row; i < static_cast<int>(table_->Rows().size()); ++i) ShowRow(i);
}

void TxExtListCtrl::OpenCombo(int row, int column) {
    if (column != 1 && column != 2) return;
    // The combo is already open on this cell, and refilling it would lose the choice being made.
    if (row == editRow_ && column == editColumn_) return;
    if (editRow_ >= 0) CloseCombo(true);
    if (row < 0 || row >= static_cast<int>(table_->Rows().size()) || table_->Rows()[static_cast<std::size_t>(row)].isNewRow) {
        return;
    }
    // Index of the last row that is wholly visible: with row 5 on top and 10 to a page it is 14. A
    // click on row 15, cut off at the bottom, scrolls the list by one row height.
    const int lastVisible = static_cast<int>(SendMessage(LVM_GETTOPINDEX) + SendMessage(LVM_GETCOUNTPERPAGE)) - 1;
    if (row > lastVisible) {
        RECT first = {};
        if (GetItemRect(0, &first, LVIR_BOUNDS)) SendMessage(LVM_SCROLL, 0, first.bottom - first.top);
    }
    RECT cell = {};
    // LVM_GETSUBITEMRECT takes its input in the rectangle it fills: the column in top and the kind
    // of bounds in left.
    cell.top = column;
    cell.left = LVIR_BOUNDS;
    if (!SendMessage(LVM_GETSUBITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&cell))) return;
    const int width = static_cast<int>(SendMessage(LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(column)));
    cell.right = cell.left + width;
    CRect client = GetClientRect();
    // Width of the cell's visible part. A cell from 300 to 350 in a client area 310 wide shows
    // only 10, too little for a combo.
    const int shown = (cell.right < client.right ? cell.right : client.right) - (cell.left > 0 ? cell.left : 0);
    if (shown < 20) return;

    const TxExtensionEntry& entry = table_->Rows()[static_cast<std::size_t>(row)].entry;
    combo_.ResetContent();
    if (column == 1) {
        const auto& languages = table_->Languages();
        for (std::size_t i = 0; i < languages.size(); ++i) {
            if (languages[i].hidden) continue;
            const int at = combo_.AddString(languages[i].title.c_str());
            // The sorted combo decides the position, so the index into Languages() travels as item
            // data.
            combo_.SetItemData(at, i);
        }
        // Selected once every string is in: the sorted list moves entries as they come.
        for (int i = 0; i < combo_.GetCount(); ++i) {
            // A language that is hidden or not in the table selects nothing, and CloseCombo then
            // leaves the row's language alone.
            if (languages[combo_.GetItemData(i)].name == entry.language) combo_.SetCurSel(i);
        }
    } else {
        for (int width2 = ExtensionTable::kMinTabWidth; width2 <= ExtensionTable::kMaxTabWidth; ++width2) {
            const int at = combo_.AddString(TabText(width2).c_str());
            combo_.SetItemData(at, static_cast<DWORD_PTR>(width2));
        }
        for (int i = 0; i < combo_.GetCount(); ++i) {
            if (static_cast<int>(combo_.GetItemData(i)) == entry.tabWidth) combo_.SetCurSel(i);
        }
    }
    // Recorded before the combo is shown and focused, so that any close from then on knows its
    // cell.
    editRow_ = row;
    editColumn_ = column;
    ::SetWindowPos(combo_.m_hWnd, HWND_TOP, cell.left + 1, cell.top - 4, width - 2, 240, SWP_SHOWWINDOW);
    FitDroppedWidth(combo_.m_hWnd);
    combo_.SetFocus();
}

void TxExtListCtrl::CloseCombo(bool apply) {
    if (editRow_ < 0) return;
    const int row = editRow_, column = editColumn_;
    // Cleared first, because hiding the combo can bring CBN_KILLFOCUS and so a second call with
    // true. That call must return at once, or a cancelled choice would be applied.
    editRow_ = editColumn_ = -1;
    const int selection = combo_.GetCurSel();
    if (apply && selection >= 0) {
        // Has to be read before ResetContent discards the item data: a language index for column
        // 1, the tab width itself for column 2.
        const std::size_t data = combo_.GetItemData(selection);
        const bool changed = column == 1 ? table_->SetLanguage(static_cast<std::size_t>(row), table_->Languages()[data].name)
                                         : table_->SetTabWidth(static_cast<std::size_t>(row), static_cast<int>(data));
        if (changed) ShowRow(row);
    }
    combo_.ShowWindow(SW_HIDE);
    combo_.ResetContent();
}

void TxExtListCtrl::DeleteFocusedRow() {
    const int focused = GetNextItem(-1, LVNI_FOCUSED);
    if (focused < 0) return;
    // Applied while the row numbers still hold, since the deletion moves later rows up.
    CloseCombo(true);
    const auto next = table_->Delete(static_cast<std::size_t>(focused));
    // Without a next row from the table nothing is removed from the control either, which keeps
    // the two in step.
    if (!next) return;
    DeleteItem(focused);
    FocusRow(static_cast<int>(*next));
    // The rows from the deleted one down move up, and all of them do when the list scrolls back
    // by the row it lost: the control does not always paint them again itself.
    Invalidate();
}

void TxExtListCtrl::StartNewRow() {
    CloseCombo(true);
    // Relies on the table keeping its new-row entry last.
    const int last = GetItemCount() - 1;
    FocusRow(last);
    // A list view starts a label edit only while it has the focus.
    SetFocus();
    EditLabel(last);
}

void TxExtListCtrl::ClickHeader(int column) {
    // The open cell is remembered by row number, which sorting would make point at another
    // extension.
    CloseCombo(true);
    table_->ClickHeader(column);
    Refill();
}

void TxExtListCtrl::Defaults() {
    CloseCombo(true);
    table_->Defaults();
    Refill();
}

void TxExtListCtrl::OnSetFocus(HWND oldWindow) {
    // Entering the list with no focused item would leave DeleteFocusedRow nothing to work on, so
    // the selected row, or else the first, gets the focus.
    if (GetItemCount() > 0 && GetNextItem(-1, LVNI_FOCUSED) < 0) {
        const int selected = GetNextItem(-1, LVNI_SELECTED);
        SetItemState(selected >= 0 ? selected : 0, LVIS_FOCUSED, LVIS_FOCUSED);
    }
    CListCtrl::OnSetFocus(oldWindow);
}

void TxExtListCtrl::OnLButtonDown(UINT flags, CPoint point) {
    // The control handles the click first, so its own focus and selection changes are over before
    // the combo opens.
    Default();
    int column = 0;
    const int row = SubItemHitTest(point, &column);
    // The extension column has no combo; a click there or outside the rows just applies the open
    // one.
    if (row < 0 || column == 0) {
        CloseCombo(true);
        return;
    }
    OpenCombo(row, column);
}

void TxExtListCtrl::OnKeyDown(UINT key, UINT repeat, UINT flags) {
    if (key == VK_DELETE) {
        DeleteFocusedRow();
        return;
    }
    CListCtrl::OnKeyDown(key, repeat, flags);
}

void TxExtListCtrl::OnVScroll(UINT code, UINT pos, HWND scrollBar) {
    // The combo does not move with the cells, so each kind of scrolling closes it first.
    CloseCombo(true);
    CListCtrl::OnVScroll(code, pos, scrollBar);
}

void TxExtListCtrl::OnHScroll(UINT code, UINT pos, HWND scrollBar) {
    CloseCombo(true);
    CListCtrl::OnHScroll(code, pos, scrollBar);
}

bool TxExtListCtrl::OnMouseWheel(UINT flags, short delta, CPoint screenPoint) {
    CloseCombo(true);
    return CListCtrl::OnMouseWheel(flags, delta, screenPoint);
}

bool TxExtListCtrl::OnCommand(WPARAM wParam, LPARAM lParam) {
    // The combo is a child of the list, so its notifications arrive here; leaving it applies the
    // choice.
    if (LOWORD(wParam) == kComboId && HIWORD(wParam) == CBN_KILLFOCUS) {
        CloseCombo(true);
        return true;
    }
    return CListCtrl::OnCommand(wParam, lParam);
}
