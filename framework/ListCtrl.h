// A list view in report mode: columns, items with sub-item texts and data, selection,
// label editing, sorting and hit tests.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <string>

#include "framework/Wnd.h"

class CListCtrl : public CWnd {
public:
    int InsertColumn(int index, const char* heading, int format = LVCFMT_LEFT, int width = -1);
    int InsertItem(int index, const char* text, int image = -1);
    bool SetItemText(int item, int subItem, const char* text);
    std::string GetItemText(int item, int subItem) const;
    int GetItemCount() const { return static_cast<int>(SendMessage(LVM_GETITEMCOUNT)); }
    bool DeleteItem(int item) { return SendMessage(LVM_DELETEITEM, static_cast<WPARAM>(item)) != 0; }
    bool DeleteAllItems() { return SendMessage(LVM_DELETEALLITEMS) != 0; }
    bool SetItemData(int item, LPARAM data);
    LPARAM GetItemData(int item) const;
    bool SetItemState(int item, UINT state, UINT mask);
    UINT GetItemState(int item, UINT mask) const {
        return static_cast<UINT>(SendMessage(LVM_GETITEMSTATE, static_cast<WPARAM>(item), mask));
    }
    // The next item after start (-1: from the top) with the LVNI_ flags, -1 when none.
    int GetNextItem(int start, UINT flags) const {
        return static_cast<int>(SendMessage(LVM_GETNEXTITEM, static_cast<WPARAM>(start), MAKELPARAM(flags, 0)));
    }
    int GetSelectionMark() const { return static_cast<int>(SendMessage(LVM_GETSELECTIONMARK)); }
    bool EnsureVisible(int item, bool partialOk) {
        return SendMessage(LVM_ENSUREVISIBLE, static_cast<WPARAM>(item), partialOk) != 0;
    }
    DWORD SetExtendedStyle(DWORD style) {
        return static_cast<DWORD>(SendMessage(LVM_SETEXTENDEDLISTVIEWSTYLE, 0, static_cast<LPARAM>(style)));
    }
    HIMAGELIST SetImageList(HIMAGELIST list, int kind) {
        return reinterpret_cast<HIMAGELIST>(SendMessage(LVM_SETIMAGELIST, static_cast<WPARAM>(kind), reinterpret_cast<LPARAM>(list)));
    }
    bool GetItemRect(int item, RECT* rect, int code) const;

    // Starts editing an item's label (the control needs LVS_EDITLABELS); the edit control, or
    // null. The parent answers LVN_ENDLABELEDIT.
    HWND EditLabel(int item) { return reinterpret_cast<HWND>(SendMessage(LVM_EDITLABELA, static_cast<WPARAM>(item))); }
    HWND GetEditControl() const { return reinterpret_cast<HWND>(SendMessage(LVM_GETEDITCONTROL)); }

    // Sorts by compare(data1, data2, context) over the items' data.
    bool SortItems(PFNLVCOMPARE compare, LPARAM context) {
        return SendMessage(LVM_SORTITEMS, static_cast<WPARAM>(context), reinterpret_cast<LPARAM>(compare)) != 0;
    }
    // The item at a client point (-1 for none), with the LVHT_ flags of where it was hit.
    int HitTest(POINT point, UINT* flags = nullptr) const;
    // The item and column at a client point (item -1 for none).
    int SubItemHitTest(POINT point, int* subItem) const;
};
