// The options sheet's extension-map page: the table of extensions with their language and tab
// width; OK replaces the program's extension map.
#pragma once

#include "app/win32/options/TxExtListCtrl.h"
#include "app/win32/options/TxOptionPage.h"
#include "app/win32/options/TxOptionSheet.h"

class TxExtmapOptionPage : public TxOptionPage {
public:
    explicit TxExtmapOptionPage(TxSettings* record);

    bool OnSetActive() override;
    bool OnKillActive() override;
    void OnOK() override;

    // The sheet's language copies, which give the titles and the defaults.
    const TxOptionSheet::LangCopies* languages = nullptr;
    TxExtListCtrl list;

protected:
    bool OnInitDialog() override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT OnNotify(WPARAM id, NMHDR* header) override;

private:
    void EnableSheetButtons(bool enable);
};
