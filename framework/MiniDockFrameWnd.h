// The small tool window that holds a floating control bar; closing it hides the bar and a
// double click on its caption, or dropping it on a frame edge, docks the bar again.
#pragma once

#include "framework/Wnd.h"

class CControlBar;

class CMiniDockFrameWnd : public CWnd {
public:
    // The object deletes itself with its window.
    explicit CMiniDockFrameWnd(CControlBar* bar) : m_bar(bar) { m_bAutoDelete = true; }
    bool Create(CWnd* owner, CPoint screenPoint, CSize barSize);
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    CControlBar* m_bar;
};
