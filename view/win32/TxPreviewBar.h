// The print preview's tool bar: a row of push buttons along the top of the frame. Their
// commands go to the frame, which routes them to the preview, and the preview's update
// handlers enable them and name the one-or-two-pages button.
#pragma once

#include <windows.h>

#include <vector>

#include "framework/ControlBar.h"

class TxPreviewBar : public CControlBar {
public:
    TxPreviewBar() { m_bAutoDelete = true; }

    // Makes the bar on top of frame.
    bool Create(CFrameWnd* frame);
    HWND Button(UINT id) const;

    CSize CalcFixedLayout(bool horizontal, int length) override;
    void OnUpdateCmdUI(CFrameWnd* target, bool disableIfNoHandler) override;

protected:
    int OnCreate(CREATESTRUCTA* cs) override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    std::vector<HWND> m_buttons;
};
