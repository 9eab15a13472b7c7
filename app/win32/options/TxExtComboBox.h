// The extension list's in-place combo box: Enter applies the choice, Esc cancels it.
#pragma once

#include "framework/ComboBox.h"

class TxExtListCtrl;

class TxExtComboBox : public CComboBox {
public:
    bool PreTranslateMessage(MSG* message) override;

    TxExtListCtrl* owner = nullptr;
};
