// The font dialog.
#include "framework/FontDialog.h"

#include <cstring>

// m_cf holds a pointer to m_lf, so the dialog starts from the font copied there and the two
// members must stay in the same object.
CFontDialog::CFontDialog(const LOGFONTA* initial, DWORD flags, CWnd* parent) : CCommonDialog(parent) {
    std::memset(&m_cf, 0, sizeof m_cf);
    std::memset(&m_lf, 0, sizeof m_lf);
    if (initial) {
        m_lf = *initial;
        flags |= CF_INITTOLOGFONTSTRUCT;
    }
    m_cf.lStructSize = sizeof m_cf;
    m_cf.lpLogFont = &m_lf;
    m_cf.Flags = flags | CF_ENABLEHOOK;
    m_cf.lpfnHook = HookProc;
}

void CFontDialog::SetSizeLimits(int minTenths, int maxTenths) {
    m_cf.Flags |= CF_LIMITSIZE;
    // Rounds inwards to whole points: limits of 85 and 125 tenths become 9 and 12 points, never
    // outside the range asked for.
    m_cf.nSizeMin = (minTenths + 9) / 10;
    m_cf.nSizeMax = maxTenths / 10;
}

INT_PTR CFontDialog::DoModal() {
    m_cf.hwndOwner = GetModalOwner();
    return RunSystemDialog([this] { return ChooseFontA(&m_cf) != FALSE; });
}

// An open dialog is asked for its present choice; otherwise m_lf answers.
void CFontDialog::GetCurrentFont(LOGFONTA* font) const {
    if (m_hWnd) {
        SendMessage(WM_CHOOSEFONT_GETLOGFONT, 0, reinterpret_cast<LPARAM>(font));
    } else {
        *font = m_lf;
    }
}
