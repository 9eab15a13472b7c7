// The go-to dialog: a file line or a display line, counted from 1.
#pragma once

#include "app/win32/TxDialog.h"

class TxEditorGotoDialog : public TxDialog {
public:
    enum LineKind { kFileLine = 0, kDisplayLine = 1 };

    // Starts on the display-line choice when line numbers are counted by display rows.
    TxEditorGotoDialog(int fileLine, int displayLine, bool countsDisplayRows);

    void DoDataExchange(CDataExchange* dx) override;
    bool OnInitDialog() override;

    int lineKind;
    int fileLine;
    int displayLine;

protected:
    bool HandleCommand(UINT id, CmdCall call, CCmdUI* ui) override;

private:
    void OnLineKind();
    // The edit of the chosen kind is enabled and focused with its text selected; the other is disabled.
    void EnableLineFields();
};
