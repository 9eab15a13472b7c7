// Status-line messages and the rate-limited failure beep of the view commands.
#include <windows.h>

#include "framework/UiSeams.h"
#include "framework/WinApp.h"
#include "settings/OptionVariables.h"
#include "view/TickClock.h"
#include "view/win32/TxEditorView.h"
#include "view/win32/ViewFrame.h"

void BeepIfAllowed() {
    static TxRateGate gate(500);
    if (g_optBeepMode == 0) return;
    // Only mode 1 consults the gate; other nonzero modes beep on every call.
    if (g_optBeepMode == 1 && !gate.Pass(GetTickCount())) return;
    Ui().messageBeep(MB_OK);
}

void ShowStatusMessage(const char* text, int) {
    // The cast gives null when the main window is missing or of another type, and the text is then
    // dropped.
    if (auto* frame = dynamic_cast<TxViewFrame*>(AfxGetMainWnd())) frame->SetStatusMessage(text);
}

void ShowStatusError(const char* text) {
    ShowStatusMessage(text);
    // Runs even if no frame took the text.
    BeepIfAllowed();
}
