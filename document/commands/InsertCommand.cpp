// The insert command: CR LF completion at its ends, the line-length cut, typing merge.
#include "document/commands/InsertCommand.h"

#include "document/EditorDoc.h"
#include "document/commands/LineEndJoin.h"
#include "document/commands/TypingMerge.h"

using namespace command_flags;

namespace {
const char kNothingInserted[] = "行が長すぎて文字が挿入できません.";
const char kPartlyInserted[] = "行が長くなりすぎたため\n一部の文字を切り捨てました.";
}  // namespace

// A negative count is treated as zero and gives an empty text.
TxEditorInsertCommand::TxEditorInsertCommand(const TxFilePos& at, int count, const char* bytes, bool mergeable)
    : TxEditorCommand(mergeable), text(bytes, count > 0 ? count : 0) {
    start = oldEnd = newEnd = at;
}

TxEditorInsertCommand::TxEditorInsertCommand(const TxFilePos& at, const std::string& text, bool mergeable)
    : TxEditorInsertCommand(at, static_cast<int>(text.size()), text.data(), mergeable) {}

// The bytes that really go in as text. The text member also holds an LF or CR that is carried out
// by changing a neighbouring line end: with both join flags, LF "abc" CR gives "abc". A text used
// up by the flags gives an empty body.
std::string TxEditorInsertCommand::Body() const {
    std::size_t begin = (flags & kInsertJoinedAtStart) ? 1 : 0;
    std::size_t end = text.size() - ((flags & kInsertJoinedAtEnd) ? 1 : 0);
    return end > begin ? text.substr(begin, end - begin) : std::string();
}

// Has to follow the insertion, because newEnd.line is only known then.
void TxEditorInsertCommand::FixLineEnds(TxEditorDoc* doc) const {
    if (flags & kInsertJoinedAtStart) line_end_join::SetLineEnd(doc, start.line - 1, kLineEndCrLf);
    if (flags & kInsertJoinedAtEnd) line_end_join::SetLineEnd(doc, newEnd.line, kLineEndCrLf);
}

int TxEditorInsertCommand::Execute(TxEditorDoc* doc) {
    if (text.size() > 40) mergeable = false;
    if (line_end_join::LfCompletesPreviousCr(doc, start, text)) {
        flags |= kInsertJoinedAtStart;
        mergeable = false;
    }
    // An LF already used to complete the line before must not be looked at again, so the test at
    // the other end sees only what remains.
    std::string rest = (flags & kInsertJoinedAtStart) ? text.substr(1) : text;
    if (line_end_join::CrCompletesLineLf(doc, start, rest)) {
        flags |= kInsertJoinedAtEnd;
        mergeable = false;
    }
    std::string body = Body();
    // On failure newEnd shows how far the insertion got. If that is nowhere, the command returns
    // before any line end is touched; otherwise the shortened text becomes the command's text and
    // it no longer merges.
    if (!doc->InsertText(start, &newEnd, static_cast<int>(body.size()), body.data())) {
        int inserted = doc->GetRangeLength(start, newEnd);
        if (inserted == 0) {
            SetErrorMessage(kNothingInserted);
            return 0;
        }
        SetErrorMessage(kPartlyInserted);
        mergeable = false;
        // Keep what was inserted, with the bytes the join flags stand for, so Redo repeats it exactly.
        text = doc->GetRangeText(start, newEnd);
        if (flags & kInsertJoinedAtStart) text.insert(text.begin(), '\n');
        if (flags & kInsertJoinedAtEnd) text.push_back('\r');
    }
    FixLineEnds(doc);
    doc->SetCaretHint(newEnd);
    return 1;
}

void TxEditorInsertCommand::Redo(TxEditorDoc* doc) {
    std::string body = Body();
    doc->InsertText(start, &newEnd, static_cast<int>(body.size()), body.data());
    FixLineEnds(doc);
    doc->SetCaretHint(newEnd);
}

void TxEditorInsertCommand::Undo(TxEditorDoc* doc) {
    // The line ends go back first, while the inserted text is still there, because newEnd.line
    // names the right line only until DeleteText runs.
    if (flags & kInsertJoinedAtStart) line_end_join::SetLineEnd(doc, start.line - 1, kLineEndCr);
    if (flags & kInsertJoinedAtEnd) line_end_join::SetLineEnd(doc, newEnd.line, kLineEndLf);
    doc->DeleteText(start, newEnd);
    doc->SetCaretHint(start);
}

// Takes in only an insertion that begins exactly where this one ended and that CanMergeTyping
// accepts after the last character. The end comes from the absorbed command, so one undo removes
// both pieces.
int TxEditorInsertCommand::Merge(TxEditorCommand* next) {
    auto* insert = dynamic_cast<TxEditorInsertCommand*>(next);
    if (!insert || insert->start != newEnd) return -1;
    if (!CanMergeTyping(GetLastChar(text), insert->text, 0)) return -1;
    text += insert->text;
    newEnd = insert->newEnd;
    return static_cast<int>(insert->text.size());
}
