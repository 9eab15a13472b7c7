// The quote command: every line of the range, empty ones too, gets the quote string in front.
#include "document/commands/QuoteCommand.h"

#include "document/EditorDoc.h"

TxEditorQuoteCommand::TxEditorQuoteCommand(int firstLine, int lastLine, int direction, const std::string& quote)
    : TxEditorLineWalkCommand(firstLine, lastLine, direction, false, true), quote(quote) {}

bool TxEditorQuoteCommand::EditLine(TxEditorDoc* doc, int index, TxTextLine* line) {
    return !quote.empty() && ReplaceInLine(doc, index, 0, 0, quote);
}
