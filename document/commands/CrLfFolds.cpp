// The CR/LF folds of the commands that empty whole lines.
#include "document/commands/CrLfFolds.h"

#include "document/commands/EditorCommand.h"
#include "document/EditorDoc.h"
#include "document/commands/LineEndJoin.h"

#include <algorithm>

namespace {

// The length test is zero bytes before the terminator, so a line holding even one blank is not
// folded.
bool IsEmptyLfAfterCr(TxTextLine* line) {
    return line && line->prev && line->length == 0 && line->Terminator() == kLineEndLf &&
           line->prev->Terminator() == kLineEndCr;
}

// Turns the CR line's ending into CR LF, then deletes the empty line together with its own LF, so
// every line below moves up by one.
void FoldIntoPrevious(TxEditorDoc* doc, int index) {
    line_end_join::SetLineEnd(doc, index - 1, kLineEndCrLf);
    doc->DeleteText(TxFilePos{index, 0}, TxFilePos{index + 1, 0});
}

}  // namespace

void TxCrLfFolds::Fold(TxEditorDoc* doc, const TxFilePos& start, TxFilePos& end, std::uint8_t& flags) {
    using namespace command_flags;
    int last = std::min(end.line, doc->LineCount() - 1);
    int folded = 0;
    for (int index = last; index >= std::max(start.line, 1); --index) {
        if (!IsEmptyLfAfterCr(doc->GetLine(index))) continue;
        FoldIntoPrevious(doc, index);
        if (lines_.empty() && (flags & kRangeExtended) && index == end.line) flags |= kJoinedAtEndLine;
        if (index == start.line) flags |= kInsertJoinedAtStart;
        lines_.push_back(index);
        ++folded;
    }
    end.line -= folded;
}

void TxCrLfFolds::Refold(TxEditorDoc* doc) const {
    // The stored order, highest first, is the order of the first folding, so each index still
    // fits.
    for (int index : lines_) FoldIntoPrevious(doc, index);
}

void TxCrLfFolds::Split(TxEditorDoc* doc) const {
    // Lowest first, the reverse of folding: with folds at 7 and 4, splitting 4 first moves the
    // lines below down again, and 7 is then the right index.
    for (auto it = lines_.rbegin(); it != lines_.rend(); ++it) {
        line_end_join::SetLineEnd(doc, *it - 1, kLineEndCr);
        TxFilePos end;
        doc->InsertText(TxFilePos{*it, 0}, &end, 1, "\n");
    }
}
