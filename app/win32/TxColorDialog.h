// The program's colour dialog: its own caption and the position remembered in "ColorPos".
#pragma once

#include <string>

#include "framework/ColorDialog.h"

class TxColorDialog : public CColorDialog {
public:
    TxColorDialog(COLORREF initial = 0, DWORD flags = 0, CWnd* parent = nullptr);

    bool OnInitDialog() override;

    std::string caption;  // empty: the system's caption

protected:
    void OnDestroy() override;
};
