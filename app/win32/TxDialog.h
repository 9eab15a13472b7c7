// The base of every dialog of the program: remembered position kept within the desktop,
// focus given back after the modal loop, icon buttons destroyed with the dialog.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <vector>

#include "framework/Dialog.h"

class FocusRestore;
class TxSettingRow;

class TxDialog : public CDialog {
public:
    TxDialog(UINT templateId, CWnd* parent = nullptr);
    ~TxDialog() override;

    INT_PTR DoModal() override;
    bool OnInitDialog() override;
    // Puts icon on button id and keeps its image list until the dialog goes.
    void SetButtonIcon(UINT id, HICON icon);
    // While the dialog runs: the window that had the focus does not get it back at the end.
    void ForgetFocusWindow();

    TxSettingRow* positionRow = nullptr;  // null: no position memory
    int restoreFocus = 1;

protected:
    void OnDestroy() override;

    std::vector<HIMAGELIST> imageLists;

private:
    FocusRestore* focusRestore_ = nullptr;  // during DoModal
};
