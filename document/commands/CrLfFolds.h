// The CR/LF folds of the commands that empty whole lines: an emptied LF-only line after a CR-only
// line would read back as one CR LF line, so it is folded into that line, and the folds are kept so
// that redo folds them again and undo splits them.
#pragma once

#include "document/TextPosition.h"

#include <cstdint>
#include <vector>

class TxEditorDoc;

class TxCrLfFolds {
public:
    // Folds every empty LF-only line after a CR-only line from the end line up to the start line; the
    // end line moves up by the folds, and the flags note a fold at the end line of an extended range
    // and one at the start line.
    void Fold(TxEditorDoc* doc, const TxFilePos& start, TxFilePos& end, std::uint8_t& flags);
    void Refold(TxEditorDoc* doc) const;
    void Split(TxEditorDoc* doc) const;

    // The folded lines, highest first.
    const std::vector<int>& Lines() const { return lines_; }
    int Count() const { return static_cast<int>(lines_.size()); }

private:
    std::vector<int> lines_;
};
