// The replace command: cut then insert, restored whole when the insertion is cut; overwrite-typing merge.
#include "document/commands/ReplaceCommand.h"

#include "document/EditorDoc.h"
#include "document/commands/InsertCommand.h"
#include "document/commands/LineEndJoin.h"
#include "document/commands/TypingMerge.h"

using namespace command_flags;

namespace {

// Replaces a range by new text, and joins successive overwrite typing into one command. Execute
// cuts the range into oldText, decides whether the new text's outer LF or CR pairs up with a
// neighbouring line end, and inserts what remains. Those decisions stay in flags, from which Redo
// and Undo work without judging again. Merge extends the old and new text so that one Undo
// restores everything that was overtyped.
const char kReplaceRefused[] = "行の長さが制限を越えてしまうため\n置換することができません.";

bool IsPrintable(unsigned code) { return code >= 0x20; }

}  // namespace

// The two positions may come in either order, and a count of zero or less means no new text. A
// positive padAt asks for a blank after the text and is then replaced by that blank's offset: "a"
// becomes "a " with padAt 1.
TxEditorReplaceCommand::TxEditorReplaceCommand(const TxFilePos& a, const TxFilePos& b, int count, const char* bytes,
                                               bool mergeable, int padAt)
    : TxEditorCommand(mergeable), newText(bytes, count > 0 ? count : 0), padAt(padAt) {
    start = a;
    oldEnd = b;
    OrderPositions(&start, &oldEnd);
    newEnd = start;
    if (padAt > 0) {
        this->padAt = static_cast<int>(newText.size());
        newText += ' ';
    }
}

TxEditorReplaceCommand::TxEditorReplaceCommand(const TxFilePos& a, const TxFilePos& b, const std::string& text,
                                               bool mergeable)
    : TxEditorReplaceCommand(a, b, static_cast<int>(text.size()), text.data(), mergeable, -1) {}

void TxEditorReplaceCommand::Prepare(TxEditorDoc* doc) {
    // With nothing to insert the replacement is a deletion and needs the deletion's CR LF completion.
    if (newText.empty() && line_end_join::ExtendDeletion(doc, start, &oldEnd)) {
        flags |= kDeleteJoinedCrLf;
        mergeable = false;
    }
}

// The new text without the bytes that neighbouring line ends take over: LF "abc" CR with both join
// flags gives "abc", and a lone joined LF gives nothing.
std::string TxEditorReplaceCommand::Body() const {
    std::size_t begin = (flags & kInsertJoinedAtStart) ? 1 : 0;
    std::size_t end = newText.size() - ((flags & kInsertJoinedAtEnd) ? 1 : 0);
    return end > begin ? newText.substr(begin, end - begin) : std::string();
}

// Runs after the insertion, because newEnd must already name the line whose LF the new text's CR
// completes.
void TxEditorReplaceCommand::FixLineEnds(TxEditorDoc* doc) const {
    if (flags & (kInsertJoinedAtStart | kDeleteJoinedCrLf)) line_end_join::SetLineEnd(doc, start.line - 1, kLineEndCrLf);
    if (flags & kInsertJoinedAtEnd) line_end_join::SetLineEnd(doc, newEnd.line, kLineEndCrLf);
}

void TxEditorReplaceCommand::SetDoneCaret(TxEditorDoc* doc) const {
    TxFilePos caret = newEnd;
    // The caret goes before the pad blank, where the next typed character will overwrite it.
    if (padAt > 0) caret.offset -= 1;
    doc->SetCaretHint(caret);
}

int TxEditorReplaceCommand::Execute(TxEditorDoc* doc) {
    TxWaitCursorScope wait(doc, IsLong(2500));
    if (!doc->CutRange(start, oldEnd, oldText)) {
        SetErrorMessage(kReplaceRefused);
        return 0;
    }
    // The joins are judged on the text as it stands after the cut, where the new text goes.
    if (line_end_join::LfCompletesPreviousCr(doc, start, newText)) flags |= kInsertJoinedAtStart;
    // An LF already given to the previous line must not be looked at again when the end of the
    // text is tested.
    std::string rest = (flags & kInsertJoinedAtStart) ? newText.substr(1) : newText;
    if (line_end_join::CrCompletesLineLf(doc, start, rest)) flags |= kInsertJoinedAtEnd;
    std::string body = Body();
    if (!doc->InsertText(start, &newEnd, static_cast<int>(body.size()), body.data())) {
        // Part of the text may have gone in, up to newEnd. It is removed and the cut text put
        // back, so a refusal does not leave half a replacement.
        doc->DeleteText(start, newEnd);
        TxFilePos end;
        doc->InsertText(start, &end, static_cast<int>(oldText.size()), oldText.data());
        SetErrorMessage(kReplaceRefused);
        return 0;
    }
    FixLineEnds(doc);
    // Long texts and joined line ends stay commands of their own; Merge only adds lengths and
    // offsets and does not handle joins.
    if (oldText.size() > 40 || newText.size() > 40 || (flags & (kInsertJoinedAtStart | kInsertJoinedAtEnd))) {
        mergeable = false;
    }
    SetDoneCaret(doc);
    return 1;
}

void TxEditorReplaceCommand::Redo(TxEditorDoc* doc) {
    TxWaitCursorScope wait(doc, IsLong(2500));
    // After merges, oldEnd and newText cover all the merged typing, so one pass replays the whole
    // run.
    doc->DeleteText(start, oldEnd);
    std::string body = Body();
    doc->InsertText(start, &newEnd, static_cast<int>(body.size()), body.data());
    FixLineEnds(doc);
    SetDoneCaret(doc);
}

void TxEditorReplaceCommand::Undo(TxEditorDoc* doc) {
    TxWaitCursorScope wait(doc, IsLong(2500));
    // The line ends are split again first, while newEnd still names the right line; after the
    // deletion that line may no longer exist.
    if (flags & (kInsertJoinedAtStart | kDeleteJoinedCrLf)) line_end_join::SetLineEnd(doc, start.line - 1, kLineEndCr);
    if (flags & kInsertJoinedAtEnd) line_end_join::SetLineEnd(doc, newEnd.line, kLineEndLf);
    doc->DeleteText(start, newEnd);
    TxFilePos end;
    doc->InsertText(start, &end, static_cast<int>(oldText.size()), oldText.data());
    // A padAt of -1 marks a plain replacement, whose caret returns to the end of the old text;
    // overtyping returns to where it began.
    doc->SetCaretHint(padAt == -1 ? oldEnd : start);
}

std::string TxEditorReplaceCommand::TypedText() const {
    return padAt > 0 ? newText.substr(0, newText.size() - 1) : newText;
}

TxFilePos TxEditorReplaceCommand::TypedEnd() const {
    TxFilePos end = newEnd;
    if (padAt > 0) end.offset -= 1;
    return end;
}

// Takes over the next command if it continues exactly where the typed text ends. Returns the bytes
// by which the stored texts grew, which can be 0, or -1 when the two stay separate.
int TxEditorReplaceCommand::Merge(TxEditorCommand* next) {
    std::string typed = TypedText();
    TxFilePos typedEnd = TypedEnd();
    if (auto* insert = dynamic_cast<TxEditorInsertCommand*>(next)) {
        if (insert->start != typedEnd || !CanMergeTyping(GetLastChar(typed), insert->Text(), 0)) return -1;
        if (!IsPrintable(GetLastChar(oldText))) return -1;
        // An insertion between the typed text and a pad blank is not merged: the merged record could not
        // undo to the text before both without the blank.
        if (padAt > 0) return -1;
        // An insertion overwrites nothing, so oldText and oldEnd stay as they are.
        newText += insert->Text();
        newEnd = insert->newEnd;
        return static_cast<int>(insert->Text().size());
    }
    auto* replace = dynamic_cast<TxEditorReplaceCommand*>(next);
    if (!replace || replace->start != typedEnd) return -1;
    bool nextPadded = replace->padAt > 0;
    if (!CanMergeTyping(GetLastChar(typed), replace->newText, nextPadded ? 1 : 0)) return -1;
    std::string overwritten = replace->oldText;
    int droppedBlank = 0;
    if (padAt > 0) {
        // The next replacement starts on the pad blank, so its old text must begin with it. That
        // blank was never in the original document and is kept out of oldText.
        if (overwritten.empty() || overwritten[0] != ' ') return -1;
        overwritten.erase(0, 1);
        droppedBlank = 1;
    }
    // Nothing more may be overwritten, or at most two bytes without control characters; a line
    // break therefore cannot enter oldText, and oldEnd can grow by offset alone.
    if (!overwritten.empty() &&
        (overwritten.size() > 2 || !IsPrintable(GetFirstChar(overwritten)) || !IsPrintable(GetLastChar(overwritten)))) {
        return -1;
    }
    oldText += overwritten;
    oldEnd.offset += static_cast<int>(overwritten.size());
    // After "a " with its pad, typing "b" over the blank gives 1 + 0 - 1 = 0: the new text goes
    // from "a " to "ab", and the old text is unchanged.
    int grown = static_cast<int>(replace->newText.size() + overwritten.size()) - droppedBlank;
    // The next pad offset counts from its own text, so the typed bytes before it are added: 1
    // after a typed "a" becomes 2. Without a pad it is 0 and not -1, which keeps the caret rule
    // for overtyping in Undo.
    padAt = nextPadded ? replace->padAt + static_cast<int>(typed.size()) : 0;
    newText = typed + replace->newText;
    newEnd = replace->newEnd;
    return grown;
}
