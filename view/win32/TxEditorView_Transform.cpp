// The text transformations bound to the view: line ends and kanji code, width and kana
// conversion, mail quotes, sorting, alignment, date and time, the RGB value, transpositions,
// newlines at wraps, joining lines, and the blanks of the Tab key and of spaces-to-the-guide.
#include "view/win32/TxEditorView.h"

#include "resources/CommandIds.h"

#include "base/Sjis.h"
#include "document/CharWidth.h"
#include "document/DocLanguage.h"
#include "document/DocumentSettings.h"
#include "document/EditorDoc.h"
#include "document/SearchState.h"
#include "document/SelectionCodeConvert.h"
#include "document/commands/AlignCommand.h"
#include "document/commands/ConvertCommand.h"
#include "document/commands/EncodingCommand.h"
#include "document/commands/LineReverseCommand.h"
#include "document/commands/LineSortCommand.h"
#include "document/commands/LineTermCommand.h"
#include "document/commands/MoveCommand.h"
#include "document/commands/NewlineCommand.h"
#include "document/commands/QuoteCommand.h"
#include "document/commands/RectangleConvertCommand.h"
#include "document/commands/ReplaceCommand.h"
#include "document/commands/UnquoteCommand.h"
#include "language/LangProperty.h"
#include "settings/OptionVariables.h"
#include "settings/SettingRow.h"
#include "view/LanguageOfDocument.h"
#include "view/TextTransforms.h"
#include "view/win32/TransformDialogs.h"
#include "view/win32/ViewCommandHints.h"

#include <imm.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

// Turns a command id into an edit of the document. RunTransformCommands maps the id to one step;
// the steps that edit text first check that the document may be edited, then work out a range or a
// replacement text, and either replace the selection or hand a command object to the document.
// RunTransformCommand is the shared last step for commands that need no caret placing of their
// own, while the transpositions call ExecuteCommand themselves and then move the caret. The last
// chosen colour, kept in a settings row, and the replaceable clock carry over from one call to the
// next.
TxSettingRow& ColorValueRow() {
    static TxSettingRow row("Workspace", "ColorVal", 0xFFFFFF);
    return row;
}

// Conversion kinds of the fixed conversion commands 35323-35337 (35329 opens the dialog).
int FixedConversionKind(UINT id) {
    // Indexed by the distance from ID_WIDE_ALL, so the fifteen ids must stay consecutive and in
    // this order. The seventh entry, for 35329, is 0, which the caller takes as "no fixed
    // conversion".
    static const int kKinds[] = {0x3F00, 0x100, 0x200, 0x300, 0x800, 0x3700, 0, 0x3F, 0x1, 0x2, 0x3, 0x8, 0x37,
                                 char_width::kToKatakana, char_width::kToHiragana};
    return id >= ID_WIDE_ALL && id <= ID_TO_HIRAGANA ? kKinds[id - ID_WIDE_ALL] : 0;
}

// The code the conversion commands 35347-35351, 35354 and 35395 read the selection in, -1 for other ids.
int KanjiCodeOfConvertCommand(UINT id) {
    // 0 is a real code here (ID_CONVERT_AUTO), so other ids need -1 and the caller tests for >= 0.
    switch (id) {
    case ID_CONVERT_FROM_EUC: return 4;
    case ID_CONVERT_FROM_JIS: return 5;
    case ID_CONVERT_FROM_UTF8: return 6;
    case ID_CONVERT_FROM_UNICODE_LE: return 7;
    case ID_CONVERT_FROM_UNICODE_BE: return 10;
    case ID_CONVERT_AUTO: return 0;
    case ID_CONVERT_FROM_UTF7: return 8;
    default: return -1;
    }
}

// No set command uses code 0, so 0 can mean that the id is not one of them.
int KanjiCodeOfSetCommand(UINT id) {
    switch (id) {
    case ID_KANJI_SJIS: return 3;
    case ID_KANJI_EUC: return 4;
    case ID_KANJI_JIS: return 5;
    case ID_KANJI_UTF8: return 6;
    case ID_KANJI_UNICODE_LE: return 7;
    case ID_KANJI_UTF7: return 8;
    case ID_KANJI_UTF8N: return 9;
    case ID_KANJI_UNICODE_BE: return 10;
    default: return 0;
    }
}

// Takes 0xRRGGBB and gives a COLORREF, which holds red in its low byte: 0xFF8000 becomes 0x0080FF.
COLORREF SwapRedBlue(int rgb) {
    return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

// The inverse of SwapRedBlue: the COLORREF 0x0080FF gives 0xFF8000 again.
int RgbOf(COLORREF color) { return (GetRValue(color) << 16) | (GetGValue(color) << 8) | GetBValue(color); }

// GetLocalTime has the system's calling convention, which the clock seam's type does not carry.
void LocalTime(SYSTEMTIME* now) { GetLocalTime(now); }

// The local time for the date and time commands; tests may fix it.
void (*g_clock)(SYSTEMTIME*) = LocalTime;

}  // namespace

// Null restores the system clock, so g_clock is never null and InsertDateTime can call it
// unchecked.
void SetTransformClock(void (*clock)(SYSTEMTIME*)) { g_clock = clock ? clock : LocalTime; }

// True means that the id belongs to this view's transformations, not that the text changed: a step
// that refuses or finds nothing to do still counts as handled. The switch comes first, then the
// three id tables.
bool TxEditorView::RunTransformCommands(UINT id) {
    if (RunRuledLineCommands(id) || RunHtmlCommands(id)) return true;
    TxEditorDoc* doc = GetEditorDoc();
    if (!doc) return false;
    switch (id) {
    case ID_LINE_END_CRLF:
    case ID_LINE_END_LF:
    case ID_LINE_END_CR:
        ChangeLineEnds(id == ID_LINE_END_CRLF ? kLineEndCrLf : id == ID_LINE_END_LF ? kLineEndLf : kLineEndCr);
        return true;
    case ID_INSERT_CONTROL_CODE:
        InsertControlCode();
        return true;
    case ID_WIDE_CHOOSE:
    case ID_NARROW_CHOOSE:
        ConvertCharactersWithDialog(id == ID_WIDE_CHOOSE ? 1 : 0);
        return true;
    case ID_MAIL_QUOTE_INSERT:
    case ID_MAIL_QUOTE_REMOVE:
        QuoteLines(id == ID_MAIL_QUOTE_INSERT);
        return true;
    case ID_INSERT_DATE:
    case ID_INSERT_TIME:
    case ID_INSERT_DATE_TIME:
        // Each flag is switched off only by the command for the other part, so ID_INSERT_DATE_TIME
        // passes true for both.
        InsertDateTime(id != ID_INSERT_TIME, id != ID_INSERT_DATE);
        return true;
    case ID_SORT_ASCENDING:
    case ID_SORT_DESCENDING:
    case ID_REVERSE_LINES:
        OrderLines(id);
        return true;
    case ID_RELAYOUT:
        CycleLayout();
        return true;
    case ID_INSERT_WRAP_BREAKS:
        InsertNewlinesAtWraps();
        return true;
    case ID_INSERT_RGB:
        InsertRgbValue();
        return true;
    case ID_SWAP_CHARS:
        TransposeChars();
        return true;
    case ID_SWAP_WORDS:
        TransposeWords();
        return true;
    case ID_SWAP_LINES:
        TransposeLines();
        return true;
    case ID_ALIGN_LEFT:
    case ID_ALIGN_RIGHT:
    case ID_ALIGN_CENTER:
        // The alignment number is the id's distance from ID_ALIGN_LEFT, so left is 0 and the order
        // of the ids fixes the numbers the align command receives.
        AlignLines(static_cast<int>(id - ID_ALIGN_LEFT));
        return true;
    case ID_JOIN_LINES:
    case ID_LINE_BREAKS_TO_SPACES:
        JoinLines(id == ID_LINE_BREAKS_TO_SPACES ? " " : "");
        return true;
    case ID_INSERT_BLANKS_TO_GUIDE:
        InsertSpacesToGuide();
        return true;
    default:
        break;
    }
    if (int code = KanjiCodeOfConvertCommand(id); code >= 0) {
        ConvertSelectionFromCode(code);
        return true;
    }
    if (int code = KanjiCodeOfSetCommand(id)) {
        SetFileKanjiCode(code);
        return true;
    }
    if (int kind = FixedConversionKind(id)) {
        ConvertCharacters(kind);
        return true;
    }
    return false;
}

// The commands get their range in document order, which no longer tells at which end the caret
// stood; this value carries that. Without a selection it is 1.
int TxEditorView::SelectionDirection() const { return caretPos < selOriginPos ? -1 : 1; }

// The display column of the selection's earlier end, whichever way it was made. Blanks that
// replace the selection begin there, so their width must be measured from it.
int TxEditorView::SelectionStartColumn() const {
    if (!HasSelection()) return caretDisplay.column;
    return selOriginPos < caretPos ? selOriginDisplay.column : caretDisplay.column;
}

void TxEditorView::InsertTabOrSpaces() {
    if (!CheckEditable(false) || !CheckSelectionMode(SELECTION_STREAM, false)) return;
    TxEditorDoc* doc = GetEditorDoc();
    const std::string text = text_transform::TabOrSpacesText(SelectionStartColumn(), doc->TabWidth(), doc->GetSpacesForTab());
    ReplaceSelection(text.data(), static_cast<int>(text.size()), true);
}

void TxEditorView::InsertSpacesToGuide() {
    if (!CheckEditable(false) || !CheckSelectionMode(SELECTION_STREAM, false)) return;
    TxEditorDoc* doc = GetEditorDoc();
    const TxLangProperty* property = LanguagePropertyOf(doc);
    const int column = SelectionStartColumn();
    // Without a language property there are no guide columns, and -1 goes on as the target.
    const int target = property ? text_transform::NextGuideColumn(column, property->guideColumns, property->guideStep) : -1;
    const std::string text = text_transform::FillToColumnText(column, target, doc->TabWidth(), doc->GetSpacesForTab());
    // No text to fill with and a refused replacement both end in the beep; the empty case never
    // reaches ReplaceSelection.
    if (text.empty() || !ReplaceSelection(text.data(), static_cast<int>(text.size()), false)) BeepIfAllowed();
}

// Runs the command and applies the document's hint to this view only when it succeeded. Callers
// create the command with new and neither use nor delete it afterwards; they use the result to
// choose a message or a beep.
bool TxEditorView::RunTransformCommand(TxEditorCommand* command) {
    TxEditorDoc* doc = GetEditorDoc();
    if (doc->ExecuteCommand(command, this)) {
        ApplyDocumentHint(this, doc);
        return true;
    }
    return false;
}

// Works on every line of the document whatever is selected, so it tests only the edit prohibition
// and not the selection mode.
void TxEditorView::ChangeLineEnds(int lineEnd) {
    TxEditorDoc* doc = GetEditorDoc();
    if (doc->IsEditProhibited()) {
        ShowStatusError("編集禁止です.");
        return;
    }
    // Keeps the range at 0 to 0 when the line count is 0, instead of ending at -1.
    const int last = std::max(0, doc->LineCount() - 1);
    if (doc->ExecuteCommand(new TxEditorLineTermCommand(0, last, lineEnd, 0), this)) KeepCaretInView(true);
}

// Reads the selected bytes as text in the given code and replaces them with the converted text. An
// empty selection or a failed conversion leaves the document untouched without a message; only a
// refused replacement beeps.
void TxEditorView::ConvertSelectionFromCode(int code) {
    if (!CheckEditable(false) || !CheckSelectionMode(SELECTION_STREAM, false)) return;
    TxFilePos start, end;
    GetSelection(&start, &end);
    if (start == end) return;
    std::string converted;
    if (!ConvertBytesFromCode(code, GetEditorDoc()->GetRangeText(start, end), &converted)) return;
    auto* command = new TxEditorReplaceCommand(start, end, converted, false);
    if (!RunTransformCommand(command)) BeepIfAllowed();
}

void TxEditorView::SetFileKanjiCode(int code) {
    GetEditorDoc()->ExecuteCommand(new TxEditorEncodingCommand(code), this);
}

void TxEditorView::InsertControlCode() {
    if (!CheckEditable(false) || !CheckSelectionMode(SELECTION_STREAM, false)) return;
    TxTransformDialogs* dialogs = TransformDialogs();
    if (!dialogs) return;
    HIMC context = ImmGetContext(m_hWnd);
    const bool imeOpen = context && ImmGetOpenStatus(context);
    // The input method is closed while the dialog is up and reopened only if it was open before.
    // The context is kept until then and must be released on every path, so the test for a
    // cancelled dialog comes after the release.
    if (imeOpen) ImmSetOpenStatus(context, FALSE);
    // The call returns the previous setting, which is put back once the dialog has closed, also
    // after a cancel.
    const bool hidden = SetHideLineCursorInactive(false);
    const int code = dialogs->ChooseControlCode(this);
    SetHideLineCursorInactive(hidden);
    if (imeOpen) ImmSetOpenStatus(context, TRUE);
    if (context) ImmReleaseContext(m_hWnd, context);
    if (code < 0) return;
    // Only negative codes mean cancel, so 0 is a valid choice; the byte is therefore passed with a
    // length of 1 and not as a terminated string.
    const char byte = static_cast<char>(code);
    ReplaceSelection(&byte, 1, false);
}

void TxEditorView::ConvertCharactersWithDialog(int direction) {
    if (!CheckEditable(false)) return;
    TxTransformDialogs* dialogs = TransformDialogs();
    if (!dialogs) return;
    // Preset for the dialog: 3 for a rectangle, 1 for a selection, 0 for the caret alone. The
    // dialog may change it through the pointer.
    int range = selectionMode == SELECTION_RECTANGLE ? 3 : HasSelection() ? 1 : 0;
    const bool hidden = SetHideLineCursorInactive(false);
    const int kind = dialogs->ChooseWidthConversion(this, direction, &range);
    SetHideLineCursorInactive(hidden);
    if (kind == 0) return;
    // Only the whole document needs a range of its own. For the other values ConvertCharacters
    // looks at the selection itself.
    if (range == 2) {
        TxFilePos end;
        GetEditorDoc()->GetEndPosition(&end);
        RunTransformCommand(new TxEditorConvertCommand(TxFilePos{0, 0}, end, 1, kind));
        return;
    }
    ConvertCharacters(kind);
}

// Handles a rectangle, a stream selection or the single character at the caret, in that order. The
// last case also moves the caret, so repeating the command works its way through the text.
void TxEditorView::ConvertCharacters(int kind) {
    TxEditorDoc* doc = GetEditorDoc();
    if (!CheckEditable(false)) return;
    if (selectionMode == SELECTION_RECTANGLE) {
        RECT r;
        if (!GetSelectionRect(&r) || r.left == r.right) return;
        TxRect rect{r.left, r.top, r.right, r.bottom};
        RunTransformCommand(new TxEditorBlockConvertCommand(rect, kind));
        return;
    }
    TxFilePos start, end;
    GetSelection(&start, &end);
    if (start != end) {
        RunTransformCommand(new TxEditorConvertCommand(start, end, SelectionDirection(), kind));
        return;
    }
    // No selection: the character at the caret, with a voicing mark after it when it takes one.
    TxTextLine* line = doc->GetLine(caretPos.line);
    // At the end of a line there is no character to convert, and control falls through to the
    // plain step forward.
    if (line && caretPos.offset < line->Length()) {
        const char* p = line->Text() + caretPos.offset;
        char out[char_width::kMaxOutput];
        int consumed = 0;
        int written = ConvertCharWidthAt(kind, p, line->Text() + line->Length(), out, &consumed);
        if (written > 0) {
            // The range covers the bytes read, not those written. A half-width katakana with its
            // voicing mark may take 2 bytes, so with the caret at offset 5 the range is 5 to 7.
            TxFilePos to{caretPos.line, caretPos.offset + consumed};
            auto* command = new TxEditorReplaceCommand(caretPos, to, written, out, false, -1);
            if (const TxFilePos* result = doc->ExecuteCommand(command, this)) MoveCaretTo(*result, false, true);
            // Also reached when the document refused the command; the caret then stays on the
            // unconverted character.
            return;
        }
    }
    // A character that this kind does not change is stepped over, so it cannot stop repeated use
    // of the command.
    TxFilePos next = caretPos;
    if (doc->NextCharPos(&next)) MoveCaretTo(next, false, true);
}

void TxEditorView::QuoteLines(bool insert) {
    if (!CheckEditable(false) || !CheckSelectionMode(SELECTION_STREAM, false)) return;
    int first = 0;
    int last = 0;
    GetSelectedLines(&first, &last);
    std::string quote = g_pMailQuote ? *g_pMailQuote : std::string();
    // The default applies to inserting only; when removing, an empty quote goes to the unquote
    // command as it is.
    if (insert && quote.empty()) quote = "> ";
    TxEditorCommand* command = insert ? static_cast<TxEditorCommand*>(new TxEditorQuoteCommand(first, last, SelectionDirection(), quote))
                                      : new TxEditorUnquoteCommand(first, last, SelectionDirection(), quote);
    if (RunTransformCommand(command)) return;
    if (insert) ShowStatusError("行が長くなりすぎるためメール引用符を挿入できません.");
    else ShowStatusError("取り除くメール引用符が見つかりません.");
}

void TxEditorView::OrderLines(UINT id) {
    if (!CheckEditable(false) || !CheckSelectionMode(SELECTION_STREAM, false)) return;
    int first = 0;
    int last = 0;
    // A single line has no order to change.
    if (GetSelectedLines(&first, &last) < 2) return;
    if (id == ID_REVERSE_LINES) {
        RunTransformCommand(new TxEditorLineReverseCommand(first, last, SelectionDirection()));
    } else if (!RunTransformCommand(new TxEditorLineSortCommand(first, last, SelectionDirection(), id == ID_SORT_ASCENDING))) {
        // Only a sort reports a refused command, and it takes the refusal to mean that the lines
        // were in order already.
        ShowStatusMessage("すでに指定順序で行が並んでいます.");
    }
}

void TxEditorView::AlignLines(int alignment) {
    if (!CheckEditable(false) || !CheckSelectionMode(SELECTION_STREAM, false)) return;
    int first = 0;
    int last = 0;
    GetSelectedLines(&first, &last);
    // The width passed on is the view's visible column count, not the document's wrap column, so
    // it varies with the window.
    RunTransformCommand(new TxEditorAlignCommand(first, last, SelectionDirection(), alignment, visibleColumns));
}

void TxEditorView::InsertDateTime(bool date, bool time) {
    if (!CheckEditable(false) || !CheckSelectionMode(SELECTION_STREAM, false)) return;
    SYSTEMTIME now;
    // One reading serves both parts, so date and time cannot fall on different sides of midnight.
    g_clock(&now);
    // Both buffers start empty, so a part that was not asked for adds nothing to the text.
    char dateText[128] = "";
    char timeText[128] = "";
    if (date) GetDateFormatA(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &now, nullptr, dateText, sizeof dateText);
    if (time) GetTimeFormatA(LOCALE_USER_DEFAULT, TIME_NOSECONDS, &now, nullptr, timeText, sizeof timeText);
    std::string text = dateText;
    if (date && time) text += ' ';
    text += timeText;
    ReplaceSelectionText(text);
}

void TxEditorView::CycleLayout() {
    TxEditorDoc* doc = GetEditorDoc();
    ++resizeStamp;
    OnJumpResult(false);
    stickySelect = 0;
    // The option gives the fixed column unless the bound language has layout overrides with
    // wrapMode 2, whose own column then wins.
    int fixed = g_optWrapColumn;
    if (const TxBindableLanguage* property = doc->LanguageState().property) {
        if (const TxDocLanguage* language = property->DocLanguage()) {
            TxLayoutOverrides overrides = language->GetLayoutOverrides();
            if (overrides.wrapMode == 2) fixed = overrides.wrapColumn;
        }
    }
    const int window = TxEditorDoc::WindowWrapColumn(visibleColumns);
    char message[128];
    // The next step follows from the document's present wrap column, so the view keeps no record
    // of where in the cycle it is.
    switch (text_transform::NextLayoutStep(doc->WrapColumn(), window, fixed, g_optThreeWayLayoutToggle != 0)) {
    case text_transform::kWrapAtFixed:
        // The document is given a width four columns larger than the wrap column: for a fixed
        // column of 80 it gets 84. The window case does the same, and 0 switches wrapping off.
        doc->OnViewWidthChanged(fixed + 4, true);
        std::snprintf(message, sizeof message, "折り返し位置を固定幅(%d)に合わせました.", fixed);
        break;
    case text_transform::kWrapAtWindow:
        doc->OnViewWidthChanged(window + 4, true);
        std::snprintf(message, sizeof message, "折り返し位置をウインドウ幅(%d)に合わせました.", window);
        break;
    default:
        doc->OnViewWidthChanged(0, true);
        std::snprintf(message, sizeof message, "%s", "折り返し表示を止めました.");
        break;
    }
    ShowStatusMessage(message);
}

void TxEditorView::InsertNewlinesAtWraps() {
    if (!CheckEditable(false) || !CheckSelectionMode(SELECTION_STREAM, false)) return;
    // Counts display rows, not document lines, since one wrapped line covers several rows.
    int first = std::min(selOriginDisplay.row, caretDisplay.row);
    int last = std::max(selOriginDisplay.row, caretDisplay.row);
    const TxDisplayPos& end = selOriginDisplay.row > caretDisplay.row ? selOriginDisplay : caretDisplay;
    // A selection that ends at column 0 holds nothing of that row. From row 3 to row 6, column 0,
    // the rows used are 3 to 5.
    if (last > first && end.column == 0) --last;
    RunTransformCommand(new TxEditorNewlineCommand(first, last));
}

void TxEditorView::InsertRgbValue() {
    if (!CheckEditable(false) || !CheckSelectionMode(SELECTION_STREAM, false)) return;
    TxEditorDoc* doc = GetEditorDoc();
    TxTransformDialogs* dialogs = TransformDialogs();
    if (!dialogs) {
        BeepIfAllowed();
        return;
    }
    // The dialog starts from the last chosen colour, white at first. The row holds it in COLORREF
    // order, so only colours parsed from text need SwapRedBlue.
    COLORREF color = static_cast<COLORREF>(ColorValueRow().GetInt()) & 0xFFFFFF;
    bool html = false;
    std::string text;
    TxFilePos start, end;
    if (GetSelectionOrWord(text, &start, &end)) {
        int rgb = text_transform::ParseHexColor(text);
        if (rgb >= 0) {
            color = SwapRedBlue(rgb);
            html = true;
            // Selecting the parsed text makes the final replacement overwrite the old colour
            // value. It stays selected if the dialog is cancelled.
            SetSelection(start, end);
        }
    }
    const bool hidden = SetHideLineCursorInactive(false);
    const bool chosen = dialogs->ChooseColorValue(this, &color);
    SetHideLineCursorInactive(hidden);
    if (!chosen) return;
    // Saved only after a confirmed choice, so a cancelled dialog keeps the earlier colour.
    ColorValueRow().SetInt(static_cast<int>(color & 0xFFFFFF));
    // The bound language decides, so a page whose language came from its extension counts too.
    const TxBindableLanguage* bound = doc->LanguageState().property;
    // A colour value found in the text has already settled the HTML form, whatever the language.
    if (!html && bound) html = text_transform::LanguageUsesHtmlColors(bound->Name());
    ReplaceSelectionText(text_transform::FormatColorValue(RgbOf(color), html, g_optColorValueBgr != 0));
}

void TxEditorView::TransposeChars() {
    if (!CheckEditable(false)) return;
    TxEditorDoc* doc = GetEditorDoc();
    CancelSelection();
    TxTextLine* line = doc->GetLine(caretPos.line);
    text_transform::CharSwap swap;
    // The plan names the first byte to replace, the new text and the caret's place afterwards.
    // Swapping keeps the byte count, so the size of the new text also gives the end of the range:
    // offset 4 with 2 bytes covers 4 to 6.
    if (!line || !text_transform::PlanCharSwap(line->Text(), line->Length(), caretPos.offset, &swap)) return;
    const int line_ = caretPos.line;
    TxFilePos from{line_, swap.offset};
    TxFilePos to{line_, swap.offset + static_cast<int>(swap.text.size())};
    if (doc->ExecuteCommand(new TxEditorReplaceCommand(from, to, swap.text, false), this)) {
        MoveCaretTo(TxFilePos{line_, swap.caretOffset}, false, true);
    }
}

// The word at or next to pos in the direction, no further than two lines away.
static bool FindWordNear(TxEditorDoc* doc, TxFilePos pos, bool forward, TxFilePos* start, TxFilePos* end) {
    const int firstLine = pos.line;
    for (;;) {
        int s = 0;
        int e = 0;
        // The starting position is tested before any step, so a word under the caret is found
        // first. Empty spans are passed over.
        if (doc->GetWordSpan(pos, &s, &e, -1, true) && e > s) {
            *start = TxFilePos{pos.line, s};
            *end = TxFilePos{pos.line, e};
            return true;
        }
        if (forward ? !doc->NextCharPos(&pos) : !doc->PrevCharPos(&pos)) return false;
        if (std::abs(pos.line - firstLine) >= 2) return false;
    }
}

void TxEditorView::TransposeWords() {
    if (!CheckEditable(false)) return;
    TxEditorDoc* doc = GetEditorDoc();
    CancelSelection();
    TxFilePos secondStart, secondEnd, firstStart, firstEnd;
    if (!FindWordNear(doc, caretPos, true, &secondStart, &secondEnd)) {
        ShowStatusError("カーソル近くに単語がありません.");
        return;
    }
    // With the caret inside the second word the search back begins at that word's start; with the
    // caret in the blanks before it, at the caret. The step back by one character then leaves the
    // second word, which would otherwise be found again.
    TxFilePos from = secondStart < caretPos ? secondStart : caretPos;
    // The first word ends before the second one starts.
    if (!doc->PrevCharPos(&from) ||
        !FindWordNear(doc, from, false, &firstStart, &firstEnd) || secondStart < firstEnd) {
        ShowStatusError("カーソル近くに単語がありません.");
        return;
    }
    const std::string first = doc->GetRangeText(firstStart, firstEnd);
    const std::string between = doc->GetRangeText(firstEnd, secondStart);
    const std::string second = doc->GetRangeText(secondStart, secondEnd);
    // One replacement spans both words and the text between them, so the swap is a single command.
    if (!doc->ExecuteCommand(new TxEditorReplaceCommand(firstStart, secondEnd, second + between + first, false), this)) {
        return;
    }
    TxFilePos caret = firstStart;
    // Puts the caret at the start of the moved first word: "foo bar" becomes "bar foo" and the
    // caret goes 3 + 1 = 4 characters on. The text between may hold a line break, so the position
    // is worked out by the document and not by adding to the offset.
    doc->OffsetPosition(&caret, static_cast<int>(second.size() + between.size()));
    MoveCaretTo(caret, false, true);
    ScrollToSelection();
}

void TxEditorView::TransposeLines() {
    if (!CheckEditable(false)) return;
    TxEditorDoc* doc = GetEditorDoc();
    CancelSelection();
    const int a = std::max(1, caretPos.line);
    if (a >= doc->LineCount()) return;
    TxTextLine* previous = doc->GetLine(a - 1);
    TxTextLine* line = doc->GetLine(a);
    if (!previous || !line) return;
    if (a + 1 < doc->LineCount()) {
        auto* command = new TxEditorMoveCommand(TxFilePos{a - 1, 0}, TxFilePos{a, 0}, 1, TxFilePos{a + 1, 0});
        if (!doc->ExecuteCommand(command, this)) return;
    } else {
        // The last line has no following line start to move to, so both lines are rewritten. The
        // upper line's break goes between them, and the new last line ends without one, as before.
        // The index is the terminator's low two bits: 1 for CR, 2 for LF, 3 for both.
        static const char* const kBreaks[] = {"", "\r", "\n", "\r\n"};
        std::string text(line->Text(), line->Length());
        text += kBreaks[previous->Terminator() & 3];
        text.append(previous->Text(), previous->Length());
        TxFilePos end;
        doc->GetEndPosition(&end);
        if (!doc->ExecuteCommand(new TxEditorReplaceCommand(TxFilePos{a - 1, 0}, end, text, false), this)) return;
    }
    // Line a now holds the former upper line.
    MoveCaretTo(TxFilePos{a, 0}, false, true);
}

void TxEditorView::JoinLines(const char* replacement) {
    if (!CheckEditable(false) || !CheckSelectionMode(SELECTION_STREAM, false)) return;
    TxEditorDoc* doc = GetEditorDoc();
    TxFilePos start, end;
    GetSelection(&start, &end);
    // Without a selection over several lines, the range is the caret's line up to the start of the
    // next, which holds just one break. The last line has nothing to join.
    if (start.line == end.line) {
        if (caretPos.line + 1 >= doc->LineCount()) return;
        start = TxFilePos{caretPos.line, 0};
        end = TxFilePos{caretPos.line + 1, 0};
    } else if (TxTextLine* before = doc->GetLine(end.line - 1)) {
        text_transform::TrimJoinRange(start, &end, before->Length());
    }
    // The search is a regular expression, so the escaped n matches line breaks; each becomes the
    // replacement, a blank or nothing.
    const int result = RunReplaceAll(start, end, "\\n", replacement, false, search_mode::kRegex, 0, true);
    if (result == -6) {
        ShowStatusError("1行が長くなりすぎるため途中で中止しました.");
    } else {
        ShowStatusMessage("");
    }
    if (result <= 0) return;
    // The joined text now stands on the start line, which is selected whole. If no line follows,
    // the selection ends at the end of the document.
    TxFilePos after{start.line + 1, 0};
    if (after.line >= doc->LineCount()) doc->GetEndPosition(&after);
    SetSelection(TxFilePos{start.line, 0}, after);
}
