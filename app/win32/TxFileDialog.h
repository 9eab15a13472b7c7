// The program's open and save dialog: resizable, help ids of its own, centred on its parent,
// the owner disabled and the focus given back around it.
#pragma once

#include "framework/FileDialog.h"

class TxFileDialog : public CFileDialog {
public:
    static constexpr UINT kOpenHelpId = 28676;
    static constexpr UINT kSaveHelpId = 28677;

    TxFileDialog(bool open, const char* defaultExtension, const char* fileName, DWORD flags, const char* filter,
                 CWnd* parent = nullptr);

    INT_PTR DoModal() override;
    void OnInitDone() override;

protected:
    // Help on the dialog's topic from the resource module's help file.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};
