// Ruled-line drawing from the keyboard: a step in each direction, the line type, and the
// conversion of old NEC ruled-line codes.
#include "view/win32/TxEditorView.h"

#include "resources/CommandIds.h"

#include "document/EditorDoc.h"
#include "document/commands/NecRuledLineCommand.h"
#include "document/commands/RuledLineCommand.h"
#include "settings/OptionVariables.h"
#include "view/RuledLineCells.h"
#include "view/RuledLineStep.h"
#include "view/win32/ViewCommandHints.h"

namespace {

// Maps the ruled-line commands to steps of the caret that draw or erase, and to a conversion of
// old line characters. A step is first planned from the caret's display cell and the current line
// type, then run as a document command, whose result or outcome decides where the caret goes. The
// line type is shared by all views, and changing it ends the merging of commands in this view's
// document.
constexpr UINT kDrawLeft = ID_RULE_DRAW_LEFT;
constexpr UINT kEraseDown = ID_RULE_ERASE_DOWN;
constexpr UINT kAsciiType = ID_RULE_CHARACTERS;
constexpr UINT kCycleType = ID_RULE_NEXT_TYPE;
constexpr UINT kConvertNec = ID_RULE_CONVERT_NEC;

// Program-wide and not saved.
int g_lineDrawType = ruled_line::kThin;

// Indexed by the line type, so the order must match the type values.
const char* const kTypeNames[] = {"文字罫線モード", "細い全角罫線モード", "太い全角罫線モード"};

}  // namespace

bool TxEditorView::RunRuledLineCommands(UINT id) {
    if (id >= kDrawLeft && id <= kEraseDown) {
        // The ids must run in the order of the step values, the four draw commands first and the
        // erase commands after them. Offset 6, for example, gives direction 6 % 4 = 2 with draw
        // false.
        const int direction = static_cast<int>((id - kDrawLeft) % 4);
        const bool draw = id - kDrawLeft < 4;
        switch (direction) {
        case ruled_line::kStepLeft:
            DrawRuledLine(draw);
            break;
        case ruled_line::kStepRight:
            DrawRuledLineRight(draw);
            break;
        case ruled_line::kStepUp:
            DrawRuledLineUp(draw);
            break;
        default:
            DrawRuledLineDown(draw);
            break;
        }
        return true;
    }
    if (id >= kAsciiType && id < kCycleType) {
        SetLineDrawType(static_cast<int>(id - kAsciiType));
        return true;
    }
    if (id == kCycleType) {
        // Cycles 0, 1, 2 and back to 0.
        SetLineDrawType((g_lineDrawType + 1) % 3);
        return true;
    }
    if (id == kConvertNec) {
        ConvertNecRuledLines();
        return true;
    }
    return false;
}

void TxEditorView::DrawRuledLine(bool draw) { StepRuledLine(ruled_line::kStepLeft, draw); }
void TxEditorView::DrawRuledLineRight(bool draw) { StepRuledLine(ruled_line::kStepRight, draw); }
void TxEditorView::DrawRuledLineUp(bool draw) { StepRuledLine(ruled_line::kStepUp, draw); }
void TxEditorView::DrawRuledLineDown(bool draw) { StepRuledLine(ruled_line::kStepDown, draw); }

void TxEditorView::StepRuledLine(int direction, bool draw) {
    TxEditorDoc* doc = GetEditorDoc();
    if (!doc || !CheckEditable(false)) return;
    SetSelectionMode(SELECTION_STREAM, false);
    // A document without a wrap column is limited by the program-wide maximum instead.
    const int limit = doc->WrapColumn() > 0 ? doc->WrapColumn() : g_maxWrapColumn;
    TxRuledLineStep plan;
    if (!PlanRuledLineStep(doc, caretDisplay.row, caretDisplay.column, g_lineDrawType, direction, !draw, limit,
                           &plan)) {
        return;
    }
    TxRuledLineOutcome outcome;
    // Starts as the present caret, so a command that reports no new position leaves the caret
    // where it is.
    outcome.caret = caretPos;
    auto* command = new TxEditorLineCommand(caretPos, plan.row, plan.column, plan.first, plan.second, plan.step,
                                            plan.direction, &outcome);
    if (const TxFilePos* result = doc->ExecuteCommand(command, this)) {
        MoveCaretTo(*result, false, true);
    } else if (outcome.tooLong) {
        ShowStatusError("行の文字数制限を越えたため罫線を引けませんでした.");
    } else {
        // The cells already showed what the step draws: only the caret moves.
        MoveCaretTo(outcome.caret, false, true);
    }
}

void TxEditorView::SetLineDrawType(int type) {
    // Also keeps the index into kTypeNames within its three entries.
    if (type < ruled_line::kAscii || type > ruled_line::kThick) return;
    const bool changed = type != g_lineDrawType;
    g_lineDrawType = type;
    ShowStatusMessage(kTypeNames[type]);
    // Choosing the current type again only repeats the message. A real change ends merging, so
    // steps of the new type do not join the command before it.
    if (changed) {
        if (TxEditorDoc* doc = GetEditorDoc()) doc->EndCommandMerge();
    }
}

int TxEditorView::LineDrawType() { return g_lineDrawType; }

void TxEditorView::ConvertNecRuledLines() {
    TxEditorDoc* doc = GetEditorDoc();
    if (!doc || !CheckEditable(false) || !CheckSelectionMode(SELECTION_STREAM, false)) return;
    int first = 0;
    int last = 0;
    GetSelectedLines(&first, &last);
    // Records which end of the selection the caret is on: -1 when it lies before the origin,
    // otherwise 1, also when nothing is selected.
    const int direction = caretPos < selOriginPos ? -1 : 1;
    if (doc->ExecuteCommand(new TxEditorLine98Command(first, last, direction), this)) {
        ApplyDocumentHint(this, doc);
    } else {
        ShowStatusError("変換すべき旧罫線文字が見つかりません.");
    }
}
