// Commenting out a stream range with line comments or one block comment.
#pragma once

#include "document/CommentMarkers.h"
#include "document/commands/MultiCommand.h"

extern const char kCommentLineTooLongMessage[];

class TxEditorCommentCommand : public TxEditorMultiCommand {
public:
    // markers from ChooseCommentMarkers at the range's start.
    TxEditorCommentCommand(const TxFilePos& a, const TxFilePos& b, int direction, const TxCommentMarkers& markers);

    // Refuses the whole command, with a message, when one insertion would make its line too long:
    // half a block comment would comment out the rest of the file.
    int Execute(TxEditorDoc* doc) override;
    void Redo(TxEditorDoc* doc) override;

    // Bytes counted beside the changes.
    static constexpr int kExtraBytes = 88;

private:
    TxCommentMarkers markers;
    TxFilePos hintStart;
    TxFilePos hintEnd;

    bool InsertionsFit(TxEditorDoc* doc, int lastLine) const;
    void LeaveHint(TxEditorDoc* doc);
};
