// A list box: strings, the selection and item data.
#pragma once

#include <string>

#include "framework/Wnd.h"

// Turns list box calls into LB_ messages sent to the control, which keeps the strings, the
// selection and the item data itself. Methods that return an index or count pass on the control's
// reply, so LB_ERR arrives as -1.
class CListBox : public CWnd {
public:
    int AddString(const char* text) { return static_cast<int>(SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text))); }
    // Unlike AddString, this puts the string at the given index even in a sorted list box; -1
    // appends it.
    int InsertString(int index, const char* text) {
        return static_cast<int>(SendMessage(LB_INSERTSTRING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text)));
    }
    int DeleteString(int index) { return static_cast<int>(SendMessage(LB_DELETESTRING, static_cast<WPARAM>(index))); }
    void ResetContent() { SendMessage(LB_RESETCONTENT); }
    int GetCount() const { return static_cast<int>(SendMessage(LB_GETCOUNT)); }
    int GetCurSel() const { return static_cast<int>(SendMessage(LB_GETCURSEL)); }
    // An index of -1 clears the selection, and the control then answers LB_ERR although nothing
    // failed.
    int SetCurSel(int index) { return static_cast<int>(SendMessage(LB_SETCURSEL, static_cast<WPARAM>(index))); }
    int GetItemHeight(int index) const { return static_cast<int>(SendMessage(LB_GETITEMHEIGHT, static_cast<WPARAM>(index))); }
    bool GetItemRect(int index, RECT* rect) const {
        return SendMessage(LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(rect)) != LB_ERR;
    }
    std::string GetText(int index) const {
        LRESULT length = SendMessage(LB_GETTEXTLEN, static_cast<WPARAM>(index));
        if (length == LB_ERR) return std::string();
        // One more than the length, because the control also writes the terminating null; the
        // resize below drops it again.
        std::string text(static_cast<std::size_t>(length) + 1, '\0');
        LRESULT copied = SendMessage(LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&text[0]));
        text.resize(copied == LB_ERR ? 0 : static_cast<std::size_t>(copied));
        return text;
    }
    // LB_ERR cast to DWORD_PTR looks the same as stored data of -1.
    DWORD_PTR GetItemData(int index) const { return static_cast<DWORD_PTR>(SendMessage(LB_GETITEMDATA, static_cast<WPARAM>(index))); }
    void SetItemData(int index, DWORD_PTR data) { SendMessage(LB_SETITEMDATA, static_cast<WPARAM>(index), static_cast<LPARAM>(data)); }
    // The item under a client point, -1 when the point is below the last item.
    int ItemFromPoint(POINT point) const {
        LRESULT hit = SendMessage(LB_ITEMFROMPOINT, 0, MAKELPARAM(point.x, point.y));
        // The reply packs two values: the index in the low word, and in the high word a flag that
        // is nonzero for a miss.
        return HIWORD(hit) ? -1 : static_cast<int>(LOWORD(hit));
    }
};
