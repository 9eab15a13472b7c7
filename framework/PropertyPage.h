// One page of a property sheet: a dialog the sheet creates when the page is first shown,
// exchanged on activation and checked before the sheet leaves it.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <string>

#include "framework/Dialog.h"

class CPropertySheet;

class CPropertyPage : public CDialog {
public:
    // The template is resource templateId; the tab shows the template's caption.
    explicit CPropertyPage(UINT templateId = 0);
    ~CPropertyPage() override;

    // The page as the sheet hands it to the system.
    void BuildPageRecord(PROPSHEETPAGEA& record);
    CPropertySheet* GetSheet() const { return m_pSheet; }

    // The sheet shows the page: false keeps the previous one. Later activations fill the
    // controls again.
    virtual bool OnSetActive();
    // The sheet leaves the page (another page or OK): false, after the exchange refused a
    // value, keeps the page.
    virtual bool OnKillActive();
    // OK on the sheet, for every page that was created; the default calls OnOK.
    virtual bool OnApply();
    virtual void OnReset();
    // A page does not end the sheet: OK and Cancel do nothing by default.
    void OnOK() override {}
    void OnCancel() override {}
    // Keys go through the sheet's dialog handling, which moves between the page and the sheet.
    bool PreTranslateMessage(MSG*) override { return false; }

    // A page's title on its tab instead of the template's caption.
    std::string m_strCaption;

protected:
    friend class CPropertySheet;
    LRESULT OnNotify(WPARAM id, NMHDR* header) override;
    bool HandleCommand(UINT id, CmdCall call, CCmdUI* ui) override;

    CPropertySheet* m_pSheet = nullptr;

private:
    static INT_PTR CALLBACK PageDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    bool m_firstSetActive = true;
};
