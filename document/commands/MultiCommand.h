// The base of commands that change many lines: a list of per-line changes replayed by one redo and undo.
#pragma once

#include "document/commands/CrLfFolds.h"
#include "document/commands/EditorCommand.h"

#include <deque>
#include <string>
#include <vector>

struct TxLineChange {
    int line = 0;
    int column = 0;  // byte offset in the line
    std::string oldText;
    std::string newText;
};

class TxEditorMultiCommand : public TxEditorCommand {
public:
    static constexpr int kMaxChanges = 100000;
    static constexpr int kMaxChangeBytes = 0x300000;
    // Bytes counted per change beside its texts.
    static constexpr int kChangeOverhead = 16;

    // No range: the subclass sets it in Prepare.
    TxEditorMultiCommand();
    // Whole lines firstLine..lastLine (either order).
    TxEditorMultiCommand(int firstLine, int lastLine, int direction);
    // A stream range (either order).
    TxEditorMultiCommand(const TxFilePos& a, const TxFilePos& b, int direction);

    void Redo(TxEditorDoc* doc) override;
    void Undo(TxEditorDoc* doc) override;
    int GetSize() const override;

    // A new empty change for the caller to fill; null once the command has given up its undo data, or when
    // the limits are reached (then the undoable flag is cleared and every change is freed). The caller
    // applies the change to the text either way and counts it with CountChange.
    TxLineChange* AddLineChange(int line, int column);
    // Counts one change made to the text: its bytes go to the undo budget, and Execute reports it.
    void CountChange(int oldLength, int newLength);
    // What Execute returns: the counted bytes, at least 1 once anything changed (also after the undo
    // data was given up), 0 when nothing did.
    int ExecuteResult() const;

    // Replaces oldCount bytes at column of the line with the new bytes, recorded and counted; the line is
    // not laid out. False, with nothing changed, when the line would exceed its length limit.
    bool ReplaceInLine(TxEditorDoc* doc, int line, int column, int oldCount, const char* bytes, int newCount);
    bool ReplaceInLine(TxEditorDoc* doc, int line, int column, int oldCount, const std::string& text) {
        return ReplaceInLine(doc, line, column, oldCount, text.data(), static_cast<int>(text.size()));
    }

    // After an Execute that may have emptied lines: every empty LF-only line from the newEnd line up to the
    // start line that follows a CR-only line is folded into it (which becomes CR LF); recorded for replay.
    void JoinSplitCrLfPairs(TxEditorDoc* doc);

    const std::deque<TxLineChange>& Changes() const { return changes; }
    int ChangeBytes() const { return changeBytes; }
    // Lines folded by JoinSplitCrLfPairs, highest first.
    const std::vector<int>& JoinedPairs() const { return crLfFolds.Lines(); }

protected:
    // The shared replay without the hint: the changes first to last (and the folds), or the reverse.
    void ReplayForward(TxEditorDoc* doc);
    void ReplayBackward(TxEditorDoc* doc);
    // Redo and Undo of the rectangle commands: the replay, then a caret hint at start.
    void RedoRectangle(TxEditorDoc* doc);
    void UndoRectangle(TxEditorDoc* doc);

private:
    std::deque<TxLineChange> changes;
    int changeBytes = 0;
    bool changed = false;
    TxCrLfFolds crLfFolds;

    void Apply(TxEditorDoc* doc, const TxLineChange& change, bool forward, int* currentLine);
};

// Clears the stored scanner state of the lines strictly between two lines.
void ClearScanStatesBetween(TxEditorDoc* doc, int a, int b);
