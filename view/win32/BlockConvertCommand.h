// Builds the rectangle case conversion for the view, apart from the view's header for the same
// reason as BlockEditCommands.h.
#pragma once

#include <windows.h>

class TxEditorCommand;

// kind: the conversion kind of the convert commands (0x10000 upper, 0x20000 lower, 0x30000 swap).
TxEditorCommand* NewBlockConvertCommand(const RECT& rect, int kind);
