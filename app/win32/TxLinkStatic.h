// A static control shown as a web link: blue until used, dark blue after for the rest of the
// run, the hand cursor over it.
#pragma once

#include "framework/Static.h"

class TxLinkStatic : public CStatic {
public:
    // Whether a link was used in this run.
    static bool Visited();
    static void MarkVisited();

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void Paint();
};
