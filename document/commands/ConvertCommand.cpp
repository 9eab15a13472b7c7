// The character conversion command: converted characters gathered into runs, one change per run.
#include "document/commands/ConvertCommand.h"

#include "base/Sjis.h"
#include "document/CharWidth.h"
#include "document/EditorDoc.h"
#include "document/commands/MultiCommandText.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Unconverted bytes a run may carry between converted characters, and the size a run is flushed at.
constexpr int kRunBridge = 16;
// The limit is tested after a whole converted character has been appended, so a run can end
// slightly above it.
constexpr int kRunFlush = 508;

// Switches the case of one ASCII letter. kToggleCase is the upper and lower bits together, so
// masking with it yields the case kind, and toggling needs no branch of its own: a lower-case
// letter is raised unless the kind is kLowerCase, a capital is lowered unless it is kUpperCase.
// With no case bit set both tests would pass, so the caller checks for a case bit first.
char ConvertCase(int kind, char c) {
    bool upper = c >= 'A' && c <= 'Z';
    bool lower = c >= 'a' && c <= 'z';
    int caseKind = kind & convert_kind::kToggleCase;
    if (lower && caseKind != convert_kind::kLowerCase) return static_cast<char>(c - 'a' + 'A');
    if (upper && caseKind != convert_kind::kUpperCase) return static_cast<char>(c - 'A' + 'a');
    return c;
}

}  // namespace

// Width and kana conversion is tried first, and letter case only when that leaves the character as
// it was, so one call applies at most one of the two.
int ConvertCharacter(int kind, const char* p, const char* end, char* out, int* consumed) {
    int length = static_cast<int>(sjis::CharLength(p, end));
    if (kind & convert_kind::kWidthAndKanaMask) {
        int written = ConvertCharWidthAt(kind & convert_kind::kWidthAndKanaMask, p, end, out, consumed);
        // A width result identical to the source bytes counts as no change; otherwise every such
        // character would be recorded as an edit.
        if (written > 0 && !(written == *consumed && std::memcmp(out, p, written) == 0)) return written;
    }
    // Letter case: single-byte letters only; double-byte letters keep their case.
    if ((kind & convert_kind::kToggleCase) && length == 1) {
        out[0] = ConvertCase(kind, *p);
        *consumed = 1;
        if (out[0] != *p) return 1;
    }
    *consumed = length;
    return 0;
}

TxEditorConvertCommand::TxEditorConvertCommand(const TxFilePos& a, const TxFilePos& b, int direction, int kind)
    : TxEditorMultiCommand(a, b, direction), kind(kind) {}

TxEditorConvertCommand::TxEditorConvertCommand(int kind) : kind(kind) {}

// Walks the bytes character by character, collects replacements as runs against the unchanged
// line, and hands them to ApplyEdits together. The caller has to lay the line out afterwards. On a
// false return *delta is still 0.
bool TxEditorConvertCommand::ConvertSpan(TxEditorDoc* doc, int index, int from, int to, int* delta) {
    *delta = 0;
    TxTextLine* line = doc->GetLine(index);
    if (!line) return false;
    to = std::min(to, static_cast<int>(line->length));
    const std::string original(line->Text(), line->length);
    const char* text = original.data();
    const char* end = text + to;
    std::vector<multi_edit::Edit> runs;
    multi_edit::Edit run;
    int runEnd = -1;
    auto flush = [&] {
        if (runEnd < 0) return;
        run.oldCount = runEnd - run.offset;
        runs.push_back(run);
        run = multi_edit::Edit();
        runEnd = -1;
    };
    for (const char* p = text + from; p < end;) {
        char out[char_width::kMaxOutput];
        int consumed;
        int written = ConvertCharacter(kind, p, end, out, &consumed);
        int at = static_cast<int>(p - text);
        if (written > 0) {
            // Short gaps are copied into the run instead of starting a new one. If one converted
            // character ends at byte 10 and the next starts at 14, the 4 bytes between join the
            // run; from a gap of 17 bytes on, a new run starts.
            if (runEnd >= 0 && at - runEnd <= kRunBridge) {
                run.newText.append(text + runEnd, at - runEnd);
            } else {
                flush();
                run.offset = at;
            }
            run.newText.append(out, written);
            runEnd = at + consumed;
            if (static_cast<int>(run.newText.size()) >= kRunFlush) flush();
        }
        p += consumed;
    }
    flush();
    int before = line->length;
    if (!multi_edit::ApplyEdits(this, doc, index, runs, 0)) return false;
    // A run that would make the line too long is left; the others changed it.
    *delta = doc->GetLine(index)->length - before;
    return true;
}

// Works line by line without altering the number of lines, so only the end offset on the last line
// has to follow the change in length: an end at 10 with a delta of -3 becomes 7.
int TxEditorConvertCommand::Execute(TxEditorDoc* doc) {
    TxWaitCursorScope wait(doc, IsLong(250));
    int last = std::min(oldEnd.line, doc->LineCount() - 1);
    for (int index = start.line; index <= last; ++index) {
        TxTextLine* line = doc->GetLine(index);
        int from = index == start.line ? start.offset : 0;
        int to = index == oldEnd.line ? oldEnd.offset : line->length;
        int delta;
        if (ConvertSpan(doc, index, from, to, &delta)) {
            doc->LayoutLine(index, nullptr);
            if (index == oldEnd.line) newEnd.offset = oldEnd.offset + delta;
        } else if (ExecuteResult()) {
            // Once some line has changed, the unchanged lines below it still get their scan state
            // reset.
            line->SetScanState(0);
        }
    }
    if (!ExecuteResult()) return 0;
    doc->SetSelectionHint(start, newEnd, false, caretAtStart ? 1 : 0);
    return ExecuteResult();
}
