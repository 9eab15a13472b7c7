// Builds the rectangle edit commands for the view. Kept apart from the view's header, whose
// selection model names a TxRowSpan of its own, as the rectangle commands' header does.
#pragma once

#include <windows.h>

#include <string>

class TxEditorCommand;

TxEditorCommand* NewBlockInsertCommand(const std::string& text, int row, int column);
TxEditorCommand* NewBlockReplaceCommand(const RECT& rect, const std::string& text);
TxEditorCommand* NewBlockDeleteCommand(const RECT& rect);
TxEditorCommand* NewBlockMoveCommand(const RECT& rect, int row, int column);
