// The view class the program's document template makes in every splitter pane: the editor
// view with the settings' font and colours.
#pragma once

#include "view/win32/TxEditorView.h"

class CVelinPadView : public TxEditorView {
public:
    CVelinPadView() = default;

    CFont* GetEditorFont() override;
    void LoadColors() override;
    void OnInitialUpdate() override;
    // Open URL (32774) besides the editor's commands.
    bool OnCmdMsg(UINT id, CmdCall call, CCmdUI* ui) override;
};
