// A menu handle with the calls the shell and the view make on it; owns menus it loads or creates.
#pragma once

#include <windows.h>

#include <string>

class CMenu {
public:
    CMenu() = default;
    ~CMenu() { DestroyMenu(); }
    CMenu(const CMenu&) = delete;
    CMenu& operator=(const CMenu&) = delete;

    HMENU m_hMenu = nullptr;
    operator HMENU() const { return m_hMenu; }

    bool LoadMenu(UINT id);
    bool CreatePopupMenu();
    bool Attach(HMENU menu);
    HMENU Detach();
    bool DestroyMenu();

    bool AppendMenu(UINT flags, UINT_PTR id = 0, const char* text = nullptr);
    bool InsertMenu(UINT position, UINT flags, UINT_PTR id = 0, const char* text = nullptr);
    bool DeleteMenu(UINT position, UINT flags) { return ::DeleteMenu(m_hMenu, position, flags) != FALSE; }
    bool RemoveMenu(UINT position, UINT flags) { return ::RemoveMenu(m_hMenu, position, flags) != FALSE; }
    int GetMenuItemCount() const { return ::GetMenuItemCount(m_hMenu); }
    UINT GetMenuItemID(int position) const { return ::GetMenuItemID(m_hMenu, position); }
    UINT GetMenuState(UINT id, UINT flags) const { return ::GetMenuState(m_hMenu, id, flags); }
    std::string GetMenuString(UINT id, UINT flags) const;
    HMENU GetSubMenu(int position) const { return ::GetSubMenu(m_hMenu, position); }
    UINT EnableMenuItem(UINT id, UINT enable) { return ::EnableMenuItem(m_hMenu, id, enable); }
    DWORD CheckMenuItem(UINT id, UINT check) { return ::CheckMenuItem(m_hMenu, id, check); }

    // Shows the menu through the pop-up seam. Without TPM_RETURNCMD the chosen command is sent
    // to owner as WM_COMMAND; the result is the chosen id (0 for none).
    UINT TrackPopupMenu(UINT flags, int x, int y, HWND owner) const;

private:
    bool m_owned = false;
};
