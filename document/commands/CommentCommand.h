// Commenting out a stream range with line comments or one block comment, or the rows of a
// rectangle, each with its own markers.
#pragma once

#include "document/CommentMarkers.h"
#include "document/commands/MultiCommand.h"
#include "document/commands/RectangleCommand.h"

#include <vector>

extern const char kCommentLineTooLongMessage[];

class TxEditorCommentCommand : public TxEditorMultiCommand {
public:
    // markers from ChooseCommentMarkers at the range's start.
    TxEditorCommentCommand(const TxFilePos& a, const TxFilePos& b, int direction, const TxCommentMarkers& markers);
    // The rectangle form: display columns and rows.
    TxEditorCommentCommand(const TxRect& rect, int direction, const TxCommentMarkers& markers);

    void Prepare(TxEditorDoc* doc) override;

    // Refuses the whole command, with a message, when one insertion would make its line too long:
    // half a block comment would comment out the rest of the file.
    int Execute(TxEditorDoc* doc) override;
    void Redo(TxEditorDoc* doc) override;

    // Bytes counted beside the changes.
    static constexpr int kExtraBytes = 88;

private:
    // One rectangle row: where its markers go and the blanks that first carry it to the left column.
    struct RowInsertion {
        int line = 0;
        int offset = 0;
        int count = 0;  // bytes of the row inside the rectangle
        std::string padding;
    };

    TxCommentMarkers markers;
    bool rectangle = false;
    TxRect rect;
    std::vector<RowInsertion> rows;  // top to bottom, resolved before any row changes
    TxFilePos hintStart;
    TxFilePos hintEnd;

    // Whether the stream range ends at the start of a line below its first: that line is left alone.
    bool EndsAtLineStart() const;
    bool InsertionsFit(TxEditorDoc* doc, int lastLine) const;
    bool RowsFit(TxEditorDoc* doc) const;
    void ExecuteStream(TxEditorDoc* doc);
    void ExecuteRectangle(TxEditorDoc* doc);
    void LeaveHint(TxEditorDoc* doc);
};
