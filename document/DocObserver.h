// What a document asks of the views and the shell that watch it; the core knows no window.
#pragma once

#include "document/DocHint.h"

struct TxCommandUpdate;

class TxDocObserver {
public:
    virtual ~TxDocObserver() = default;

    // A change to show; update is set for HINT_COMMAND, HINT_REDO and HINT_UNDO.
    virtual void OnDocUpdate(TxDocObserver* sender, DocHint hint, TxCommandUpdate* update) {}

    // A view reports its resize stamp and its text width in columns; others return false.
    virtual bool GetWrapWidth(unsigned* resizeStamp, int* columns) const { return false; }

    // A long operation starts (true) or ends (false).
    virtual void OnWaitCursor(bool show) {}

    virtual void OnModifiedChanged(bool modified) {}
};
