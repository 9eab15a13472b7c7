// The rectangle case conversion over a display rectangle {left, top, right, bottom}.
#include "view/win32/BlockConvertCommand.h"

#include "document/commands/RectangleConvertCommand.h"

TxEditorCommand* NewBlockConvertCommand(const RECT& rect, int kind) {
    return new TxEditorBlockConvertCommand(TxRect{rect.left, rect.top, rect.right, rect.bottom}, kind);
}
