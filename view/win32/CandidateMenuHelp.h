// While the paged completion menu is shown: its page is published program-wide, and the menu's
// owner, after its own WM_MENUSELECT handling, shows the highlighted candidate on the status line.
#pragma once

#include <windows.h>

#include "view/CandidateMenu.h"

class TxCandidateMenuHelp {
public:
    TxCandidateMenuHelp(HWND owner, const TxCandidateMenuPage& page);
    ~TxCandidateMenuHelp();
    TxCandidateMenuHelp(const TxCandidateMenuHelp&) = delete;
    TxCandidateMenuHelp& operator=(const TxCandidateMenuHelp&) = delete;

private:
    HWND owner_;
    bool listening_;
};
