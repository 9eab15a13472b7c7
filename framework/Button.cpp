// Icons on buttons.
#include "framework/Button.h"

#include <commctrl.h>

#include "framework/GreyedIcon.h"

namespace {

constexpr UINT_PTR kGreyedIconSubclass = 0x47494331;
// Finds the icons of an earlier call on the same button.
constexpr const char* kIconPairProperty = "TxGreyedIcon";

// An icon button under BS_ICON: the button draws whatever image it holds, so the greyed icon
// takes the normal one's place while the button is disabled.
struct IconPair {
    HICON normal;
    HICON greyed;
};

LRESULT CALLBACK GreyedIconProc(HWND button, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR data) {
    auto* icons = reinterpret_cast<IconPair*>(data);
    if (message == WM_ENABLE) {
        ::SendMessageA(button, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(wParam ? icons->normal : icons->greyed));
    } else if (message == WM_NCDESTROY) {
        ::RemoveWindowSubclass(button, GreyedIconProc, kGreyedIconSubclass);
        ::RemovePropA(button, kIconPairProperty);
        ::DestroyIcon(icons->greyed);
        delete icons;
    }
    return ::DefSubclassProc(button, message, wParam, lParam);
}

// Gives the button both icons, replacing the ones of an earlier call; false (the greyed icon
// destroyed) when the button cannot be subclassed.
bool FollowEnabling(HWND button, HICON icon, HICON greyed) {
    if (auto* icons = static_cast<IconPair*>(::GetPropA(button, kIconPairProperty))) {
        ::DestroyIcon(icons->greyed);
        *icons = {icon, greyed};
        return true;
    }
    auto* icons = new IconPair{icon, greyed};
    if (::SetPropA(button, kIconPairProperty, icons) &&
        ::SetWindowSubclass(button, GreyedIconProc, kGreyedIconSubclass, reinterpret_cast<DWORD_PTR>(icons))) {
        return true;
    }
    ::RemovePropA(button, kIconPairProperty);
    delete icons;
    ::DestroyIcon(greyed);
    return false;
}

// Image-list buttons pick their image by state: normal, hot, pressed, disabled, defaulted, stylus hot.
bool AddStateImages(HIMAGELIST list, HICON icon, HICON greyed) {
    for (int state = 0; state < 6; ++state) {
        if (ImageList_AddIcon(list, state == 3 && greyed ? greyed : icon) < 0) return false;
    }
    return true;
}

}  // namespace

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
    HICON greyed = MakeGreyedIcon(icon);
    if (imageListButtons) {
        HIMAGELIST list = ImageList_Create(32, 32, ILC_COLOR32 | ILC_MASK, 6, 0);
        if (list && AddStateImages(list, icon, greyed)) {
            BUTTON_IMAGELIST attached = {};
            attached.himl = list;
            attached.uAlign = BUTTON_IMAGELIST_ALIGN_CENTER;
            if (::SendMessageA(button, BCM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(&attached))) {
                if (greyed) ::DestroyIcon(greyed);
                return list;
            }
        }
        if (list) ImageList_Destroy(list);
    }
    LONG_PTR style = ::GetWindowLongPtrA(button, GWL_STYLE);
    ::SetWindowLongPtrA(button, GWL_STYLE, style | BS_ICON | BS_CENTER | BS_VCENTER);
    const bool enabled = ::IsWindowEnabled(button) != FALSE;
    if (greyed && !FollowEnabling(button, icon, greyed)) greyed = nullptr;
    ::SendMessageA(button, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(enabled || !greyed ? icon : greyed));
    return nullptr;
}
