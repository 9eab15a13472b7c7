// Icons on buttons.
#include "framework/Button.h"

#include <commctrl.h>

bool CButton::Create(const char* text, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    HWND window = CreateWindowExA(0, "BUTTON", text, style | WS_CHILD, rect.left, rect.top, rect.right - rect.left,
                                  rect.bottom - rect.top, parent ? parent->m_hWnd : nullptr,
                                  reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), GetModuleHandleA(nullptr), nullptr);
    if (!window) return false;
    if (SubclassWindow(window)) return true;
    ::DestroyWindow(window);
    return false;
}

HIMAGELIST CButton::SetButtonIcon(HWND button, HICON icon, bool imageListButtons) {
    if (imageListButtons) {
        HIMAGELIST list = ImageList_Create(32, 32, ILC_COLOR32 | ILC_MASK, 1, 0);
        if (list) {
            ImageList_AddIcon(list, icon);
            BUTTON_IMAGELIST attached = {};
            attached.himl = list;
            attached.uAlign = BUTTON_IMAGELIST_ALIGN_CENTER;
            if (::SendMessageA(button, BCM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(&attached))) return list;
            ImageList_Destroy(list);
        }
    }
    LONG_PTR style = ::GetWindowLongPtrA(button, GWL_STYLE);
    ::SetWindowLongPtrA(button, GWL_STYLE, style | BS_ICON | BS_CENTER | BS_VCENTER);
    ::SendMessageA(button, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icon));
    return nullptr;
}
