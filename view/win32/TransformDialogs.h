// What the transformation commands take from outside the view: the dialogs, which the application
// supplies (the view reaches them only through this interface), and the clock.
#pragma once

#include <windows.h>

class CWnd;

class TxTransformDialogs {
public:
    virtual ~TxTransformDialogs() = default;
    // The colour dialog titled for the RGB value command; false when cancelled.
    virtual bool ChooseColorValue(CWnd* parent, COLORREF* color) = 0;
    // The width-conversion dialog (direction 1 half-to-full): the conversion kind, 0 when
    // cancelled; rangeCode in: 0 no selection, 1 selection, 3 rectangle; out: 2 the whole file.
    virtual int ChooseWidthConversion(CWnd* parent, int direction, int* rangeCode) = 0;
    // The control-code dialog: the byte chosen, -1 for none.
    virtual int ChooseControlCode(CWnd* parent) = 0;
};

// The installed dialogs, null when none are (then the commands that need one beep).
TxTransformDialogs* TransformDialogs();
void SetTransformDialogs(TxTransformDialogs* dialogs);

// The clock of the date and time commands; null restores the local time.
void SetTransformClock(void (*clock)(SYSTEMTIME*));
