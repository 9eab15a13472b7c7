// The drop source of the view's drags: a drag delay of its own while it lives.
#pragma once

#include "framework/OleDropSource.h"

class TxColumnDropSource : public COleDropSource {
public:
    explicit TxColumnDropSource(UINT delay) : m_savedDelay(nDragDelay) {
        if (delay != 0) nDragDelay = delay;
    }
    ~TxColumnDropSource() override { nDragDelay = m_savedDelay; }

private:
    UINT m_savedDelay;
};
