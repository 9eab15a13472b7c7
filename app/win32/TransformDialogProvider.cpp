/*
 * Connects the view's transformation commands to the application's dialogs through one object
 * behind the view's interface. Each method runs its dialog modally and passes the choice back to
 * the caller.
 */
#include "app/win32/TransformDialogProvider.h"

#include "app/win32/TxColorDialog.h"
#include "app/win32/TxControlCodeDialog.h"
#include "app/win32/TxWidthConvertDialog.h"
#include "view/win32/TransformDialogs.h"

namespace {

class TxAppTransformDialogs : public TxTransformDialogs {
public:
    bool ChooseColorValue(CWnd* parent, COLORREF* color) override {
        TxColorDialog dialog(*color, CC_FULLOPEN, parent);
        dialog.caption = "RGB値挿入";
        // Cancel leaves the caller's colour untouched.
        if (dialog.DoModal() != IDOK) return false;
        *color = dialog.GetColor() & 0xFFFFFF;
        return true;
    }

    int ChooseWidthConversion(CWnd* parent, int direction, int* rangeCode) override {
        return RunWidthConvertDialog(parent, direction, rangeCode);
    }

    int ChooseControlCode(CWnd* parent) override { return RunControlCodeDialog(parent); }
};

}  // namespace

void InstallTransformDialogs() {
    // Static because its address is handed on and must outlive this call.
    static TxAppTransformDialogs dialogs;
    SetTransformDialogs(&dialogs);
}
