// The about box.
#include "app/win32/TxAboutDialog.h"

#include <string>

#include "base/PathUtil.h"
#include "framework/DataExchange.h"
#include "framework/UiSeams.h"
#include "framework/WaitCursor.h"
#include "framework/WinApp.h"
#include "resources/ShellResources.h"

// Shows the about box and opens its link. Data exchange binds the link control to its member; a
// click then arrives as a command, which the command table routes to the handler, and that passes
// the control's own text to the shell as the address.
TxAboutDialog::TxAboutDialog(CWnd* parent) : CDialog(IDD_ABOUT, parent) {}

void TxAboutDialog::DoDataExchange(CDataExchange* dx) { DDX_Control(dx, IDC_ABOUT_LINK, link_); }

void TxAboutDialog::OnLinkClicked() {
    char address[1024] = {};
    ::GetWindowTextA(link_.m_hWnd, address, sizeof address);
    char module[MAX_PATH] = {};
    const DWORD length = ::GetModuleFileNameA(nullptr, module, MAX_PATH);
    std::string folder;
    // If the module path is missing or cut off, the folder stays empty and the shell gets null for
    // it.
    if (length > 0 && length < MAX_PATH) PathDirectory(folder, module);
    TxLinkStatic::MarkVisited();
    // Repainted at once, before the shell call, which can hold up the message loop.
    link_.Invalidate(true);
    ::UpdateWindow(link_.m_hWnd);
    CWaitCursor wait;
    CWnd* main = AfxGetMainWnd();
    Ui().shellExecute(main ? main->m_hWnd : nullptr, nullptr, address, nullptr, folder.empty() ? nullptr : folder.c_str(),
                      SW_SHOW);
}

bool TxAboutDialog::HandleCommand(UINT id, CmdCall call, CCmdUI* ui) {
    using Entry = CommandEntry<TxAboutDialog>;
    static const Entry kCommands[] = {
        Entry::Command(IDC_ABOUT_LINK, &TxAboutDialog::OnLinkClicked),
    };
    return DispatchCommand(*this, kCommands, id, call, ui) || CDialog::HandleCommand(id, call, ui);
}
