// The print preview's tool bar: a row of push buttons along the top of the frame. Their
// commands go to the frame, which routes them to the preview, and the preview's update
// handlers enable them and name the one-or-two-pages button. A button keeps the focus after a
// click, so the keys and the wheel meant for the pages are passed on to them; one greyed while it
// has the focus leaves it to the pages, the frame's active view, by the framework's focus rule.
#pragma once

#include <windows.h>

#include <vector>

#include "framework/ControlBar.h"

class TxPreviewBar : public CControlBar {
public:
    TxPreviewBar() { m_bAutoDelete = true; }

    // Makes the bar on top of frame, for the preview window pages.
    bool Create(CFrameWnd* frame, HWND pages);
    HWND Button(UINT id) const;

    CSize CalcFixedLayout(bool horizontal, int length) override;
    void OnUpdateCmdUI(CFrameWnd* target, bool disableIfNoHandler) override;
    bool PreTranslateMessage(MSG* message) override;

protected:
    int OnCreate(CREATESTRUCTA* cs) override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    std::vector<HWND> m_buttons;
    HWND m_pages = nullptr;
};
