// The base of every property sheet of the program: optional "新規" and "削除" buttons in the
// bottom row, remembered position and last page, focus given back after the modal loop.
#pragma once

#include <windows.h>

#include "framework/Button.h"
#include "framework/PropertySheet.h"

class TxSettingRow;

class TxPropertySheet : public CPropertySheet {
public:
    static constexpr UINT kNewButtonId = 10;
    static constexpr UINT kDeleteButtonId = 11;

    TxPropertySheet(const char* caption, CWnd* parent = nullptr, UINT startPage = 0);
    ~TxPropertySheet() override;

    INT_PTR DoModal() override;
    bool OnInitDialog() override;

    int showNewDelete = 0;  // non-zero: the sheet has the new and delete buttons
    int lastPage = -1;      // the page active when the sheet closed
    CButton newButton;
    CButton deleteButton;
    TxSettingRow* positionRow = nullptr;  // null: no position memory
    int restoreFocus = 1;

protected:
    int OnCreate(CREATESTRUCTA* cs) override;
    void OnDestroy() override;

private:
    void LayOutBottomRow();
};
