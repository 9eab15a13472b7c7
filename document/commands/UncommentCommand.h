// Removing comments from a stream range or a rectangle: their markers, their contents, or the
// whole comments.
#pragma once

#include "document/commands/MultiCommand.h"
#include "document/commands/RectangleCommand.h"

#include <vector>

extern const char kNoCommentFoundMessage[];

class TxEditorUncommentCommand : public TxEditorMultiCommand {
public:
    enum Kind { kDeleteContents = 0, kUncomment = 1, kDeleteComments = 2 };

    // kind: any value other than kUncomment and kDeleteComments deletes the contents.
    TxEditorUncommentCommand(const TxFilePos& a, const TxFilePos& b, int direction, int kind);
    // The rectangle form: only comments that reach into one of the rectangle's rows count.
    TxEditorUncommentCommand(const TxRect& rect, int direction, int kind);

    // Finds the comments of the range and what to remove from each; false when there is none.
    // Prepare does it when it has not been done.
    bool CollectRanges(TxEditorDoc* doc);
    void Prepare(TxEditorDoc* doc) override;
    int Execute(TxEditorDoc* doc) override;

    // Bytes counted beside the changes.
    static constexpr int kExtraBytes = 88;
    // Lines before the range the comment walk starts at.
    static constexpr int kLookBackLines = 2500;

private:
    struct Removal {
        TxFilePos from;
        TxFilePos to;
    };
    int removeKind;
    bool rectangle = false;
    TxRect rect;
    std::vector<TxRowSpan> spans;  // the rectangle's rows, top to bottom
    bool collected = false;
    std::vector<Removal> removals;  // in text order

    void AddRemoval(const TxFilePos& from, const TxFilePos& to);
    void ResolveRectangle(TxEditorDoc* doc);
    bool OverlapsRectangle(const TxFilePos& from, const TxFilePos& to) const;
    void Remove(TxEditorDoc* doc, const Removal& removal);
};
