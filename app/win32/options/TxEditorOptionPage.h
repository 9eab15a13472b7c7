// The options sheet's editor page: the 63-row check list, the insert mode, the wheel count, the
// caret shapes and the open policy.
#pragma once

#include "app/options/EditorOptionRows.h"
#include "app/win32/options/TxOptionPage.h"
#include "framework/CheckListBox.h"

class TxEditorOptionPage : public TxOptionPage {
public:
    static constexpr int kMinWheelLines = 1, kMaxWheelLines = 100;

    explicit TxEditorOptionPage(TxSettings* record);

    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;

    EditorRowChecks rows{};
    int insertMode = 0;
    int wheelLines = 0;
    int insertCaret = 0;
    int overwriteCaret = 0;
    int howStart = 0;
    bool openPolicyChanged = false;
    bool fullPathTitleChanged = false;

protected:
    bool OnInitDialog() override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    CCheckListBox list_;
};
