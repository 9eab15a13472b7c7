// The control-code input dialog: a list of the 33 control codes, chosen by a double click, OK or
// a typed key.
#pragma once

#include "app/win32/TxDialog.h"
#include "framework/ListBox.h"

// The list answers typed characters by choosing their row and closing the dialog with OK.
class TxControlCodeList : public CListBox {
protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

class TxControlCodeDialog : public TxDialog {
public:
    explicit TxControlCodeDialog(CWnd* parent);

    bool OnInitDialog() override;
    void OnOK() override;

    int chosenRow = -1;

protected:
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    TxControlCodeList list;
};

// The byte of the chosen row, or -1 when nothing was chosen.
int RunControlCodeDialog(CWnd* parent);
