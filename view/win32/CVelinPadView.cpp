// The program's concrete editor view.
#include "view/win32/CVelinPadView.h"

#include "document/EditorDoc.h"
#include "framework/CmdUI.h"
#include "settings/ColorTable.h"
#include "view/win32/ViewResources.h"

// Fits the shared editor view to the program: font and colours come from the settings, one extra
// command opens a URL, and the rest goes to TxEditorView.
CFont* CVelinPadView::GetEditorFont() {
    return SettingsEditorFont();
}

void CVelinPadView::LoadColors() {
    ApplyColors();
}

void CVelinPadView::OnInitialUpdate() {
    TxEditorView::OnInitialUpdate();
    Invalidate(false);
    // The first view of the process ends the document's layout hold.
    static bool first = true;
    if (first) {
        // Cleared before the call, so another view initialised during OnFirstUpdate does not
        // repeat it.
        first = false;
        if (TxEditorDoc* doc = GetEditorDoc()) doc->OnFirstUpdate();
    }
}

bool CVelinPadView::OnCmdMsg(UINT id, CmdCall call, CCmdUI* ui) {
    constexpr UINT kOpenUrl = 32774;
    if (id != kOpenUrl) return TxEditorView::OnCmdMsg(id, call, ui);
    if (call == CmdCall::Run) OpenUrlAtCursor();
    else if (call == CmdCall::Update) ui->Enable(true);
    return true;
}
