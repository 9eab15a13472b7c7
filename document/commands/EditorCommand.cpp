// The command base: flags and the pending message.
#include "document/commands/EditorCommand.h"

TxEditorCommand::TxEditorCommand(bool mergeable)
    : flags(command_flags::kUndoable), mergeable(mergeable), caretAtStart(false), kind(0) {}

TxEditorCommand::~TxEditorCommand() = default;
