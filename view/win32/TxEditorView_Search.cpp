// The view's search side: finding and selecting matches, replacing the selected match or every
// match of a range, keeping a match clear of a dialog, the document highlight, and the search
// commands (find dialogs, find next and previous, word search, other-pane search, go to line and
// the search toggles).
#include "view/win32/TxEditorView.h"

#include <algorithm>

#include "document/EditorDoc.h"
#include "document/SearchHistory.h"
#include "document/SearchResultText.h"
#include "document/SearchState.h"
#include "document/commands/DeleteCommand.h"
#include "document/commands/InsertCommand.h"
#include "document/commands/MultiReplaceCommand.h"
#include "document/commands/ReplaceCommand.h"
#include "framework/CmdUI.h"
#include "framework/UiSeams.h"
#include "framework/WaitCursor.h"
#include "language/FuzzyVariantFile.h"
#include "language/LineRegex.h"
#include "settings/OptionVariables.h"
#include "view/KeyMacro.h"
#include "view/MatchVisibility.h"
#include "view/SearchToggles.h"
#include "view/win32/SearchDialogHost.h"

using namespace search_result;

namespace {

// Runs the search commands from menu id to status message. Finds funnel into FindAndSelect, which
// asks the document for a match, selects it and returns a positive code, or zero or less on
// failure; the commands then set or clear the highlight and report the code. Replace-all variants
// only choose a range and share RunReplaceAll, while ReplaceCurrentMatch first proves that the
// selection is a match. The find string and the search options are program-wide, so a word search
// here changes what find next looks for in every view.
constexpr UINT kShowFind = 57636;
constexpr UINT kShowReplace = 57641;
constexpr UINT kFindNext = 35205;
constexpr UINT kFindPrevious = 35206;
constexpr UINT kFindWordNext = 35207;
constexpr UINT kFindWordPrevious = 35208;
constexpr UINT kGotoLine = 35209;
constexpr UINT kFindNextInOtherPane = 35307;
constexpr UINT kFindPreviousInOtherPane = 35308;
constexpr UINT kFindWordNextInOtherPane = 35309;
constexpr UINT kFindWordPreviousInOtherPane = 35310;
constexpr UINT kFuzzySettings = 35148;
constexpr UINT kVariantToggle = 35147;
constexpr UINT kClearHighlight = 35468;

// The result of a match found by a walk that may have wrapped.
int FoundCode(int mode, bool wrapped) {
    // Relies on each wrapped code being one above its plain code. Callers treat a result above
    // zero as found.
    return (search_mode::IsRegex(mode) ? kRegexFound : kFound) + (wrapped ? 1 : 0);
}

// The focused window's text when it is an edit control; false for any other window.
bool FocusedEditText(HWND focus, std::string& text) {
    // Sixteen bytes are enough: a longer class name is cut off and cannot equal EDIT, which is
    // compared without regard to case.
    char name[16] = {};
    if (!focus || !::GetClassNameA(focus, name, sizeof name) || lstrcmpiA(name, "EDIT") != 0) return false;
    const int length = ::GetWindowTextLengthA(focus);
    // One byte more than the length, because GetWindowText also writes a terminator. The resize
    // then trims to the characters really copied: a text of 5 gets a buffer of 6 and ends as 5.
    text.assign(static_cast<std::size_t>(std::max(length, 0)) + 1, '\0');
    text.resize(static_cast<std::size_t>(::GetWindowTextA(focus, &text[0], length + 1)));
    return true;
}

// Closes the input method of a window for a dialog that takes text, and opens it again after.
class ImeClosedScope {
public:
    // The state is read before the input method is closed, so the destructor reopens only what was
    // open.
    explicit ImeClosedScope(HWND window) : window_(window), wasOpen_(Ui().getImeOpenStatus(window)) {
        if (wasOpen_) Ui().setImeOpenStatus(window_, false);
    }
    ~ImeClosedScope() {
        if (wasOpen_) Ui().setImeOpenStatus(window_, true);
    }
    // A copy would reopen the input method a second time, possibly while the dialog is still up.
    ImeClosedScope(const ImeClosedScope&) = delete;
    ImeClosedScope& operator=(const ImeClosedScope&) = delete;

private:
    HWND window_;
    bool wasOpen_;
};

}  // namespace

void TxEditorView::ShowSearchResult(int code, const std::string& text) {
    const SearchReport report = SearchResultReport(code, text);
    if (report.error) ShowStatusError(report.message.c_str());
    else ShowStatusMessage(report.message.c_str());
}

// Finding and selecting.

int TxEditorView::FindAndSelect(bool forward, const std::string& text, bool matchCase, int mode,
                                const TxFilePos* start, bool forceSkip, std::uint32_t fuzzyBits) {
    // On success the match is selected and a positive code returned; on failure the document's
    // negative code goes back unchanged and the selected range is not touched.
    TxEditorDoc* doc = GetEditorDoc();
    if (!doc) return kNotFound;
    SetSelectionMode(SELECTION_STREAM, false);
    OnSearchBegin();
    TxFilePos first, last;
    GetSelection(&first, &last);
    // Without a given start the search goes on from the far side of the selection in its
    // direction, so the match already selected is not found again.
    TxFilePos pos = start ? *start : (forward ? last : first);
    // False only when searching on from a real selection. ReplaceCurrentMatch passes false for the
    // same argument when it wants a match at the start position itself.
    const bool skip = start != nullptr || forceSkip || first == last;
    bool wrapped = false;
    const bool wrap = g_optSearchWrap != 0;
    const int length = forward ? doc->FindInDocument(&pos, text, matchCase, mode, wrap, 0, &wrapped, skip, fuzzyBits)
                               : doc->FindInDocumentBackward(&pos, text, matchCase, mode, wrap, 0, &wrapped, skip,
                                                             fuzzyBits);
    // Only a negative length is a failure: a regular expression can match an empty string, which
    // has length 0.
    if (length < 0) {
        TheKeyMacro().RequestStop(false, stopMacroOnSearchFailure != 0);
        return length;
    }
    TxFilePos end = pos;
    doc->OffsetPosition(&end, length);
    // The origin goes to the end of the match and the caret to its start. If no selection can be
    // made, the caret alone moves to the match.
    if (!SetSelection(end, pos)) MoveCaretTo(pos, false, true);
    ScrollToSelection();
    OnSearchEnd();
    return FoundCode(mode, wrapped);
}

int TxEditorView::FindAndSelectForward(const std::string& text, bool matchCase, int mode, const TxFilePos* start,
                                       bool forceSkip, std::uint32_t fuzzyBits) {
    return FindAndSelect(true, text, matchCase, mode, start, forceSkip, fuzzyBits);
}

int TxEditorView::FindAndSelectBackward(const std::string& text, bool matchCase, int mode, const TxFilePos* start,
                                        bool forceSkip, std::uint32_t fuzzyBits) {
    return FindAndSelect(false, text, matchCase, mode, start, forceSkip, fuzzyBits);
}

// The word is an output: it is cleared first and stays empty when there is none, so callers can
// report it either way. The start is passed explicitly to step off the word itself: for a word at
// offsets 4 to 7, forward begins at 7 and backward at 4.
int TxEditorView::FindWordAndSelect(bool forward, std::string& word, bool matchCase, int mode,
                                    std::uint32_t fuzzyBits) {
    word.clear();
    if (!GetEditorDoc()) return kNoWord;
    SetSelectionMode(SELECTION_STREAM, true);
    TxFilePos start, end;
    if (!GetSelectionOrWord(word, &start, &end) || word.empty()) return kNoWord;
    TxFilePos from = forward ? end : start;
    return FindAndSelect(forward, word, matchCase, mode, &from, false, fuzzyBits);
}

int TxEditorView::FindWordAndSelectForward(std::string& word, bool matchCase, int mode, std::uint32_t fuzzyBits) {
    return FindWordAndSelect(true, word, matchCase, mode, fuzzyBits);
}

int TxEditorView::FindWordAndSelectBackward(std::string& word, bool matchCase, int mode, std::uint32_t fuzzyBits) {
    return FindWordAndSelect(false, word, matchCase, mode, fuzzyBits);
}

// Replacing.

bool TxEditorView::ReplaceCurrentMatch(const std::string& text, const std::string& replacement, bool matchCase,
                                       int mode, std::uint32_t fuzzyBits) {
    // True means that the selection now holds the replacement, including when it already did.
    // False means that the selection is not exactly a match or the edit was refused.
    TxEditorDoc* doc = GetEditorDoc();
    if (!doc) return false;
    SetSelectionMode(SELECTION_STREAM, true);
    TxFilePos first, last;
    GetSelection(&first, &last);
    const bool regex = search_mode::IsRegex(mode);
    // A regular expression may match nothing or take in one line break, so its selection may be
    // empty or reach into the next line. A plain match must be a non-empty piece of a single line.
    if (regex ? last.line - first.line > 1 : (first == last || first.line != last.line)) return false;
    TxFilePos at = first;
    // Searches again from the start of the selection without wrapping, and accepts only a match
    // with the same start and length. Selecting "cat" out of "cats" therefore does not count when
    // the text sought is "cats".
    const int length = doc->FindInDocument(&at, text, matchCase, mode, false, 1, nullptr, false, fuzzyBits);
    if (length < 0 || at != first || length != doc->GetRangeLength(first, last)) return false;
    std::string newText = replacement;
    // The document's search returns only a position and a length, so the pattern is run again on
    // the line to obtain the groups the replacement may refer to.
    if (regex) {
        TxLineRegex pattern;
        if (!pattern.Compile(text.c_str(), fuzzyBits | MakeRegexFlags(mode, matchCase) | regex_flags::kMultiLine, 0))
            return false;
        TxTextLine* line = doc->GetLine(first.line);
        if (!line || !pattern.SearchLine(TxLineText{line->Text(), line->length, line->Terminator()}, first.offset))
            return false;
        pattern.ExpandReplacement(replacement, newText, doc->GetNewlineString());
    }
    // Replacing a text by itself would only add an undo step, so it counts as done.
    if (doc->GetRangeText(first, last) == newText) return true;
    // Three cases: an empty replacement deletes the selection, a non-empty selection is replaced,
    // and an empty match gets the text inserted. An empty match with an empty replacement has
    // already returned above, as both texts are equal.
    TxEditorCommand* command;
    if (newText.empty()) {
        command = new TxEditorDeleteCommand(first, last, false);
    } else if (first != last) {
        command = new TxEditorReplaceCommand(first, last, static_cast<int>(newText.size()), newText.data(), false, -1);
    } else {
        command = new TxEditorInsertCommand(first, static_cast<int>(newText.size()), newText.data(), false);
    }
    const TxFilePos* result = doc->ExecuteCommand(command, this);
    if (!result) {
        if (doc->IsEditProhibited()) ShowStatusError("編集禁止です.");
        return false;
    }
    // The new text stays selected, so the next forward search starts behind it and does not find a
    // match within the replacement.
    if (!SetSelection(first, *result)) MoveCaretTo(*result, false, true);
    ScrollToSelection();
    return true;
}

// Shared end of the replace-all variants. Returns the number of replacements, or the command's
// status when that is not zero, so callers must be ready for a code in place of a count.
int TxEditorView::RunReplaceAll(TxFilePos from, TxFilePos to, const std::string& text,
                                const std::string& replacement, bool matchCase, int mode, std::uint32_t fuzzyBits,
                                bool applyHint) {
    TxEditorDoc* doc = GetEditorDoc();
    if (!doc) return 0;
    if (doc->IsEditProhibited()) {
        ShowStatusError("編集禁止です.");
        return 0;
    }
    CWaitCursor wait;
    const TxFilePos* result = doc->ExecuteCommand(
        new TxEditorMultiReplaceCommand(from, to, text, replacement, matchCase ? 1 : 0, mode, fuzzyBits), this);
    // The outcome comes back through a global, so it is copied at once, before moving the caret or
    // scrolling can run other code.
    const TxReplaceAllResult outcome = g_replaceAllResult;
    if (result && applyHint) {
        // Kind 1 gives a caret position, kind 2 a selection; if that selection cannot be made, its
        // caret end is used alone.
        if (doc->HintKind() == 1) {
            MoveCaretTo(doc->HintCaret(), false, true);
        } else if (doc->HintKind() == 2 && !SetSelection(doc->HintOrigin(), doc->HintCaret())) {
            MoveCaretTo(doc->HintCaret(), false, true);
        }
        ScrollToSelection();
    }
    // A stop with Esc keeps what was replaced (one undo step) and still reports the stop.
    return outcome.status != 0 ? outcome.status : outcome.count;
}

int TxEditorView::ReplaceAllInFile(const std::string& text, const std::string& replacement, bool matchCase, int mode,
                                   std::uint32_t fuzzyBits) {
    TxEditorDoc* doc = GetEditorDoc();
    if (!doc) return 0;
    TxFilePos end;
    doc->GetEndPosition(&end);
    // The hint is not applied here, so this call does not place the caret itself, unlike the two
    // variants below.
    return RunReplaceAll(TxFilePos{0, 0}, end, text, replacement, matchCase, mode, fuzzyBits, false);
}

int TxEditorView::ReplaceAllFromCaret(const std::string& text, const std::string& replacement, bool matchCase,
                                      int mode, std::uint32_t fuzzyBits) {
    TxEditorDoc* doc = GetEditorDoc();
    if (!doc) return 0;
    SetSelectionMode(SELECTION_STREAM, true);
    TxFilePos end;
    doc->GetEndPosition(&end);
    return RunReplaceAll(caretPos, end, text, replacement, matchCase, mode, fuzzyBits, true);
}

int TxEditorView::ReplaceAllInSelection(const std::string& text, const std::string& replacement, bool matchCase,
                                        int mode, std::uint32_t fuzzyBits) {
    TxFilePos first, last;
    if (!GetEditorDoc() || !HasSelection()) return 0;
    // A rectangle is accepted only within one display row, where it covers one unbroken range.
    // Over several rows, the range between its corners would take in text outside it.
    if (selectionMode == SELECTION_RECTANGLE && selOriginDisplay.row != caretDisplay.row) return 0;
    GetSelection(&first, &last);
    if (first == last) return 0;
    return RunReplaceAll(first, last, text, replacement, matchCase, mode, fuzzyBits, true);
}

// Keeping the match visible.

void TxEditorView::KeepMatchVisible(HWND dialog) {
    TxEditorDoc* doc = GetEditorDoc();
    if (!doc || !dialog || !m_hWnd) return;
    // The dialog's rectangle is taken in screen coordinates and mapped to the view's client area,
    // so that it can be compared with the selection's rectangle.
    RECT window;
    ::GetWindowRect(dialog, &window);
    ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&window), 2);
    TxMatchVisibility v;
    v.dialog = TxPixelRect{window.left, window.top, window.right, window.bottom};
    // A rectangular selection is treated like a single row, whatever number of rows it covers.
    const bool oneRow = selOriginDisplay.row == caretDisplay.row || selectionMode == SELECTION_RECTANGLE;
    const TxPixelRect s =
        MatchSelectionRect(ColumnToX(selOriginDisplay.column), RowToY(selOriginDisplay.row),
                           ColumnToX(caretDisplay.column), RowToY(caretDisplay.row), oneRow, marginWidth, TextRight(),
                           charWidth, lineHeight);
    v.selection = s;
    v.clientWidth = clientWidth;
    v.clientHeight = clientHeight;
    v.marginWidth = marginWidth;
    v.rulerHeight = rulerHeight;
    v.lineHeight = lineHeight;
    v.topRow = topRow;
    v.originRow = selOriginDisplay.row;
    v.caretRow = caretDisplay.row;
    v.lastRow = std::max(doc->RowCount() - 1, 0);
    // A negative answer means that no scrolling is called for.
    const int row = MatchVisibleTopRow(v);
    if (row >= 0 && row != topRow) ScrollToRow(row);
}

// The document highlight.

void TxEditorView::HighlightSearch(const std::string& text, bool matchCase, int mode, std::uint32_t fuzzyBits) {
    // With the switch off, a highlight that is already there is left as it is.
    if (!searchHighlightSwitch) return;
    if (TxEditorDoc* doc = GetEditorDoc()) doc->SetHighlightPattern(text, matchCase, mode, fuzzyBits);
}

void TxEditorView::ClearSearchHighlight() {
    if (TxEditorDoc* doc = GetEditorDoc()) doc->ClearHighlightPattern();
}

// The initial find text of the dialogs.

std::string TxEditorView::GetInitialFindText(bool forReplace, bool* selectionTaken) {
    // The sources are tried in order: the text of a focused edit control, a selection within one
    // line, the word at the caret, and last the previous find string or, for replace, nothing.
    if (selectionTaken) *selectionTaken = false;
    TxEditorDoc* doc = GetEditorDoc();
    HWND focus = ::GetFocus();
    std::string text;
    // An edit control's text is used even when it is empty; any other focused window gives the
    // last find string.
    if (focus != m_hWnd) return FocusedEditText(focus, text) ? text : g_findString;
    // A selection over several lines does not serve as a search text.
    if (!doc || selOriginPos.line != caretPos.line) return g_findString;
    if (HasSelection()) {
        if (selectionTaken) *selectionTaken = true;
        // The caret may lie before the origin, so the two ends are put in order first.
        return doc->GetRangeText(std::min(selOriginPos, caretPos), std::max(selOriginPos, caretPos));
    }
    int start = 0, end = 0;
    if (doc->GetWordSpan(caretPos, &start, &end, g_optDblClickJapaneseWords, true) && end > start) {
        const TxFilePos a{caretPos.line, start}, b{caretPos.line, end};
        // Replace acts on the selection, so the word is selected as well and the dialog is told
        // so. Find leaves the caret as it is.
        if (forReplace) {
            SetSelection(a, b);
            if (selectionTaken) *selectionTaken = true;
        }
        return doc->GetRangeText(a, b);
    }
    // Replace starts empty where there is no word; find falls back to the last find string.
    return forReplace ? std::string() : g_findString;
}

// Commands.

void TxEditorView::ShowFindDialogCommand(bool replace) {
    TxEditorDoc* doc = GetEditorDoc();
    TxSearchDialogHost* host = SearchDialogHost();
    if (!doc || !host || (replace && doc->IsEditProhibited())) return;
    stickySelect = 0;
    SetSelectionMode(SELECTION_STREAM, true);
    bool selectionTaken = false;
    // Must come before the focus moves to the view, because the text depends on which window has
    // the focus.
    const std::string text = GetInitialFindText(replace, &selectionTaken);
    ::SetFocus(m_hWnd);
    // Lives until this method returns, so the input method is opened again once the dialog call is
    // over.
    ImeClosedScope ime(m_hWnd);
    if (replace) host->RunReplaceDialog(*this, text, selectionTaken);
    else host->RunFindDialog(*this, text);
}

void TxEditorView::FindNextCommand(bool forward) {
    CWaitCursor wait;
    stickySelect = 0;
    const int mode = GetSearchMode();
    // No start is given, so repeated calls walk from match to match through the selection each one
    // leaves.
    const int result = FindAndSelect(forward, g_findString, g_searchCase != 0, mode, nullptr, false, GetFuzzyFlags());
    if (result > 0) {
        if (::GetFocus() != m_hWnd) ShowLineCursorFor(0);
        HighlightSearch(g_findString, g_searchCase != 0, mode, GetFuzzyFlags());
        ::UpdateWindow(m_hWnd);
    }
    ShowSearchResult(result, g_findString);
    OnJumpResult(result > 0);
    // After a failed search the highlight of an earlier pattern would no longer fit the message,
    // so it goes too.
    if (result <= 0) ClearSearchHighlight();
}

void TxEditorView::FindWordCommand(bool forward) {
    CWaitCursor wait;
    stickySelect = 0;
    // The word is always sought literally, whatever the regular expression option says.
    const int mode = g_searchWord ? search_mode::kPlainWord : search_mode::kPlain;
    std::string word;
    const int result = FindWordAndSelect(forward, word, g_searchCase != 0, mode, GetFuzzyFlags());
    if (result > 0) {
        // Only a successful search changes the shared state. The regular expression option goes
        // off because the word becomes the find string, and find next would otherwise read its
        // characters as a pattern.
        g_searchRegex = 0;
        HighlightSearch(word, g_searchCase != 0, mode, GetFuzzyFlags());
        ::UpdateWindow(m_hWnd);
        SetFindString(word);
    }
    ShowSearchResult(result, word);
    OnJumpResult(result > 0);
    if (result <= 0) ClearSearchHighlight();
}

void TxEditorView::OtherPaneCommand(UINT id) {
    TxEditorView* other = GetOtherPane();
    // With no second pane the command works on this one, as a plain find would.
    if (!other) other = this;
    if (other != this) ScrollToSelection();
    if (id == kFindNextInOtherPane || id == kFindPreviousInOtherPane) {
        other->FindNextCommand(id == kFindNextInOtherPane);
        return;
    }
    CWaitCursor wait;
    stickySelect = 0;
    TxEditorDoc* doc = GetEditorDoc();
    std::string word;
    TxFilePos start, end;
    // The word is taken from this pane, while the search runs in the other one from that pane's
    // own selection.
    if (!doc || !GetSelectionOrWord(word, &start, &end) || word.empty()) {
        ShowSearchResult(kNoWord, std::string());
        OnJumpResult(false);
        ClearSearchHighlight();
        return;
    }
    const int mode = g_searchWord ? search_mode::kPlainWord : search_mode::kPlain;
    const bool forward = id == kFindWordNextInOtherPane;
    const int result = other->FindAndSelect(forward, word, g_searchCase != 0, mode, nullptr, false, GetFuzzyFlags());
    if (result > 0) {
        if (other != this) other->ShowLineCursorFor(0);
        other->HighlightSearch(word, g_searchCase != 0, mode, GetFuzzyFlags());
        ::UpdateWindow(other->m_hWnd);
        g_searchRegex = 0;
        SetFindString(word);
    }
    // The message appears in the pane the command was given in, but the jump result goes to the
    // pane whose caret was to move.
    ShowSearchResult(result, word);
    other->OnJumpResult(result > 0);
    if (result <= 0) ClearSearchHighlight();
}

void TxEditorView::GotoLineCommand() {
    TxEditorDoc* doc = GetEditorDoc();
    TxSearchDialogHost* host = SearchDialogHost();
    if (!doc || !host) return;
    int fileLine = caretPos.line;
    // With a rectangular selection the line is worked out from the caret's display row, taking
    // column 0 of that row.
    if (selectionMode == SELECTION_RECTANGLE) {
        TxFilePos pos;
        DisplayToFile(TxDisplayPos{caretDisplay.row, 0}, &pos);
        fileLine = pos.line;
    }
    const bool countsRows = (g_optNumberDisplayRows & 1) != 0;
    bool byRow = false;
    int index = 0;
    bool ok;
    {
        // The input method and the inactive line cursor stay out of the way while the dialog runs.
        ImeClosedScope ime(m_hWnd);
        const bool hide = SetHideLineCursorInactive(false);
        // The dialog counts lines and rows from 1, the view from 0, hence the additions. An empty
        // document still offers one row.
        ok = host->RunGotoDialog(fileLine + 1, caretDisplay.row + 1, doc->LineCount(), std::max(doc->RowCount(), 1),
                                 countsRows, &byRow, &index);
        // Put back before the result is looked at, so a cancelled dialog restores the line cursor
        // as well.
        SetHideLineCursorInactive(hide);
    }
    if (!ok) return;
    if (byRow) JumpToDisplayLine(index, true);
    else JumpToFileLine(index, true);
}

bool TxEditorView::RunSearchCommands(UINT id) {
    switch (id) {
    case kShowFind: ShowFindDialogCommand(false); return true;
    case kShowReplace: ShowFindDialogCommand(true); return true;
    case kFindNext: case kFindPrevious: FindNextCommand(id == kFindNext); return true;
    case kFindWordNext: case kFindWordPrevious: FindWordCommand(id == kFindWordNext); return true;
    case kFindNextInOtherPane: case kFindPreviousInOtherPane:
    case kFindWordNextInOtherPane: case kFindWordPreviousInOtherPane: OtherPaneCommand(id); return true;
    case kGotoLine: GotoLineCommand(); return true;
    case kFuzzySettings:
        if (TxSearchDialogHost* host = SearchDialogHost()) host->RunFuzzyDialog();
        // The command counts as handled even when there is no dialog host.
        return true;
    case kClearHighlight: ClearSearchHighlight(); return true;
    default: break;
    }
    // Ids not in the switch may be option toggles; a null message means that the id is none of
    // them, and the caller learns that it was not handled.
    if (const char* message = ToggleSearchOption(id)) {
        ShowStatusMessage(message);
        return true;
    }
    return false;
}

bool TxEditorView::UpdateSearchCommand(CCmdUI* ui) {
    const UINT id = ui->m_nID;
    switch (id) {
    case kFindNext: case kFindPrevious: case kFindNextInOtherPane: case kFindPreviousInOtherPane:
        ui->Enable(!g_findString.empty());
        return true;
    case kClearHighlight: {
        TxEditorDoc* doc = GetEditorDoc();
        ui->Enable(doc && doc->HighlightPattern());
        return true;
    }
    // Handled apart from the other toggles, as it is usable only when there is a variant file.
    // Without one it is greyed and shown unchecked, even if the option itself is on.
    case kVariantToggle: {
        const bool usable = HasVariantFile();
        ui->Enable(usable);
        ui->SetCheck(usable ? SearchToggleCheck(id) : 0);
        return true;
    }
    default: break;
    }
    const int check = SearchToggleCheck(id);
    // A negative state marks an id that is no search toggle; it is left for the caller to update.
    if (check < 0) return false;
    ui->Enable(true);
    ui->SetCheck(check);
    return true;
}
