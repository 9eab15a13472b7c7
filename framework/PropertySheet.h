// A modal property sheet without an Apply button: pages added and activated by index, each
// checked before the sheet leaves it; the sheet's window is this object's from its creation on.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "framework/Wnd.h"

class CPropertyPage;

class CPropertySheet : public CWnd {
public:
    CPropertySheet(const char* caption = nullptr, CWnd* parent = nullptr, UINT selectPage = 0);
    ~CPropertySheet() override;

    void AddPage(CPropertyPage* page);
    int GetPageCount() const { return static_cast<int>(m_pages.size()); }
    CPropertyPage* GetPage(int index) const;
    int GetPageIndex(const CPropertyPage* page) const;
    // The page shown (the start page before the sheet runs).
    int GetActiveIndex() const;
    CPropertyPage* GetActivePage() const { return GetPage(GetActiveIndex()); }
    // Shows the page; false when the current page refused to be left or there is no such page.
    bool SetActivePage(int index);

    // Runs the sheet modally: IDOK when it was closed with OK, else IDCANCEL; -1 when it could
    // not be made.
    virtual INT_PTR DoModal();
    // Ends the sheet as if the button id (IDOK or IDCANCEL) was pressed.
    void EndDialog(int id);

    // After the system laid the sheet out; the default lets it do that.
    virtual bool OnInitDialog();

    // A focus left on a page no longer shown goes to the page shown (its first control, else the
    // tabs); one lost by a control that was disabled goes to the next control.
    HWND GetFocusHome(HWND lost) override;

    std::string m_strCaption;
    CWnd* m_pParentWnd = nullptr;
    UINT m_nStartPage = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool PreTranslateMessage(MSG* message) override;

private:
    void RunModalLoop();
    bool IsEnded() const;

    std::vector<CPropertyPage*> m_pages;
    INT_PTR m_modalResult = IDCANCEL;
};
