// The editor view's single command dispatcher over the editor ranges, the status panes it
// answers, the edit primitives that turn a text change into an undoable command, and the
// keyboard macro's playback.
#include "view/win32/TxEditorView.h"

#include <algorithm>

#include "document/EditorDoc.h"
#include "document/HtmlTags.h"
#include "document/SearchState.h"
#include "document/commands/DeleteCommand.h"
#include "document/commands/InsertCommand.h"
#include "document/commands/ReplaceCommand.h"
#include "framework/Clipboard.h"
#include "framework/CmdUI.h"
#include "framework/WaitCursor.h"
#include "language/FuzzyVariantFile.h"
#include "language/TextScanner.h"
#include "settings/OptionVariables.h"
#include "view/CommandRules.h"
#include "view/DisplayToggles.h"
#include "view/KeyMacro.h"
#include "view/OverwritePlan.h"
#include "view/win32/BlockEditCommands.h"

namespace {
// Both ends are included. Ids in this range control the macro itself and are kept out of
// recordings.
constexpr UINT kMacroFirst = 35213;
constexpr UINT kMacroLast = 35216;

bool IsStatusPane(UINT id) { return id == 59140 || id == 59141 || id == 35001 || id == 35002; }
}  // namespace

// Routes one command query. Status panes are tried first, and ids outside the editor ranges go to
// CView. An editor id without a table row stops here: running it does nothing, updating disables
// it, and HasHandler answers false.
bool TxEditorView::OnCmdMsg(UINT id, CmdCall call, CCmdUI* ui) {
    if (call == CmdCall::Update && IsStatusPane(id) && UpdateStatusPane(ui)) return true;
    if (!IsEditorCommandId(id)) return CView::OnCmdMsg(id, call, ui);
    const TxCommandRow* row = FindCommandRow(id);
    // A listed id that has no rule yet is answered by whoever stands behind the view.
    if (row && row->rule == TxCommandRule::kNone) return CView::OnCmdMsg(id, call, ui);
    switch (call) {
    case CmdCall::Run:
        if (row) OnEditCommand(id);
        return true;
    case CmdCall::Update:
        OnUpdateEditCommand(ui);
        return true;
    case CmdCall::HasHandler:
        return row != nullptr;
    }
    return false;
}

void TxEditorView::RunCommand(UINT id) { OnEditCommand(id); }

// Runs the command first and records it afterwards. The row needs no null check because
// RunUnrecordedCommand returns true only for an id that has one.
void TxEditorView::OnEditCommand(UINT id) {
    const TxCommandRow* row = FindCommandRow(id);
    if (RunUnrecordedCommand(id) && !row->neverRecorded) TheKeyMacro().RecordCommand(id);
}

// The result says whether the command may be recorded, not whether it changed anything. It is
// false when the popup took the id, when the id has no usable rule, and for the macro's own
// commands.
bool TxEditorView::RunUnrecordedCommand(UINT id) {
    if (PopupTakesCommand(id)) return false;
    const TxCommandRow* row = FindCommandRow(id);
    if (!row || row->rule == TxCommandRule::kNone) return false;
    if (id >= kMacroFirst && id <= kMacroLast) {
        if (id == TxKeyMacro::kPlay) PlayKeyMacro(true);
        else TheKeyMacro().RunCommand(id);
        return false;
    }
    // The first handler that returns true ends the chain, hence the empty bodies. An id that no
    // handler takes still returns true, so it can be recorded.
    if (RunMoveCommand(id)) {
    } else if (id >= kFirstDisplayToggle && id <= kLastDisplayToggle) {
        OnDisplayToggle(id);  // most toggles wait during a drag; still recorded
    } else if (RunSelectionCommand(id)) {
    } else if (RunEditingCommands(id)) {
    } else if (RunCompleteCommands(id)) {
    } else if (RunSearchCommands(id)) {
    } else if (RunClipboardCommands(id)) {
    } else if (RunTransformCommands(id)) {
    } else if (id == 35464) {
        ReconvertSelection();
    }
    return true;
}

// Holds only while a sticky selection is active and the locking option is on.
bool TxEditorView::SelectionLocked() const { return stickySelect != 0 && g_optLockSelectionMode != 0; }

// Sets the enabled and checked state of one menu or toolbar item. The popup, search commands and
// macro commands answer for themselves; the rest collect the view's state into a context from
// which RuleEnables decides.
void TxEditorView::OnUpdateEditCommand(CCmdUI* ui) {
    const UINT id = ui->m_nID;
    if (PopupTakesUpdate(ui)) return;
    const TxCommandRow* row = FindCommandRow(id);
    if (!row) {
        ui->Enable(false);
        return;
    }
    if (UpdateSearchCommand(ui)) return;
    if (id >= kMacroFirst && id <= kMacroLast) {
        TxMacroCommandUi state = TheKeyMacro().CommandUi(id);
        ui->Enable(state.enabled);
        // A disabled macro command never shows a check mark.
        ui->SetCheck(state.enabled && state.checked ? 1 : 0);
        return;
    }
    TxEditorDoc* doc = GetEditorDoc();
    TxCommandContext c;
    // Without a document these fields keep their defaults, and the view's own fields below are
    // still filled in.
    if (doc) {
        c.editProhibited = doc->IsEditProhibited();
        c.canUndo = doc->CanUndo();
        c.canRedo = doc->CanRedo();
        c.wraps = doc->WrapColumn() > 0;
        TxFilePos end;
        doc->GetEndPosition(&end);
        // A document whose end is still the default position contains no text.
        c.documentEmpty = end == TxFilePos{};
        const TxDocLanguageState& language = doc->LanguageState();
        c.hasScanner = language.scanner != nullptr;
        c.hasLanguageProperty = language.property != nullptr;
        c.hasIndenter = language.indenter != nullptr;
        c.hasHighlight = doc->HighlightPattern() != nullptr;
        c.htmlFamily = doc->GetHtmlKind() != kHtmlKindNone;
        const LanguageDescriptor* descriptor = language.scanner ? language.scanner->descriptor : nullptr;
        c.hasIfdefPatterns = descriptor && descriptor->ifdefPattern && *descriptor->ifdefPattern;
    }
    c.hasFindString = !g_findString.empty();
    // Looked up just for kV rows. Another rule that comes to need this field has to be added to
    // the condition, or it sees the default; the clipboard test below works the same way.
    if (row->rule == TxCommandRule::kV) c.hasVariantFile = HasVariantFile();
    c.tracking = trackState != 0;
    c.streamMode = selectionMode == SELECTION_STREAM;
    // The same test as in CheckSelectionMode, which treats such a rectangle as a stream selection.
    c.zeroWidthRectangle = selectionMode == SELECTION_RECTANGLE && selOriginDisplay.column == caretDisplay.column;
    c.hasSelection = HasSelection();
    c.sameFileLine = selOriginPos.line == caretPos.line;
    c.ignoreEmptyCopy = g_optIgnoreEmptyCopy != 0;
    c.cutLineWithoutSelection = g_optCutLineWithoutSelection != 0;
    if (row->rule == TxCommandRule::kP || row->rule == TxCommandRule::kL) {
        c.clipboardHasText = ClipboardOffersText();
    }
    const bool enabled = RuleEnables(row->rule, c);
    ui->Enable(enabled);
    // Clearing the check stops an item that was checked earlier from keeping its mark while
    // disabled.
    if (!enabled) {
        ui->SetCheck(0);
    } else if (row->rule == TxCommandRule::kEc && doc) {
        ui->SetCheck(doc->GetLineEndMode() == LineEndOfCommand(id) ? 1 : 0);
    } else if (row->rule == TxCommandRule::kEk && doc) {
        ui->SetCheck(doc->GetKanjiCode() == KanjiCodeOfCommand(id) ? 1 : 0);
    } else if (row->rule == TxCommandRule::kG) {
        ui->SetCheck(IsGuideColumnAt(menuColumn) ? 1 : 0);
    } else if (row->rule == TxCommandRule::kCh || row->rule == TxCommandRule::kTc) {
        const TxToggleCheck mark = CommandCheckMark(id, {LineDrawType(), c.editProhibited});
        if (mark.radio) ui->SetRadio(mark.checked);
        else ui->SetCheck(mark.checked ? 1 : 0);
    }
}

// Checks.

bool TxEditorView::CheckEditable(bool quiet) {
    // No document counts as not editable. With quiet set the caller gets the answer without a
    // beep.
    TxEditorDoc* doc = GetEditorDoc();
    if (doc && !doc->IsEditProhibited()) return true;
    if (!quiet) BeepIfAllowed();
    return false;
}

// Tests whether the selection has the wanted mode. A rectangle of zero width, with origin and
// caret both in column 8 for instance, passes as a stream selection. A quiet call only answers,
// while a loud one also switches the view to stream mode, so it isn't a pure query.
bool TxEditorView::CheckSelectionMode(int mode, bool quiet) {
    if (selectionMode == mode) return true;
    if (mode == SELECTION_STREAM && selectionMode == SELECTION_RECTANGLE &&
        selOriginDisplay.column == caretDisplay.column) {
        if (!quiet) SetSelectionMode(SELECTION_STREAM, false);
        return true;
    }
    if (!quiet) BeepIfAllowed();
    return false;
}

// Edit primitives.

bool TxEditorView::ReplaceSelection(const char* bytes, int length, bool typing) {
    // Each text change here becomes one command: a delete, a replace or an insert. On success the
    // caret moves to the position the document returns.
    TxEditorDoc* doc = GetEditorDoc();
    if (!doc) return false;
    const bool selection = selOriginPos != caretPos;
    TxEditorCommand* command = nullptr;
    // Null bytes or a length of zero or less mean deletion. With nothing selected there is nothing
    // to do, and that counts as success.
    if (!bytes || length <= 0) {
        if (!selection) return true;
        command = new TxEditorDeleteCommand(selOriginPos, caretPos, typing);
    } else if (selection) {
        command = new TxEditorReplaceCommand(selOriginPos, caretPos, length, bytes, typing, -1);
    } else {
        // Only typed text can overwrite. Option 1 forces insertion, 0 follows g_insertState, and
        // any other value overwrites.
        const bool inserts = !typing || g_optInsertMode == 1 || (g_optInsertMode == 0 && g_insertState == 1);
        TxTextLine* line = doc->GetLine(caretPos.line);
        TxOverwritePlan plan;
        plan.insert = true;
        if (!inserts && line) {
            // The plan may still choose insertion. Otherwise the text from the caret to endOffset
            // is replaced: a caret at 4 and an endOffset of 5 replace one byte.
            plan = PlanOverwrite(line->Text(), line->Length(), caretPos.offset, bytes, length, doc->TabWidth(),
                                 g_optOverwriteKeepsColumns != 0);
        }
        if (plan.insert) {
            command = new TxEditorInsertCommand(caretPos, length, bytes, typing);
        } else {
            command = new TxEditorReplaceCommand(caretPos, TxFilePos{caretPos.line, plan.endOffset}, length, bytes,
                                                 typing, plan.padAt);
        }
    }
    // Neither outcome deletes the command here; it is handed over to the document. A null result
    // means the edit was refused.
    if (const TxFilePos* result = doc->ExecuteCommand(command, this)) {
        MoveCaretTo(*result, false, true);
        return true;
    }
    if (doc->IsEditProhibited()) ShowStatusError("編集禁止です.");
    else BeepIfAllowed();
    return false;
}

bool TxEditorView::ReplaceSelectionText(const std::string& text) {
    return ReplaceSelection(text.data(), static_cast<int>(text.size()), false);
}

// Consumes the command: it is deleted here without a document and handed to the document
// otherwise. refusedIsSame chooses the message for a refusal in an editable document, and only
// ReplaceBlock sets it.
bool TxEditorView::RunBlockCommand(TxEditorCommand* command, bool refusedIsSame) {
    TxEditorDoc* doc = GetEditorDoc();
    if (!doc) {
        delete command;
        return false;
    }
    if (const TxFilePos* result = doc->ExecuteCommand(command, this)) {
        // The result points to a position kept elsewhere, so it is copied before the mode change
        // and the caret move.
        const TxFilePos target = *result;
        SetSelectionMode(SELECTION_STREAM, false);
        MoveCaretTo(target, false, true);
        return true;
    }
    if (doc->IsEditProhibited()) ShowStatusError("編集禁止です.");
    else if (refusedIsSame) ShowStatusError("まったく同じ文字列による置換です.");
    else BeepIfAllowed();
    return false;
}

bool TxEditorView::InsertBlock(const std::string& text, int row, int column) {
    return RunBlockCommand(NewBlockInsertCommand(text, row, column), false);
}

// The rectangle holds display rows and columns as PasteText fills it in, with the bottom row
// included.
bool TxEditorView::ReplaceBlock(const RECT& rect, const std::string& text) {
    return RunBlockCommand(NewBlockReplaceCommand(rect, text), true);
}

bool TxEditorView::DeleteBlock(const RECT& rect) {
    return RunBlockCommand(NewBlockDeleteCommand(rect), false);
}

bool TxEditorView::MoveBlock(const RECT& rect, int row, int column) {
    return RunBlockCommand(NewBlockMoveCommand(rect, row, column), false);
}

// Keyboard macro.

void TxEditorView::PlayKeyMacro(bool repaintEach) {
    TxKeyMacro& macro = TheKeyMacro();
    // Playback starts only from the idle state, so it can't begin during a recording or inside
    // another playback.
    if (macro.State() != kMacroIdle || macro.Events().empty()) return;
    CWaitCursor wait;
    macro.Play([this](std::uint32_t event) { ReplayMacroEvent(event); },
               [this, repaintEach] {
                   // UpdateWindow paints the invalid area at once instead of waiting for the
                   // message loop, so each step can be seen.
                   if (repaintEach && m_hWnd) ::UpdateWindow(m_hWnd);
               });
}

void TxEditorView::ReplayMacroEvent(unsigned long value) {
    // The event is a packed 32-bit value; the macro_event functions extract its kind, value and
    // modifier keys.
    const std::uint32_t event = static_cast<std::uint32_t>(value);
    switch (macro_event::Kind(event)) {
    case KME_KEYDOWN: {
        int steps = macro_event::Steps(event);
        HandleNavigationKey(macro_event::Value(event), macro_event::Ctrl(event), macro_event::Shift(event), &steps);
        break;
    }
    case KME_CHAR:
        // Direct characters skip HandleCharInput and go in as typed text, so overwrite mode still
        // applies. The value holds one or two bytes: 0x82A0 goes in as the pair 0x82 and 0xA0 in
        // one edit, while 0x41 uses only the second element.
        if (macro_event::Direct(event)) {
            const unsigned bytes = macro_event::Value(event);
            const char pair[2] = {static_cast<char>(bytes >> 8), static_cast<char>(bytes & 0xFF)};
            if (bytes > 0xFF) ReplaceSelection(pair, 2, true);
            else ReplaceSelection(pair + 1, 1, true);
        } else {
            HandleCharInput(macro_event::Value(event), macro_event::Ctrl(event), macro_event::Shift(event));
        }
        break;
    case KME_COMMAND:
        // Takes the same path as a command from the user, including the popup's first claim on it.
        RunCommand(macro_event::Value(event));
        break;
    case KME_CARETMOVE: {
        TxEditorDoc* doc = GetEditorDoc();
        TxFilePos pos = caretPos;
        // The offset is applied to a copy, so a failed or zero move leaves the caret and selection
        // untouched. The recorded Shift state is passed on to MoveCaretTo.
        if (doc && doc->OffsetPosition(&pos, macro_event::CaretCount(event)) && pos != caretPos) {
            MoveCaretTo(pos, macro_event::Shift(event), true);
        }
        break;
    }
    default:
        break;
    }
}
