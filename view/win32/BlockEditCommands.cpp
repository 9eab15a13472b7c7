// The rectangle edit commands over a display rectangle {left, top, right, bottom}.
#include "view/win32/BlockEditCommands.h"

#include "document/commands/RectangleDeleteCommand.h"
#include "document/commands/RectangleInsertCommand.h"
#include "document/commands/RectangleMoveCommand.h"
#include "document/commands/RectangleReplaceCommand.h"

namespace {
// Wraps the view's rectangle edits as document commands. Each builder allocates one with new and
// returns the raw pointer, so the caller has to take charge of it. ToRect copies the edges in the
// order left, top, right, bottom and does not swap reversed ones.
TxRect ToRect(const RECT& r) { return TxRect{r.left, r.top, r.right, r.bottom}; }
}  // namespace

TxEditorCommand* NewBlockInsertCommand(const std::string& text, int row, int column) {
    return new TxEditorBlockInsertCommand(text, row, column);
}

TxEditorCommand* NewBlockReplaceCommand(const RECT& rect, const std::string& text) {
    return new TxEditorBlockReplaceCommand(ToRect(rect), text);
}

TxEditorCommand* NewBlockDeleteCommand(const RECT& rect) { return new TxEditorBlockDeleteCommand(ToRect(rect)); }

// The rectangle is the source; row and column give the target, row first, although a RECT puts its
// horizontal edge first.
TxEditorCommand* NewBlockMoveCommand(const RECT& rect, int row, int column) {
    return new TxEditorBlockMoveCommand(ToRect(rect), row, column);
}
