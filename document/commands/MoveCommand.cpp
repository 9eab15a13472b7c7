// The move command: cut and insert with the CR LF completions at the source and at the target.
#include "document/commands/MoveCommand.h"

#include "document/EditorDoc.h"
#include "document/commands/LineEndJoin.h"

#include <string>

using namespace move_kind;

namespace {
const char kMoveRefused[] = "行の長さが制限を越えてしまうため\n移動することができません.";
}  // namespace

TxEditorMoveCommand::TxEditorMoveCommand(const TxFilePos& a, const TxFilePos& b, int direction,
                                         const TxFilePos& target)
    : TxEditorCommand(false), sourceStart(a), sourceEnd(b), target(target) {
    // The two ends may come in either order; everything later relies on sourceStart not being
    // after sourceEnd.
    OrderPositions(&sourceStart, &sourceEnd);
    caretAtStart = direction < 0;
    start = oldEnd = newEnd = sourceStart;
}

void TxEditorMoveCommand::Prepare(TxEditorDoc* doc) {
    kind = 0;
    // With kind left at 0 Execute does nothing. That covers an empty source and a target inside
    // the source or at either of its ends.
    if (sourceStart == sourceEnd) return;
    if (target < sourceStart) {
        kind = kBackward;
        start = target;
        oldEnd = sourceEnd;
    } else if (sourceEnd < target) {
        kind = kForward;
        start = sourceStart;
        oldEnd = target;
    } else {
        return;
    }
    // A forward target cannot be overtaken here: it lies beyond the end of the source's last line,
    // so at the earliest it is the next line's start, where the extended source ends.
    if (line_end_join::ExtendDeletion(doc, sourceStart, &sourceEnd)) {
        kind |= kSourceJoined;
        if (kind & kBackward) oldEnd = sourceEnd;
    }
    newEnd = oldEnd;
}

// Takes the whole cut text and depends on the flags being final. With the target LF flag "\nab"
// gives "ab"; with the source flag "ab\n" gives "ab". A text made up only of such bytes gives an
// empty string.
std::string TxEditorMoveCommand::Body(const std::string& text) const {
    std::size_t begin = (kind & kTargetLfJoined) ? 1 : 0;
    std::size_t end = text.size() - ((kind & kSourceJoined) ? 1 : 0) - ((kind & kTargetCrJoined) ? 1 : 0);
    return end > begin ? text.substr(begin, end - begin) : std::string();
}

void TxEditorMoveCommand::Cut(TxEditorDoc* doc, std::string* text) {
    doc->CutRange(sourceStart, sourceEnd, *text);
    // The LF left with the cut text, so the CR line before the source has to be given it back as
    // CR LF.
    if (kind & kSourceJoined) line_end_join::SetLineEnd(doc, sourceStart.line - 1, kLineEndCrLf);
}

void TxEditorMoveCommand::FixTargetLineEnds(TxEditorDoc* doc) const {
    if (kind & kTargetLfJoined) line_end_join::SetLineEnd(doc, target.line - 1, kLineEndCrLf);
    // Needs resultEnd from the insertion: the LF that followed the target now ends the line where
    // the inserted text stops.
    if (kind & kTargetCrJoined) line_end_join::SetLineEnd(doc, resultEnd.line, kLineEndCrLf);
}

void TxEditorMoveCommand::SetHint(TxEditorDoc* doc, const TxFilePos& a, const TxFilePos& b) const {
    doc->SetSelectionHint(a, b, false, caretAtStart ? 1 : 0);
}

int TxEditorMoveCommand::Execute(TxEditorDoc* doc) {
    if (!(kind & (kForward | kBackward))) return 0;
    TxWaitCursorScope wait(doc, IsLong(2500));
    // Both lengths must be measured before the cut, while the old positions still hold.
    int distance = doc->GetRangeLength(sourceStart, target);
    int span = doc->GetRangeLength(start, oldEnd);
    std::string text;
    if (!doc->CutRange(sourceStart, sourceEnd, text)) {
        SetErrorMessage(kMoveRefused);
        return 0;
    }
    if (kind & kSourceJoined) line_end_join::SetLineEnd(doc, sourceStart.line - 1, kLineEndCrLf);
    if (kind & kForward) {
        // The cut shifts a forward target, so it is found again by counting from sourceStart: 10
        // bytes ahead with 3 cut leaves 7. The member keeps this position after the cut, which
        // Redo and Undo use. A backward target lies before the cut and needs no change.
        target = sourceStart;
        doc->OffsetPosition(&target, distance - static_cast<int>(text.size()));
    }
    // The LF of a source fold stays behind as part of the CR LF it completed.
    std::string moved = (kind & kSourceJoined) ? text.substr(0, text.size() - 1) : text;
    // The target is tested after the cut, because the cut may have changed the lines around it.
    // The CR test gets the text without a joined LF, so a lone "\n" leaves it nothing to match.
    if (line_end_join::LfCompletesPreviousCr(doc, target, moved)) kind |= kTargetLfJoined;
    std::string rest = (kind & kTargetLfJoined) ? moved.substr(1) : moved;
    if (line_end_join::CrCompletesLineLf(doc, target, rest)) kind |= kTargetCrJoined;
    std::string body = Body(text);
    if (!doc->InsertText(target, &resultEnd, static_cast<int>(body.size()), body.data())) {
        // What was inserted goes first, since in a backward move it lies before sourceStart and
        // would shift it. The CR is restored before the full text returns with its LF. The
        // target's line ends were not yet altered, so dropping their flags is enough.
        doc->DeleteText(target, resultEnd);
        if (kind & kSourceJoined) line_end_join::SetLineEnd(doc, sourceStart.line - 1, kLineEndCr);
        TxFilePos end;
        doc->InsertText(sourceStart, &end, static_cast<int>(text.size()), text.data());
        kind &= kForward | kBackward | kSourceJoined;
        SetErrorMessage(kMoveRefused);
        return 0;
    }
    FixTargetLineEnds(doc);
    if (kind & kBackward) {
        // The range ends where the source ended: the moved text and what lay between, less the LF that
        // went into the CR LF before the target.
        newEnd = start;
        // A move keeps the byte count of the range, except that a joined LF now belongs to the
        // line before start: a span of 10 then ends 9 bytes on.
        doc->OffsetPosition(&newEnd, span - ((kind & kTargetLfJoined) ? 1 : 0));
        if (kind & kTargetLfJoined) flags |= command_flags::kInsertJoinedAtStart;
    } else {
        newEnd = resultEnd;
        // Set for forward moves only: there the completed CR LF lies just before start, while in a
        // backward move it falls inside the range.
        if (kind & kSourceJoined) flags |= command_flags::kDeleteJoinedCrLf;
    }
    SetHint(doc, target, resultEnd);
    return 1;
}

void TxEditorMoveCommand::Redo(TxEditorDoc* doc) {
    TxWaitCursorScope wait(doc, IsLong(2500));
    std::string text;
    // Reuses the flags and the adjusted target from Execute, so the document must be as it was
    // before the move.
    Cut(doc, &text);
    std::string body = Body(text);
    doc->InsertText(target, &resultEnd, static_cast<int>(body.size()), body.data());
    FixTargetLineEnds(doc);
    SetHint(doc, target, resultEnd);
}

void TxEditorMoveCommand::Undo(TxEditorDoc* doc) {
    TxWaitCursorScope wait(doc, IsLong(2500));
    // The pairs are split before the cut, while target and resultEnd still name the right lines.
    if (kind & kTargetLfJoined) line_end_join::SetLineEnd(doc, target.line - 1, kLineEndCr);
    if (kind & kTargetCrJoined) line_end_join::SetLineEnd(doc, resultEnd.line, kLineEndLf);
    std::string text;
    doc->CutRange(target, resultEnd, text);
    // Puts back what Body dropped: LF in front, then CR and the source's LF at the end, in that
    // order.
    if (kind & kTargetLfJoined) text.insert(text.begin(), '\n');
    if (kind & kTargetCrJoined) text.push_back('\r');
    if (kind & kSourceJoined) {
        line_end_join::SetLineEnd(doc, sourceStart.line - 1, kLineEndCr);
        text.push_back('\n');
    }
    TxFilePos end;
    doc->InsertText(sourceStart, &end, static_cast<int>(text.size()), text.data());
    // The extra LF was not part of the block given to the command, so the selection ends before
    // it.
    if (kind & kSourceJoined) doc->PrevCharPos(&end);
    SetHint(doc, sourceStart, end);
}
