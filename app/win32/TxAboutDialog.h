// The about box: the program's icon, version and rights, and a link to the maker's web page.
#pragma once

#include "app/win32/TxLinkStatic.h"
#include "framework/Dialog.h"

class TxAboutDialog : public CDialog {
public:
    explicit TxAboutDialog(CWnd* parent = nullptr);

    void DoDataExchange(CDataExchange* dx) override;
    // Opens the link's address with the program's folder as working folder.
    void OnLinkClicked();

protected:
    bool HandleCommand(UINT id, CmdCall call, CCmdUI* ui) override;

private:
    TxLinkStatic link_;
};
