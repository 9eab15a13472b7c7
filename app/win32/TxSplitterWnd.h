// The program's splitter base: a scroll message from a bar that is not one of this splitter's
// own shared bars (or from none) is taken as one from its first shared bar of that direction.
#pragma once

#include "framework/SplitterWnd.h"

class TxSplitterWnd : public CSplitterWnd {
protected:
    void OnHScroll(UINT code, UINT pos, HWND scrollBar) override;
    void OnVScroll(UINT code, UINT pos, HWND scrollBar) override;

private:
    HWND OwnBar(int bar, HWND scrollBar) const;
};
