// What one print run knows: how it was asked for, the pages, the printer DC and whether to go on.
#pragma once

#include <windows.h>

class CPrintInfo {
public:
    bool m_bDirect = false;   // no print dialog, the default printer, one copy
    bool m_bPreview = false;
    bool m_bContinuePrinting = true;
    bool m_bSelectionAllowed = false;  // the dialog offers "selection"
    bool m_bSelection = false;         // the dialog chose it
    UINT m_nCurPage = 1;
    UINT m_nFromPage = 1;
    UINT m_nToPage = 0xFFFF;
    UINT m_nMaxPage = 0xFFFF;
    int m_nCopies = 1;
    HDC m_hDC = nullptr;  // the printer's, owned by the run

    void SetMaxPage(UINT page) { m_nMaxPage = page; }
    UINT GetMaxPage() const { return m_nMaxPage; }
};
