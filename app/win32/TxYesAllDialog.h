// The yes / yes to all / no / no to all / cancel box (dialog template 404) and AskYesAll.
#pragma once

#include <string>

#include "app/win32/TxDialog.h"

class TxYesAllDialog : public TxDialog {
public:
    // Bits of disabledButtons: 1 yes, 2 yes to all, 4 no, 8 no to all, 0x10 cancel; 0x8000
    // plays the default beep when the box opens.
    TxYesAllDialog(const char* caption, const char* text, UINT iconId, UINT disabledButtons, CWnd* parent = nullptr);

    bool OnInitDialog() override;

    std::string caption;
    std::string text;
    UINT iconId;
    UINT disabledButtons;

protected:
    bool HandleCommand(UINT id, CmdCall call, CCmdUI* ui) override;
};

// Shows the box modally; IDYES, 1508 (yes to all), IDNO, 1509 (no to all) or IDCANCEL, and -1
// when the box could not be made.
int AskYesAll(const char* caption, const char* text, UINT iconId, TxSettingRow* positionRow, UINT disabledButtons);
