// The report list view's calls.
#include "framework/ListCtrl.h"

// Packs the arguments of each list view call into the structure its message expects and sends it
// to the control. The mask fields name the members that count, so optional values such as width
// and image are left out by not setting their bit. Hit tests and rectangles come back through the
// same structures.
int CListCtrl::InsertColumn(int index, const char* heading, int format, int width) {
    LVCOLUMNA column = {};
    column.mask = LVCF_TEXT | LVCF_FMT | LVCF_SUBITEM;
    column.fmt = format;
    column.pszText = const_cast<char*>(heading);
    column.iSubItem = index;
    // A negative width leaves the choice to the control, while 0 is a real width.
    if (width >= 0) {
        column.mask |= LVCF_WIDTH;
        column.cx = width;
    }
    return static_cast<int>(SendMessage(LVM_INSERTCOLUMNA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&column)));
}

// Returns the index the item really got, which can differ from the one asked for in a sorted list,
// so later calls for the item should use the result.
int CListCtrl::InsertItem(int index, const char* text, int image) {
    LVITEMA item = {};
    item.mask = LVIF_TEXT;
    item.iItem = index;
    item.pszText = const_cast<char*>(text);
    if (image >= 0) {
        item.mask |= LVIF_IMAGE;
        item.iImage = image;
    }
    return static_cast<int>(SendMessage(LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item)));
}

bool CListCtrl::SetItemText(int item, int subItem, const char* text) {
    LVITEMA record = {};
    record.iSubItem = subItem;
    record.pszText = const_cast<char*>(text);
    return SendMessage(LVM_SETITEMTEXTA, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&record)) != 0;
}

std::string CListCtrl::GetItemText(int item, int subItem) const {
    // The control copies at most the buffer; a longer label is read again with more room.
    for (std::size_t size = 256;; size *= 4) {
        std::string text(size, '\0');
        LVITEMA record = {};
        record.iSubItem = subItem;
        record.pszText = &text[0];
        record.cchTextMax = static_cast<int>(size);
        LRESULT length = SendMessage(LVM_GETITEMTEXTA, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&record));
        // A text that fills the buffer may have been cut, so it is read again: with 256 bytes a
        // length of 254 is accepted, but 255 leads to a second read with 1024. At 65536 the loop
        // ends with whatever fitted.
        if (static_cast<std::size_t>(length) + 1 < size || size >= 65536) {
            text.resize(static_cast<std::size_t>(length));
            return text;
        }
    }
}

bool CListCtrl::SetItemData(int item, LPARAM data) {
    LVITEMA record = {};
    record.mask = LVIF_PARAM;
    record.iItem = item;
    record.lParam = data;
    return SendMessage(LVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&record)) != 0;
}

LPARAM CListCtrl::GetItemData(int item) const {
    LVITEMA record = {};
    record.mask = LVIF_PARAM;
    record.iItem = item;
    // 0 means either that the call failed or that the item's data is 0.
    return SendMessage(LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&record)) ? record.lParam : 0;
}

// Only the bits in mask change; an item of -1 applies the change to all items.
bool CListCtrl::SetItemState(int item, UINT state, UINT mask) {
    LVITEMA record = {};
    record.state = state;
    record.stateMask = mask;
    return SendMessage(LVM_SETITEMSTATE, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&record)) != 0;
}

bool CListCtrl::GetItemRect(int item, RECT* rect, int code) const {
    // The message takes the wanted part (an LVIR_ code) in left and then overwrites it with the
    // result, so the caller's rectangle needs no setting up.
    rect->left = code;
    return SendMessage(LVM_GETITEMRECT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(rect)) != 0;
}

int CListCtrl::HitTest(POINT point, UINT* flags) const {
    LVHITTESTINFO hit = {};
    hit.pt = point;
    int item = static_cast<int>(SendMessage(LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
    if (flags) *flags = hit.flags;
    return item;
}

int CListCtrl::SubItemHitTest(POINT point, int* subItem) const {
    LVHITTESTINFO hit = {};
    hit.pt = point;
    int item = static_cast<int>(SendMessage(LVM_SUBITEMHITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
    // Filled in by the control along with the item; pass null when the column does not matter.
    if (subItem) *subItem = hit.iSubItem;
    return item;
}
