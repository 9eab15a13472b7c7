// Measuring the texts of list and combo entries in the control's font.
#include "framework/EntryWidths.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The list's row text and the combo's entry text differ only in their messages.
int WidestText(HWND control, UINT countMessage, UINT lengthMessage, UINT textMessage) {
    const int count = static_cast<int>(::SendMessageA(control, countMessage, 0, 0));
    if (count <= 0) return 0;
    HDC dc = ::GetDC(control);
    HGDIOBJ old = ::SelectObject(dc, reinterpret_cast<HGDIOBJ>(::SendMessageA(control, WM_GETFONT, 0, 0)));
    int widest = 0;
    for (int i = 0; i < count; ++i) {
        const LRESULT length = ::SendMessageA(control, lengthMessage, i, 0);
        if (length <= 0) continue;
        std::vector<char> text(static_cast<size_t>(length) + 1, '\0');
        ::SendMessageA(control, textMessage, i, reinterpret_cast<LPARAM>(text.data()));
        SIZE size = {};
        if (::GetTextExtentPoint32A(dc, text.data(), static_cast<int>(lstrlenA(text.data())), &size)) {
            widest = std::max(widest, static_cast<int>(size.cx));
        }
    }
    ::SelectObject(dc, old);
    ::ReleaseDC(control, dc);
    return widest;
}

// The gap a list leaves on each side of an entry's text.
int TextGap() { return 2 * ::GetSystemMetrics(SM_CXEDGE); }

}  // namespace

int WidestListText(HWND list) { return WidestText(list, LB_GETCOUNT, LB_GETTEXTLEN, LB_GETTEXT); }

int WidestComboText(HWND combo) { return WidestText(combo, CB_GETCOUNT, CB_GETLBTEXTLEN, CB_GETLBTEXT); }

void FitHorizontalExtent(HWND list, int textLeft) {
    ::SendMessageA(list, LB_SETHORIZONTALEXTENT, textLeft + WidestListText(list) + TextGap(), 0);
}

void FitDroppedWidth(HWND combo) {
    RECT rect;
    ::GetWindowRect(combo, &rect);
    const int needed = WidestComboText(combo) + 2 * TextGap() + ::GetSystemMetrics(SM_CXVSCROLL);
    ::SendMessageA(combo, CB_SETDROPPEDWIDTH, std::max(needed, static_cast<int>(rect.right - rect.left)), 0);
}
