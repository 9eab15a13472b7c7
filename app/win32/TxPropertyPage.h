// The base of every property page of the program: icon image lists destroyed with the page,
// F1 help from the page's help file.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <vector>

#include "framework/PropertyPage.h"

class TxPropertyPage : public CPropertyPage {
public:
    explicit TxPropertyPage(UINT templateId);
    ~TxPropertyPage() override;

    // Puts icon on button id and keeps its image list until the page goes.
    void SetButtonIcon(UINT id, HICON icon);

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    std::vector<HIMAGELIST> imageLists;
};
