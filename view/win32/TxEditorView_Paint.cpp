// Painting of the editor view.
#include "view/win32/TxEditorView.h"

void TxEditorView::OnDraw(CDC* dc) {
    RECT clip;
    dc->GetClipBox(&clip);
    dc->FillSolidRect(clip, ::GetSysColor(COLOR_WINDOW));
}
