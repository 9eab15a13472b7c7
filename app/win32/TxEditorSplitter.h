// The main frame's splitter of editor views: closing the upper row keeps the text that was at
// its top in view; a new right pane shows what the left pane of its row shows.
#pragma once

#include "app/win32/TxSplitterWnd.h"

class TxEditorSplitter : public TxSplitterWnd {
public:
    // Row 0 of two goes: the lower pane first scrolls back by the whole rows the upper showed.
    void DeleteRow(int row) override;
    // Each new right pane takes the view state of the left pane of its row.
    bool SplitColumn(int widthBefore) override;
};
