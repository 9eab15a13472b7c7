// The menu-item behaviour of a command-user-interface state, and the update call.
#include "framework/CmdUI.h"

#include "framework/CmdTarget.h"

#include <string>

// Applies state to one menu item by its position and runs the update that asks a command target
// for that state. DoUpdate clears m_bEnableChanged, and Enable sets it even without a menu, which
// is how DoUpdate learns that a handler has decided.
void CCmdUI::Enable(bool on) {
    if (m_pMenu) {
        // A submenu's own item is addressed by position in its parent menu.
        EnableMenuItem(m_pMenu, m_nIndex, MF_BYPOSITION | (on ? MF_ENABLED : (MF_DISABLED | MF_GRAYED)));
    }
    m_bEnableChanged = true;
}

void CCmdUI::SetCheck(int check) {
    if (m_pMenu && !m_pSubMenu) CheckMenuItem(m_pMenu, m_nIndex, MF_BYPOSITION | (check ? MF_CHECKED : MF_UNCHECKED));
}

void CCmdUI::SetRadio(bool on) {
    if (!m_pMenu || m_pSubMenu) return;
    MENUITEMINFOA info = {};
    info.cbSize = sizeof info;
    info.fMask = MIIM_FTYPE | MIIM_STATE;
    // The current type and state are read first, so that writing them back changes just the radio
    // and check bits.
    GetMenuItemInfoA(m_pMenu, m_nIndex, TRUE, &info);
    info.fType = on ? (info.fType | MFT_RADIOCHECK) : (info.fType & ~MFT_RADIOCHECK);
    info.fState = on ? (info.fState | MFS_CHECKED) : (info.fState & ~MFS_CHECKED);
    SetMenuItemInfoA(m_pMenu, m_nIndex, TRUE, &info);
}

void CCmdUI::SetText(const char* text) {
    if (!m_pMenu || m_pSubMenu) return;
    std::string copy = text ? text : "";
    MENUITEMINFOA info = {};
    info.cbSize = sizeof info;
    info.fMask = MIIM_STRING;
    // dwTypeData is a non-const pointer, hence the copy.
    info.dwTypeData = &copy[0];
    SetMenuItemInfoA(m_pMenu, m_nIndex, TRUE, &info);
}

void CCmdUI::DoUpdate(CCmdTarget* target, bool disableIfNoHandler) {
    if (m_nID == 0 || !target) return;
    m_bEnableChanged = false;
    target->OnCmdMsg(m_nID, CmdCall::Update, this);
    // The fallback only asks whether a handler exists; the command does not run.
    if (disableIfNoHandler && !m_bEnableChanged) Enable(target->OnCmdMsg(m_nID, CmdCall::HasHandler, this));
}
