// The state of one user-interface item (menu item, tool-bar button, status pane) while its
// command's update handler runs.
#pragma once

#include <windows.h>

class CCmdTarget;
class CWnd;

class CCmdUI {
public:
    virtual ~CCmdUI() = default;

    virtual void Enable(bool on = true);
    virtual void SetCheck(int check = 1);  // 0 clear, 1 checked, 2 indeterminate
    virtual void SetRadio(bool on = true);
    virtual void SetText(const char* text);

    // Asks target (and its routing) for the item's state; an item whose update handler leaves
    // the enabled state alone is enabled exactly when a command handler exists, provided
    // disableIfNoHandler is set.
    void DoUpdate(CCmdTarget* target, bool disableIfNoHandler);

    UINT m_nID = 0;
    UINT m_nIndex = 0;          // position of the item in its menu or bar
    UINT m_nIndexMax = 0;       // item count of the menu or bar
    HMENU m_pMenu = nullptr;    // the menu of a menu item
    HMENU m_pSubMenu = nullptr; // the submenu of a menu item that opens one
    CWnd* m_pOther = nullptr;   // the bar of a button or pane
    bool m_bEnableChanged = false;
    bool m_bContinueRouting = false;
};
