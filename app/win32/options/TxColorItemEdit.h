// The colour list's in-place editor of an item's user name: Enter applies, Esc cancels, and
// losing the focus applies.
#pragma once

#include "app/win32/TxEdit.h"

class TxColorListBox;

class TxColorItemEdit : public TxEdit {
public:
    static constexpr UINT kId = 998;

    bool PreTranslateMessage(MSG* message) override;

    TxColorListBox* owner = nullptr;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};
