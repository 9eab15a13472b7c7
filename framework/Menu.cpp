// Menus.
#include "framework/Menu.h"

#include "framework/Resources.h"
#include "framework/UiSeams.h"

// Loads, builds and shows menus through one handle. Loading and creating go through Attach, which
// destroys the previous menu and takes ownership; Detach gives it up.
bool CMenu::LoadMenu(UINT id) {
    return Attach(::LoadMenuA(GetResourceInstance(), MAKEINTRESOURCEA(id)));
}

bool CMenu::CreatePopupMenu() {
    return Attach(::CreatePopupMenu());
}

bool CMenu::Attach(HMENU menu) {
    DestroyMenu();
    m_hMenu = menu;
    m_owned = menu != nullptr;
    return m_owned;
}

HMENU CMenu::Detach() {
    HMENU menu = m_hMenu;
    m_hMenu = nullptr;
    m_owned = false;
    return menu;
}

bool CMenu::DestroyMenu() {
    if (!m_hMenu) return false;
    // Only an owned menu is destroyed; a handle assigned directly to the public field is merely
    // forgotten, and the result is false.
    bool destroyed = m_owned && ::DestroyMenu(m_hMenu) != FALSE;
    m_hMenu = nullptr;
    m_owned = false;
    return destroyed;
}

bool CMenu::AppendMenu(UINT flags, UINT_PTR id, const char* text) {
    return ::AppendMenuA(m_hMenu, flags, id, text) != FALSE;
}

bool CMenu::InsertMenu(UINT position, UINT flags, UINT_PTR id, const char* text) {
    return ::InsertMenuA(m_hMenu, position, flags, id, text) != FALSE;
}

std::string CMenu::GetMenuString(UINT id, UINT flags) const {
    char text[512];
    // Longer texts are cut to 511 characters.
    int length = ::GetMenuStringA(m_hMenu, id, text, sizeof text, flags);
    return std::string(text, length > 0 ? length : 0);
}

UINT CMenu::TrackPopupMenu(UINT flags, int x, int y, HWND owner) const {
    UINT chosen = Ui().trackPopupMenu(m_hMenu, flags, x, y, owner);
    // The command has already been handled when this returns, so a caller that also acts on the
    // result would run it twice.
    if (chosen != 0 && !(flags & TPM_RETURNCMD)) ::SendMessageA(owner, WM_COMMAND, chosen, 0);
    return chosen;
}
