// The colour dialog.
#include "framework/ColorDialog.h"

#include <cstring>

// Prepares one CHOOSECOLORA block that carries the initial colour in and the chosen one out;
// DoModal adds the owner just before showing it.
CColorDialog::CColorDialog(COLORREF initial, DWORD flags, CWnd* parent) : CCommonDialog(parent) {
    std::memset(&m_cc, 0, sizeof m_cc);
    m_cc.lStructSize = sizeof m_cc;
    m_cc.rgbResult = initial;
    m_cc.lpCustColors = GetSavedCustomColors();
    // Black is 0 and leaves CC_RGBINIT off; the system dialog then starts on black anyway.
    m_cc.Flags = flags | CC_ENABLEHOOK | (initial ? CC_RGBINIT : 0);
    m_cc.lpfnHook = HookProc;
}

COLORREF* CColorDialog::GetSavedCustomColors() {
    // Static, so colours the user defines last until the process ends.
    static COLORREF colors[16] = {
        RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
        RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
        RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
        RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255)};
    return colors;
}

INT_PTR CColorDialog::DoModal() {
    m_cc.hwndOwner = GetModalOwner();
    return RunSystemDialog([this] { return ChooseColorA(&m_cc) != FALSE; });
}
