// The fuzzy search settings dialog: nine equivalence checks and the variant-character file.
#pragma once

#include "app/search/FuzzySettingsEdit.h"
#include "app/win32/TxDialog.h"
#include "app/win32/TxEdit.h"

class TxFindFuzzyDialog : public TxDialog {
public:
    // Starts from the program-wide settings.
    TxFindFuzzyDialog();

    void DoDataExchange(CDataExchange* dx) override;
    bool OnInitDialog() override;
    // Exchange, then the checks and path become the program-wide settings.
    void OnOK() override;

    FuzzySettingsEdit edit;

protected:
    bool HandleCommand(UINT id, CmdCall call, CCmdUI* ui) override;

private:
    void OnBrowse();

    TxEdit fileEdit_;
};

// Runs the dialog modally on the program-wide settings; true when OK changed them.
bool RunFuzzyDialog();
