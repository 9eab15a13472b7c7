// The program's property page base.
#include "app/win32/TxPropertyPage.h"

#include "app/win32/DialogHelpers.h"
#include "app/win32/ShellHelpers.h"
#include "framework/Resources.h"
#include "framework/TxMessages.h"

TxPropertyPage::TxPropertyPage(UINT templateId) : CPropertyPage(templateId) {}

TxPropertyPage::~TxPropertyPage() { DestroyImageLists(imageLists); }

void TxPropertyPage::SetButtonIcon(UINT id, HICON icon) {
    HWND button = GetDlgItem(static_cast<int>(id));
    if (!button) return;
    // A null list is not stored, so the destructor passes on only lists that were made. A second
    // icon for the same button adds its list, and the earlier one also stays until the page goes.
    if (HIMAGELIST list = AttachButtonIcon(button, icon)) imageLists.push_back(list);
}

LRESULT TxPropertyPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // Answered here without reaching the base class; the result tells the sender whether help was
    // shown.
    if (message == WM_COMMANDHELP) {
        return ShowModuleHelp(static_cast<unsigned>(lParam), static_cast<int>(m_nIDHelp), GetResourceInstance()) ? TRUE
                                                                                                                 : FALSE;
    }
    return CPropertyPage::WindowProc(message, wParam, lParam);
}
