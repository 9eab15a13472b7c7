// The width-conversion dialog: which classes of characters to convert, over the selection or the
// whole file.
#pragma once

#include "app/win32/TxDialog.h"

class TxWidthConvertDialog : public TxDialog {
public:
    // direction 1 half-to-full, 0 full-to-half; rangeCode 0 means there is no selection.
    TxWidthConvertDialog(int direction, int rangeCode, CWnd* parent);

    void DoDataExchange(CDataExchange* dx) override;
    bool OnInitDialog() override;

    int direction;
    int rangeCode;
    int classes = 0;     // full-to-half bits
    int range = 0;       // 0 selection, 1 whole file
};

class TxSettingRow;

// "ConvFlag": the classes last chosen, full-to-half in the low byte, half-to-full in the high one.
TxSettingRow& WidthChoiceRow();

// Runs the dialog with the checks of "ConvFlag": the conversion kind (0 when cancelled or nothing
// is checked), and rangeCode updated (2 whole file; 1, or 3 for a rectangle, the selection).
int RunWidthConvertDialog(CWnd* parent, int direction, int* rangeCode);
