// Cursor-movement targets over the laid-out document.
#include "view/CaretMotion.h"

#include <algorithm>
#include <climits>
#include <iterator>

#include "document/EditorDoc.h"

namespace {
// Plans caret moves without carrying them out. A command id is looked up in this table, and
// PlanMotion turns its motion and a snapshot of the caret, selection and visible rows into a
// target, a scroll row and whether the goal column should be renewed. Row steps, and page steps
// that stay inside the text, aim at the goal column and leave it alone. PlanFreeMotion answers in
// display positions instead, so its caret can stand beyond a row's text, and it borrows PlanMotion
// for steps within the text. The snapshot is only read, so the caller has to apply the result.
const TxMoveCommand kMoves[] = {
    {35239, TxMotion::kCharLeft, false},        {35240, TxMotion::kCharLeft, true},
    {35241, TxMotion::kCharRight, false},       {35242, TxMotion::kCharRight, true},
    {35243, TxMotion::kWordLeft, false},        {35244, TxMotion::kWordLeft, true},
    {35245, TxMotion::kWordRight, false},       {35246, TxMotion::kWordRight, true},
    {35247, TxMotion::kRowStart, false},        {35248, TxMotion::kRowStart, true},
    {35249, TxMotion::kRowEnd, false},          {35250, TxMotion::kRowEnd, true},
    {35251, TxMotion::kRowUp, false},           {35252, TxMotion::kRowUp, true},
    {35253, TxMotion::kRowDown, false},         {35254, TxMotion::kRowDown, true},
    {35255, TxMotion::kPageUp, false},          {35256, TxMotion::kPageUp, true},
    {35257, TxMotion::kPageDown, false},        {35258, TxMotion::kPageDown, true},
    {35259, TxMotion::kTextStart, false},       {35260, TxMotion::kTextStart, true},
    {35261, TxMotion::kTextEnd, false},         {35262, TxMotion::kTextEnd, true},
    {35315, TxMotion::kHalfPageUp, false},      {35316, TxMotion::kHalfPageUp, true},
    {35317, TxMotion::kHalfPageDown, false},    {35318, TxMotion::kHalfPageDown, true},
    {35366, TxMotion::kLineStart, false},       {35367, TxMotion::kLineStart, true},
    {35368, TxMotion::kDisplayRowStart, false}, {35369, TxMotion::kDisplayRowStart, true},
    {35370, TxMotion::kLineEnd, false},         {35371, TxMotion::kLineEnd, true},
    {35372, TxMotion::kDisplayRowEnd, false},   {35373, TxMotion::kDisplayRowEnd, true},
    {35450, TxMotion::kBoundaryLeft, false},    {35451, TxMotion::kBoundaryLeft, true},
    {35452, TxMotion::kBoundaryRight, false},   {35453, TxMotion::kBoundaryRight, true},
};

// Separates steps by character or word, which PlanFreeMotion keeps on the row, from jumps to a
// start or end, which it takes over from PlanMotion.
bool IsAlongRow(TxMotion motion) {
    switch (motion) {
    case TxMotion::kCharLeft: case TxMotion::kCharRight: case TxMotion::kWordLeft: case TxMotion::kWordRight:
    case TxMotion::kBoundaryLeft: case TxMotion::kBoundaryRight:
        return true;
    default:
        return false;
    }
}

bool IsSmartBlank(unsigned char c) { return c == ' ' || (c >= 0x09 && c <= 0x0D); }

TxMotionResult To(const TxFilePos& target, const TxFilePos& caret, bool updateGoal) {
    TxMotionResult result;
    result.moves = target != caret;
    result.target = target;
    result.updateGoal = updateGoal;
    return result;
}

TxFilePos DisplayToFile(TxEditorDoc& doc, int row, int column) {
    TxFilePos pos;
    doc.DisplayToFilePos({row, column}, &pos);
    return pos;
}

TxMotionResult CharStep(TxEditorDoc& doc, const TxMotionState& s, bool extend, bool left, bool staysInLine) {
    // Without extending, a character step over a selection only goes to its edge. For a selection
    // from 3 to 7 with the caret at 7, left goes to 3; right targets 7, which is no movement, and
    // PlanMotion then still reports a move so that the selection ends.
    if (!extend && s.selectionStart != s.selectionEnd) return To(left ? s.selectionStart : s.selectionEnd, s.caret, true);
    TxFilePos pos = s.caret;
    if (!(left ? doc.PrevCharPos(&pos) : doc.NextCharPos(&pos))) return {};
    // Crossing into another line counts as no move when the caret has to stay in its line.
    if (staysInLine && pos.line != s.caret.line) return {};
    return To(pos, s.caret, true);
}

TxMotionResult WordStep(TxEditorDoc& doc, const TxMotionState& s, bool left, bool boundary) {
    TxFilePos pos = s.caret;
    if (!(left ? doc.PrevWordPos(&pos, boundary) : doc.NextWordPos(&pos, boundary))) return {};
    return To(pos, s.caret, true);
}

TxMotionResult SmartStart(TxEditorDoc& doc, const TxMotionState& s, bool displayRow, bool homeToColumn1) {
    TxTextLine* line = doc.GetLine(s.caret.line);
    if (!line) return {};
    int begin = 0;
    int end = line->Length();
    if (displayRow) {
        // The row's bounds become offsets in the caret's line, so caretDisplay must be the display
        // position of caret. The very large column asks for the row's end, and the max keeps the
        // length from going negative.
        begin = DisplayToFile(doc, s.caretDisplay.row, 0).offset;
        end = std::max(begin, DisplayToFile(doc, s.caretDisplay.row, INT_MAX / 2).offset);
    }
    // SmartStartOffset works relative to begin. For a row starting at offset 40 with two blanks, a
    // caret at 50 goes to 42, and from 42 to 40.
    const int offset = begin + SmartStartOffset(line->Text() + begin, end - begin, s.caret.offset - begin, homeToColumn1);
    return To({s.caret.line, offset}, s.caret, true);
}

TxMotionResult RowStep(TxEditorDoc& doc, const TxMotionState& s, int delta) {
    const int row = s.caretDisplay.row + delta;
    if (row < 0 || row >= doc.RowCount()) return To(s.caret, s.caret, false);
    // Aims at the goal column, not the caret's, so crossing a short row does not lose the wider
    // column.
    return To(DisplayToFile(doc, row, s.goalColumn), s.caret, false);
}

TxMotionResult TextStart(const TxMotionState& s) { return To({0, 0}, s.caret, true); }

TxMotionResult TextEnd(TxEditorDoc& doc, const TxMotionState& s) {
    TxFilePos end;
    doc.GetEndPosition(&end);
    return To(end, s.caret, true);
}

TxMotionResult PageStep(TxEditorDoc& doc, const TxMotionState& s, bool up, bool half) {
    const int n = PageRows(s.fullRows, half);
    const int row = s.caretDisplay.row;
    // Less than a page from either end the caret goes to the very start or end of the text, with
    // no scroll row and a renewed goal column. In 100 rows with a page of 20, down from row 80
    // goes to the end.
    if (up && row < n) return TextStart(s);
    if (!up && row + n >= doc.RowCount()) return TextEnd(doc, s);
    TxMotionResult result = To(DisplayToFile(doc, up ? row - n : row + n, s.goalColumn), s.caret, false);
    // The view scrolls by the same amount only if the caret is in sight, which keeps it at the
    // same height: top 30 and row 35 become top 50 and row 55 after a page of 20.
    const bool caretVisible = row >= s.topRow && row < s.topRow + s.fullRows;
    if (caretVisible) result.scrollTop = up ? std::max(s.topRow - n, 0) : s.topRow + n;
    // A scroll alone counts as a move, even when the caret's target is where it already stands; -1
    // means no scroll.
    result.moves = result.moves || result.scrollTop != -1;
    return result;
}
}  // namespace

const TxMoveCommand* FindMoveCommand(unsigned id) {
    const TxMoveCommand* end = std::end(kMoves);
    const TxMoveCommand* found = std::find_if(std::begin(kMoves), end, [id](const TxMoveCommand& m) { return m.id == id; });
    return found != end ? found : nullptr;
}

bool MovesTowardsStart(TxMotion motion) {
    switch (motion) {
    case TxMotion::kCharLeft: case TxMotion::kWordLeft: case TxMotion::kBoundaryLeft: case TxMotion::kRowUp:
    case TxMotion::kPageUp: case TxMotion::kHalfPageUp: case TxMotion::kTextStart: case TxMotion::kRowStart:
    case TxMotion::kLineStart: case TxMotion::kDisplayRowStart:
        return true;
    default:
        return false;
    }
}

int SmartStartOffset(const char* text, int length, int caretOffset, bool homeToColumn1) {
    // The length is tested before the first byte is read, so an empty row is fine.
    if (homeToColumn1 || length <= 0 || !IsSmartBlank(static_cast<unsigned char>(text[0]))) return 0;
    int first = 0;
    while (first < length && IsSmartBlank(static_cast<unsigned char>(text[first]))) ++first;
    // Makes the command a toggle: in four blanks and "foo", offset 7 goes to 4, 4 goes to 0, and 0
    // goes to 4. A row of blanks only goes to 0.
    if (first == length || caretOffset == first) return 0;
    return first;
}

int PageRows(int fullRows, bool half) {
    // At least one row is moved even when no full row fits; half of 7 is 3, and half of 1 stays 1.
    fullRows = std::max(fullRows, 1);
    return half && fullRows > 1 ? fullRows / 2 : fullRows;
}

namespace {
TxMotionResult PlanTarget(TxEditorDoc& doc, TxMotion motion, const TxMotionState& s, bool extend,
                          const TxMotionOptions& options) {
    switch (motion) {
    case TxMotion::kCharLeft: return CharStep(doc, s, extend, true, options.caretStaysInLine);
    case TxMotion::kCharRight: return CharStep(doc, s, extend, false, options.caretStaysInLine);
    case TxMotion::kWordLeft: return WordStep(doc, s, true, false);
    case TxMotion::kWordRight: return WordStep(doc, s, false, false);
    case TxMotion::kBoundaryLeft: return WordStep(doc, s, true, true);
    case TxMotion::kBoundaryRight: return WordStep(doc, s, false, true);
    case TxMotion::kRowStart:
        // The setting picks one of two concrete motions, neither of which redirects again, so the
        // recursion is one level deep.
        return PlanTarget(doc, options.numberDisplayRows ? TxMotion::kDisplayRowStart : TxMotion::kLineStart, s, extend,
                          options);
    case TxMotion::kRowEnd:
        return PlanTarget(doc, options.numberDisplayRows ? TxMotion::kDisplayRowEnd : TxMotion::kLineEnd, s, extend,
                          options);
    case TxMotion::kLineStart: return SmartStart(doc, s, false, options.homeToColumn1);
    case TxMotion::kDisplayRowStart: return SmartStart(doc, s, true, options.homeToColumn1);
    case TxMotion::kLineEnd: {
        TxTextLine* line = doc.GetLine(s.caret.line);
        if (!line) return {};
        return To({s.caret.line, line->Length()}, s.caret, true);
    }
    case TxMotion::kDisplayRowEnd: return To(DisplayToFile(doc, s.caretDisplay.row, INT_MAX / 2), s.caret, true);
    case TxMotion::kRowUp: return RowStep(doc, s, -1);
    case TxMotion::kRowDown: return RowStep(doc, s, 1);
    case TxMotion::kPageUp: return PageStep(doc, s, true, false);
    case TxMotion::kPageDown: return PageStep(doc, s, false, false);
    case TxMotion::kHalfPageUp: return PageStep(doc, s, true, true);
    case TxMotion::kHalfPageDown: return PageStep(doc, s, false, true);
    case TxMotion::kTextStart: return TextStart(s);
    case TxMotion::kTextEnd: return TextEnd(doc, s);
    }
    return {};
}
}  // namespace

TxMotionResult PlanMotion(TxEditorDoc& doc, TxMotion motion, const TxMotionState& s, bool extend,
                          const TxMotionOptions& options) {
    TxMotionResult result = PlanTarget(doc, motion, s, extend, options);
    // A move that does not extend ends the selection, also where the caret cannot go further.
    if (!result.moves) {
        // A plan that failed comes back as an empty result, so the caret is filled in as the
        // target for the case where only the selection ends.
        result.target = s.caret;
        result.moves = !extend && s.selectionStart != s.selectionEnd;
    }
    return result;
}

TxFreeMotionResult PlanFreeMotion(TxEditorDoc& doc, TxMotion motion, const TxMotionState& s,
                                  const TxMotionOptions& options) {
    const TxDisplayPos at = s.caretDisplay;
    TxDisplayPos target = at;
    int rows = 0;
    switch (motion) {
    case TxMotion::kRowUp: case TxMotion::kRowDown: rows = 1; break;
    case TxMotion::kPageUp: case TxMotion::kPageDown: rows = PageRows(s.fullRows, false); break;
    case TxMotion::kHalfPageUp: case TxMotion::kHalfPageDown: rows = PageRows(s.fullRows, true); break;
    default: break;
    }
    const bool left = MovesTowardsStart(motion);
    TxFilePos rowEnd;
    int endColumn = 0;
    if (rows > 0) {
        // Keeps the column and stops at the first or last row, unlike PageStep, which jumps to the
        // text's ends. The inner max keeps the upper bound from falling below 0 when there are no
        // rows.
        target.row = std::clamp(at.row + (left ? -rows : rows), 0, std::max(doc.RowCount() - 1, 0));
    } else if (!IsAlongRow(motion)) {
        // Passing true for extend makes moves mean that the caret itself moves; otherwise a
        // selection that merely ends would count too.
        const TxMotionResult stream = PlanMotion(doc, motion, s, true, options);
        if (stream.moves) doc.FileToDisplayPos(stream.target, &target);
    } else if (!doc.DisplayToFilePos({at.row, INT_MAX / 2}, &rowEnd, &endColumn)) {
        return {};
    } else if (left ? at.column > endColumn : at.column >= endColumn) {
        // Past the row's text there is only room: a step left comes back one column, a word
        // step left to the text's end, and any step right goes one column further.
        target.column = left ? (motion == TxMotion::kCharLeft ? at.column - 1 : endColumn) : at.column + 1;
    } else {
        // Replans from the free caret's own display position with an empty selection, since a
        // selection would make a character step jump to its edge.
        TxMotionState inText = s;
        inText.caret = DisplayToFile(doc, at.row, at.column);
        inText.selectionStart = inText.selectionEnd = inText.caret;
        const TxMotionResult stream = PlanMotion(doc, motion, inText, true, options);
        TxDisplayPos d;
        // The target is taken only if it lies on the same row. A word step right that would reach
        // the next row stops at endColumn instead, and a step left that would leave the row stops
        // at column 0.
        if (stream.moves && doc.FileToDisplayPos(stream.target, &d) && d.row == at.row) target = d;
        else if (stream.moves) target.column = left ? 0 : endColumn;
    }
    // Compares display positions, so a step through the room beyond the text counts as a move.
    return {target != at, target};
}
