// The system's font dialog with the framework's hook; sizes in tenths of a point.
#pragma once

#include <windows.h>
#include <commdlg.h>

#include "framework/CommonDialog.h"

class CFontDialog : public CCommonDialog {
public:
    // initial (may be null) is the font shown first.
    CFontDialog(const LOGFONTA* initial = nullptr, DWORD flags = CF_SCREENFONTS, CWnd* parent = nullptr);

    INT_PTR DoModal() override;
    // The sizes offered, in tenths of a point (the dialog lists whole points within them).
    void SetSizeLimits(int minTenths, int maxTenths);
    // The chosen size in tenths of a point.
    int GetSize() const { return m_cf.iPointSize; }
    const LOGFONTA& GetLogFont() const { return m_lf; }
    // The font shown while the dialog is open.
    void GetCurrentFont(LOGFONTA* font) const;

    CHOOSEFONTA m_cf;
    LOGFONTA m_lf;
};
