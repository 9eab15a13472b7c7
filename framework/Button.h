// A button: check state, and an icon shown through an image list under common controls 6 or
// through BM_SETIMAGE on older controls.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include "framework/Wnd.h"

class CButton : public CWnd {
public:
    // Creates a push button (or another BS_ style) as child id of parent.
    bool Create(const char* text, DWORD style, const RECT& rect, CWnd* parent, UINT id);
    int GetCheck() const { return static_cast<int>(SendMessage(BM_GETCHECK)); }
    void SetCheck(int check) { SendMessage(BM_SETCHECK, static_cast<WPARAM>(check)); }

    // Puts icon on the button. With imageListButtons (visual styles in use) a 32 x 32 masked
    // image list holding the icon is attached centred and returned: the caller destroys it once
    // the button is gone. Otherwise the button takes BS_ICON with the icon and null is returned.
    // Either way the button shows the icon greyed while it is disabled.
    static HIMAGELIST SetButtonIcon(HWND button, HICON icon, bool imageListButtons);
};
