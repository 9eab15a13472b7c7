// The system's colour dialog with the framework's hook and the program's custom colours.
#pragma once

#include <windows.h>
#include <commdlg.h>

#include "framework/CommonDialog.h"

class CColorDialog : public CCommonDialog {
public:
    CColorDialog(COLORREF initial = 0, DWORD flags = 0, CWnd* parent = nullptr);

    INT_PTR DoModal() override;
    COLORREF GetColor() const { return m_cc.rgbResult; }
    // The 16 custom colours every colour dialog of the program shares.
    static COLORREF* GetSavedCustomColors();

    CHOOSECOLORA m_cc;
};
