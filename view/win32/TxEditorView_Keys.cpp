// The editor view's keyboard and IME front: navigation keys, typed characters with lead and
// trail byte pairing, the IME's open status and reconversion, and the panes the view fills.
#include "view/win32/TxEditorView.h"

#include <imm.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "base/Sjis.h"
#include "document/EditorDoc.h"
#include "framework/CmdUI.h"
#include "framework/StatusBar.h"
#include "framework/UiSeams.h"
#include "resources/CommandIds.h"
#include "settings/ColorTable.h"
#include "settings/OptionVariables.h"
#include "view/KeyMacro.h"
#include "view/LeadBytePairing.h"
#include "view/StatusPanes.h"

namespace {
// One waiting lead byte for the program, and the window it was typed into.
TxLeadBytePairing g_pendingLead;
HWND g_pendingLeadWindow = nullptr;
// The code HandleCharInput last accepted: a completed pair is recorded whole.
unsigned g_acceptedChar = 0;

// The high bit of GetKeyState means the key is down; the low bit is the toggle state and must be
// ignored.
bool KeyDown(int key) { return (GetKeyState(key) & 0x8000) != 0; }

// Movement ids of the keys: plain, with Ctrl, with Ctrl and Shift (0: not handled). An id with an
// extending twin (the id after it) extends with Shift.
struct KeyRow {
    UINT key;
    UINT plain;
    UINT ctrl;
    UINT ctrlShift;
    bool plainHasTwin;
    bool ctrlHasTwin;
};

// Shift+Left is 35239 plus 1, whereas Ctrl+Shift+Left is looked up as 35244. The page keys have 0
// for Ctrl+Shift and so are passed on as unhandled.
const KeyRow kKeys[] = {
    {VK_PRIOR, 35255, 35263, 0, true, false},   {VK_NEXT, 35257, 35264, 0, true, false},
    {VK_END, 35249, 35261, 35262, true, true},  {VK_HOME, 35247, 35259, 35260, true, true},
    {VK_LEFT, 35239, 35243, 35244, true, true}, {VK_RIGHT, 35241, 35245, 35246, true, true},
    {VK_UP, 35251, 35266, 35268, true, false},  {VK_DOWN, 35253, 35265, 35267, true, false},
};

bool IsBlankByte(char c) { return c == ' ' || c == '\t'; }
}  // namespace

void TxEditorView::DropPendingLeadByte() { g_pendingLead.Clear(); }

// Navigation keys.

void TxEditorView::OnKeyDown(UINT key, UINT repeat, UINT flags) {
    // While a mouse operation is being tracked, keys must not move the caret under it.
    if (trackState != 0) return;
    const bool ctrl = KeyDown(VK_CONTROL);
    const bool shift = KeyDown(VK_SHIFT);
    // An open popup has first claim on a key; what it takes neither moves the caret nor is
    // recorded here.
    if (PopupTakesKey(key, flags, ctrl, shift)) return;
    int steps = 0;
    if (HandleNavigationKey(key, ctrl, shift, &steps) == 0) {
        CView::OnKeyDown(key, repeat, flags);
        return;
    }
    const bool vertical = key == VK_UP || key == VK_DOWN;
    // Recording follows the handling, so only keys that were acted on enter the macro. A step
    // count is kept for Up and Down alone; other keys store 0.
    TheKeyMacro().Record(macro_event::KeyDown(key, ctrl, shift, vertical ? steps : 0));
}

// Returns the number of steps run, with 0 meaning that the key is not handled here. The steps
// argument may bring in a wanted count for plain Up and Down and takes back the count used.
int TxEditorView::HandleNavigationKey(UINT key, bool ctrl, bool shift, int* steps) {
    if (key == VK_DELETE) {
        // The caller records the key press itself, so the command runs without a record of its
        // own; otherwise playback would delete twice.
        RunUnrecordedCommand(57632);
        return 1;
    }
    const KeyRow* row = std::find_if(std::begin(kKeys), std::end(kKeys), [key](const KeyRow& r) { return r.key == key; });
    if (row == std::end(kKeys)) return 0;
    UINT id = 0;
    if (ctrl && shift) {
        id = row->ctrlShift;
    } else if (ctrl) {
        id = row->ctrl + (shift && row->ctrlHasTwin ? 1 : 0);
    } else {
        id = row->plain;
        // The half-page option swaps the ids before Shift is applied, so the twin rule still
        // holds: Shift+Page Down becomes 35318 instead of 35258.
        if ((key == VK_PRIOR || key == VK_NEXT) && g_optHalfPageKeys) id = key == VK_PRIOR ? 35315 : 35317;
        if (shift && row->plainHasTwin) ++id;
    }
    if (id == 0) return 0;
    const bool vertical = (key == VK_UP || key == VK_DOWN) && !ctrl;
    // Up and Down without Ctrl may run several steps, limited to 15: a request for 20 runs 15, and
    // none or 0 runs 1.
    const int count = vertical ? std::clamp(steps && *steps > 0 ? *steps : 1, 1, 15) : 1;
    for (int i = 0; i < count; ++i) {
        RunMoveCommand(id);
        // The window is repainted after every second step, so a long run shows the caret moving
        // instead of leaping.
        if (i % 2 == 1 && m_hWnd) ::UpdateWindow(m_hWnd);
    }
    if (steps) *steps = count;
    return count;
}

// Typed characters.

void TxEditorView::OnChar(UINT code, UINT repeat, UINT flags) {
    if (trackState != 0) {
        // During tracking Escape ends the operation and any other character is dropped.
        if (code == 27) EndTracking();
        return;
    }
    const bool ctrl = KeyDown(VK_CONTROL);
    const bool shift = KeyDown(VK_SHIFT);
    // The popup receives the address of the code, so the code below works with whatever value it
    // leaves there.
    if (PopupTakesChar(&code, ctrl, shift)) return;
    // A lead byte on its own returns false and is not recorded; the trail byte that completes it
    // records the full code.
    if (HandleCharInput(code, ctrl, shift)) TheKeyMacro().Record(macro_event::Char(g_acceptedChar, ctrl, shift));
}

bool TxEditorView::CheckStreamForTyping() { return CheckSelectionMode(SELECTION_STREAM, false); }

// The result tells the caller whether to record the character. It is false for refused input and
// for a lead byte still waiting for its partner.
bool TxEditorView::HandleCharInput(UINT ch, bool ctrl, bool shift) {
    TxEditorDoc* doc = GetEditorDoc();
    if (!doc) return false;
    g_acceptedChar = ch;
    // A control character or a different window ends the wait, so a lead byte typed in one view
    // cannot join a trail byte typed in another.
    if (ch < 32 || m_hWnd != g_pendingLeadWindow) g_pendingLead.Clear();
    switch (ch) {
    case 8:
        // Edit-prohibited text cannot lose a character: Backspace only steps back.
        if (doc->IsEditProhibited()) RunMoveCommand(35239);
        else RunUnrecordedCommand(35271);
        return true;
    case 9:
        return InsertTypedTab(shift);
    case 13:
        // When OnEnterKey takes the key, no newline is inserted, but the key still counts as
        // handled and is recorded.
        if (OnEnterKey()) return true;
        if (!CheckStreamForTyping()) return false;
        InsertNewline(false, shift);
        return true;
    case 27:
        // Escape works in stages: a locked selection is only unlocked and remains selected.
        // Otherwise the search highlight goes only if nothing is selected and no macro is playing,
        // so a first Escape drops the selection and the next one the highlight.
        if (SelectionLocked()) {
            stickySelect = 0;
            RefreshCaret(false);
        } else {
            if (!HasSelection() && TheKeyMacro().State() != kMacroPlaying && doc->HighlightPattern()) {
                doc->ClearHighlightPattern();
            }
            CancelSelection();
        }
        return true;
    default:
        break;
    }
    // Checked only after the switch, so Backspace and Escape also work with a rectangle selection.
    // Tab and Enter make the check themselves.
    if (!CheckStreamForTyping()) return false;
    if (ch < 32) {
        BeepIfAllowed();
        return false;
    }
    bool inserted = false;
    // A code above 0xFF is a complete two-byte character and is split with the high byte first:
    // 0x82A0 becomes 0x82, 0xA0. It needs no pairing.
    if (ch > 0xFF) {
        const char pair[2] = {static_cast<char>(ch >> 8), static_cast<char>(ch & 0xFF)};
        inserted = ReplaceSelection(pair, 2, true);
    } else {
        // Two-byte characters can also arrive as one message per byte. Feed holds a lead byte
        // until its trail byte comes; the beep tells that an earlier lead byte was lost.
        const TxTypedByte typed = g_pendingLead.Feed(static_cast<unsigned char>(ch));
        if (typed.droppedLead) BeepIfAllowed();
        if (typed.action == TxTypedByte::kWait) {
            g_pendingLeadWindow = m_hWnd;
            return false;
        }
        if (typed.action == TxTypedByte::kPair) {
            // Replaces the trail byte stored at the top, so the macro gets the whole character.
            g_acceptedChar = typed.code;
            const char pair[2] = {static_cast<char>(typed.code >> 8), static_cast<char>(typed.code & 0xFF)};
            inserted = ReplaceSelection(pair, 2, true);
        } else if (ch == ' ' && doc->IsEditProhibited() && g_optSpaceScrollsReadOnly) {
            ScrollByThirdPage(shift);
            return true;
        } else {
            const char byte = static_cast<char>(ch);
            inserted = ReplaceSelection(&byte, 1, true);
            // Indentation is adjusted after the character is in the text, and not at all if the
            // insertion failed.
            if (inserted && IsElectricChar(ch)) SmartIndentCaretLine();
        }
    }
    if (inserted && g_optHideMouseWhileTyping && trackState == 0 && !CompletePopup()) HideMousePointer();
    // Reached even when nothing was inserted, so the character is still recorded as typed.
    return true;
}

bool TxEditorView::InsertTypedTab(bool shift) {
    TxEditorDoc* doc = GetEditorDoc();
    if (!CheckStreamForTyping()) return false;
    // With a selection spanning lines, Tab runs a command on it instead of replacing the selected
    // text.
    if (HasSelection() && selOriginPos.line != caretPos.line) {
        RunUnrecordedCommand(shift ? 35211 : 35210);
        return true;
    }
    // The minimum of 1 protects the division below from a zero tab width.
    const int tab = std::max(doc->TabWidth(), 1);
    if (shift) {
        const int column = caretDisplay.column;
        if (column > 0) {
            TxFilePos pos;
            // Shift+Tab moves the caret to the previous tab stop without changing text.
            // Subtracting 1 first makes a caret already on a stop go back a full one: with width
            // 4, columns 8 and 6 both lead to 4.
            DisplayToFile(TxDisplayPos{caretDisplay.row, ((column - 1) / tab) * tab}, &pos);
            MoveCaretTo(pos, false, true);
        }
        return true;
    }
    InsertTabOrSpaces();
    return true;
}

// The IME.

LRESULT TxEditorView::OnImeNotify(WPARAM command, LPARAM data) {
    if (command == IMN_SETOPENSTATUS) {
        const bool open = Ui().getImeOpenStatus(m_hWnd);
        // Once the IME is closed, by whatever means, there is nothing left to switch off after a
        // reconversion.
        if (!open) imeOpenedForReconvert = false;
        if (open != imeWasOpen) {
            imeWasOpen = open;
            // The caret is rebuilt only if its colour depends on the IME state. Resetting
            // caretShape discards the remembered shape, so that RefreshCaret does not keep the old
            // caret.
            if (g_colorCaretImeOn != g_colorCaretImeOff) {
                caretShape = -1;
                RefreshCaret(false);
            }
        }
    }
    return CView::OnImeNotify(command, data);
}

void TxEditorView::BuildReconvertString(struct tagRECONVERTSTRING* out, const char* text, unsigned n) {
    RECONVERTSTRING* record = out;
    // The block is a 32-byte header, the n text bytes and a terminating zero, so out must have
    // room for n + 33 bytes: 4 bytes of text need 37.
    record->dwSize = n + 33;
    record->dwVersion = 0;
    record->dwStrLen = n;
    record->dwStrOffset = 32;
    record->dwCompStrLen = n;
    // The composition and target offsets count from the start of the string, not of the record, so
    // 0 with length n marks the whole text.
    record->dwCompStrOffset = 0;
    record->dwTargetStrLen = n;
    record->dwTargetStrOffset = 0;
    char* bytes = reinterpret_cast<char*>(record) + 32;
    std::memcpy(bytes, text, n);
    bytes[n] = '\0';
}

namespace {
// The text and span to reconvert, leading blanks dropped; false (with the message) when there
// is none.
bool ReconvertSpan(TxEditorView& view, std::string* text, TxFilePos* start, TxFilePos* end) {
    if (view.SelectionModeValue() == SELECTION_RECTANGLE) {
        ShowStatusError("矩形選択中は再変換できません.");
        return false;
    }
    // Falls back to the word at the caret. Text of blanks alone is refused, and so is empty text,
    // for which all_of is true.
    if (!view.GetSelectionOrWord(*text, start, end) ||
        std::all_of(text->begin(), text->end(), [](char c) { return IsBlankByte(c); })) {
        ShowStatusError("再変換に適当な文字列ではありません.");
        return false;
    }
    std::size_t blanks = 0;
    while (blanks < text->size() && IsBlankByte((*text)[blanks])) ++blanks;
    text->erase(0, blanks);
    // The start moves along with the dropped blanks, so span and text stay in step: "  ab" at
    // offset 4 becomes "ab" at 6. Trailing blanks are kept.
    start->offset += static_cast<int>(blanks);
    return true;
}
}  // namespace

LRESULT TxEditorView::OnImeRequest(WPARAM command, LPARAM data) {
    if (command != IMR_RECONVERTSTRING) return CView::OnImeRequest(command, data);
    TxEditorDoc* doc = GetEditorDoc();
    // Zero tells the IME that there is nothing to reconvert. Focus is required because the request
    // concerns the window being typed into.
    if (!doc || ::GetFocus() != m_hWnd || doc->IsEditProhibited()) return 0;
    std::string text;
    TxFilePos start, end;
    if (!ReconvertSpan(*this, &text, &start, &end)) return 0;
    DismissCompletePopup();
    // The selection is set to exactly the text handed over, since a word at the caret may not have
    // been selected and leading blanks were dropped.
    SetSelection(start, end);
    ScrollToSelection();
    const unsigned n = static_cast<unsigned>(text.size());
    auto* record = reinterpret_cast<RECONVERTSTRING*>(data);
    // The caller's buffer says its size; a short one is answered with the size it needs.
    if (record && record->dwSize >= n + 33) {
        BuildReconvertString(record, text.data(), n);
        // Set only once the text has been delivered, not when the IME merely asks for the size
        // with a null pointer.
        imeOpenedForReconvert = g_optImeOffAfterReconvert != 0;
    }
    return n + 33;
}

// Starts a reconversion from the editor's side, whereas OnImeRequest answers one begun by the IME;
// both use the same span and record layout.
bool TxEditorView::ReconvertSelection() {
    TxEditorDoc* doc = GetEditorDoc();
    if (!doc || doc->IsEditProhibited()) return false;
    std::string text;
    TxFilePos start, end;
    if (!ReconvertSpan(*this, &text, &start, &end)) return false;
    SetSelection(start, end);
    ScrollToSelection();
    ::UpdateWindow(m_hWnd);
    const unsigned n = static_cast<unsigned>(text.size());
    std::vector<char> buffer(n + 33);
    auto* record = reinterpret_cast<RECONVERTSTRING*>(buffer.data());
    BuildReconvertString(record, text.data(), n);
    if (HIMC context = ImmGetContext(m_hWnd)) {
        ImmSetCompositionStringA(context, SCS_SETRECONVERTSTRING, record, n + 33, nullptr, 0);
        // Each context obtained from ImmGetContext must be released for the same window.
        ImmReleaseContext(m_hWnd, context);
    }
    imeOpenedForReconvert = g_optImeOffAfterReconvert != 0;
    return true;
}

// Status panes and messages.

bool TxEditorView::UpdateStatusPane(CCmdUI* ui) {
    TxEditorDoc* doc = GetEditorDoc();
    switch (ui->m_nID) {
    case 59140: {
        // Option 1 means insert mode at all times, 0 follows the current insert state, and any
        // other value shows overwrite.
        const bool inserts = g_optInsertMode == 1 || (g_optInsertMode == 0 && g_insertState != 0);
        ui->Enable(true);
        ui->SetText(ModePaneText(SelectionLocked(), selectionMode == SELECTION_RECTANGLE, inserts));
        return true;
    }
    case 59141: {
        const char* text = "";
        // RecPaneText supplies both the enabled state and the text, so it has to run before
        // SetText.
        ui->Enable(TheKeyMacro().RecPaneText(&text));
        ui->SetText(text);
        return true;
    }
    case 35001: {
        ui->Enable(true);
        // Positions are counted from 0 internally and shown from 1. Without a document the display
        // position is the only one available.
        if (g_optNumberDisplayRows || !doc) {
            ui->SetText(PositionPaneText(caretDisplay.row + 1, caretDisplay.column + 1).c_str());
        } else {
            TxTextLine* line = doc->GetLine(caretPos.line);
            // Measured from the line start: rows broken early would give a wrong column.
            const int column = line ? doc->MeasureColumns(line->Text(), std::min(caretPos.offset, line->Length())) : 0;
            ui->SetText(PositionPaneText(caretPos.line + 1, column + 1).c_str());
        }
        return true;
    }
    case 35002:
        ui->Enable(true);
        ui->SetText(CharCodePaneText().c_str());
        return true;
    default:
        return false;
    }
}

// What is shown depends on the selection: the size of a rectangle, the character code or line end
// at a bare caret, the number of rows for a selection over several, and otherwise its characters
// and bytes.
std::string TxEditorView::CharCodePaneText() {
    TxEditorDoc* doc = GetEditorDoc();
    if (!doc) return std::string();
    if (selectionMode == SELECTION_RECTANGLE) {
        return RectangleSizeText(caretDisplay.column - selOriginDisplay.column, caretDisplay.row - selOriginDisplay.row);
    }
    if (selOriginPos == caretPos) {
        TxTextLine* line = doc->GetLine(caretPos.line);
        if (!line) return std::string();
        if (caretPos.offset < line->Length()) {
            return CharCodeText(line->Text() + caretPos.offset, line->Length() - caretPos.offset, doc->GetKanjiCode(),
                                g_optStatusCodeSjis != 0);
        }
        // At the end of a line there is no character to show, so its terminator is described,
        // along with whether another line follows.
        return LineEndText(line->Terminator(), line->next != nullptr);
    }
    TxFilePos first = selOriginPos, last = caretPos;
    OrderPositions(&first, &last);
    // Counts in the same unit as the position pane, display rows or file lines. A selection within
    // a single row or line goes on to the character count.
    if (g_optNumberDisplayRows) {
        TxDisplayPos a = selOriginDisplay, b = caretDisplay;
        if (b.row < a.row || (b.row == a.row && b.column < a.column)) std::swap(a, b);
        if (a.row != b.row) return RowCountText(CoveredRows(a.row, b.row, b.column));
    } else if (first.line != last.line) {
        return RowCountText(CoveredRows(first.line, last.line, last.offset));
    }
    TxTextLine* line = doc->GetLine(first.line);
    int characters = 0;
    if (line) {
        const char* end = line->Text() + std::min(last.offset, line->Length());
        // Stepping by Shift-JIS character counts a two-byte character once, while the offsets
        // below count bytes: one ASCII letter and one kanji give 2 characters and 3 bytes.
        for (const char* p = line->Text() + first.offset; p < end; p = sjis::NextChar(p, end)) ++characters;
    }
    return SpanSizeText(characters, last.offset - first.offset);
}

void TxEditorView::ShowPositionMessage(const TxFilePos* pos) {
    TxEditorDoc* doc = GetEditorDoc();
    // A null position is a request to clear the message.
    if (!pos || !doc) {
        ShowStatusMessage(nullptr);
        return;
    }
    TxTextLine* line = doc->GetLine(pos->line);
    // The offset is limited to the line's length, so a position past the end shows the column of
    // the line end.
    const int column = line ? doc->MeasureColumns(line->Text(), std::min(pos->offset, line->Length())) : 0;
    ShowStatusMessage(PositionPaneText(pos->line + 1, column + 1).c_str());
}

void TxEditorView::ShowCaretPositionMessage() { ShowPositionMessage(&caretPos); }

void TxEditorView::ClearStatusMessage() { ShowStatusMessage(nullptr); }

void TxEditorView::RefreshCaretPanes() {
    CFrameWnd* frame = GetParentFrame();
    // The status bar is shared by the frame's views, so only the active one may write to it.
    if (!frame || frame->GetActiveView() != this) return;
    // The cast gives null when the frame has no status bar or the bar is of another type, and then
    // nothing is updated.
    if (auto* bar = dynamic_cast<CStatusBar*>(frame->GetControlBar(AFX_IDW_STATUS_BAR))) {
        bar->UpdatePane(ID_INDICATOR_POSITION, this);
        bar->UpdatePane(ID_INDICATOR_CHAR_CODE, this);
    }
}
