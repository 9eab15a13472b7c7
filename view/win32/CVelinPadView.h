// The view class the program's document template makes in every splitter pane.
#pragma once

#include "view/win32/TxEditorView.h"

class CVelinPadView : public TxEditorView {
public:
    CVelinPadView() = default;
};
