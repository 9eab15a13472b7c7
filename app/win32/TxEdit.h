// The program's edit control: accepts dropped files as text and takes the edit commands
// (undo, copy, cut, paste, delete, select all) while it has the focus.
#pragma once

#include "framework/Edit.h"

class TxEdit : public CEdit {
public:
    // dropflag bits (DropFiles.h); dropped files are accepted exactly when flags & 3.
    void SetDropFlags(int flags);

    int dropFlags = 0;

protected:
    void OnDropFiles(HDROP drop) override;
    bool HandleCommand(UINT id, CmdCall call, CCmdUI* ui) override;

private:
    bool IsCommandEnabled(UINT id) const;
    void RunCommand(UINT id);
};
