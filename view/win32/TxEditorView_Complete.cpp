// The view's completion commands: abbreviation expansion, keyword completion from the language,
// word completion from the document, the pop-up's hooks and the paged menu that serves when the
// pop-up cannot be made.
#include "view/win32/TxEditorView.h"

#include <algorithm>

#include "document/EditorDoc.h"
#include "document/LineScanState.h"
#include "framework/Menu.h"
#include "framework/WinApp.h"
#include "language/TextScanner.h"
#include "resources/CommandIds.h"
#include "settings/OptionVariables.h"
#include "view/CandidateMenu.h"
#include "view/CompletionCandidates.h"
#include "view/CompletionPrefix.h"
#include "view/KeyMacro.h"
#include "view/MenuLabel.h"
#include "view/win32/CandidateMenuHelp.h"
#include "view/win32/TxCompletePopup.h"

namespace {

// Shown only once the pop-up is open; the paged menu gives no such notice.
constexpr const char* kTruncatedMessage = "候補が 10000 個を超えたため, 先頭の 10000 個だけを表示しています.";

}  // namespace

bool TxEditorView::RunCompleteCommands(UINT id) {
    switch (id) {
    case ID_COMPLETE_ABBREVIATION: ExpandAbbreviation(); return true;
    case ID_COMPLETE_KEYWORD: CompleteKeyword(); return true;
    // Range 0 leaves the scan distance to the options. The second argument becomes
    // search.directions: 2 for the words before, 1 for those after, 3 for both.
    case ID_COMPLETE_WORD_AROUND: CompleteWord(0, 3); return true;
    case ID_COMPLETE_WORD_BEFORE: CompleteWord(0, 2); return true;
    case ID_COMPLETE_WORD_AFTER: CompleteWord(0, 1); return true;
    default: return false;
    }
}

// Abbreviations.

bool TxEditorView::ExpandAbbreviation() {
    TxEditorDoc* doc = GetEditorDoc();
    if (!doc || doc->IsEditProhibited() || selectionMode != SELECTION_STREAM || !g_optAbbrev || caretPos.offset == 0) {
        return false;
    }
    TxFilePos before = caretPos;
    int start = 0, end = 0;
    // The span is looked up from the character before the caret, so a caret right behind the word
    // still finds it.
    if (!doc->PrevCharPos(&before) || !doc->GetWordSpan(before, &start, &end, -1, true)) return false;
    TxTextLine* line = doc->GetLine(caretPos.line);
    const std::string word(line->Text() + start, static_cast<std::size_t>(end - start));
    std::string expansion;
    TxBindableLanguage* language = doc->LanguageState().property;
    if (language) language->FindAbbreviation(word, expansion);
    doc->ConvertNewlines(expansion);
    // The hook is asked even when there is no language to look the word up in, and its answer
    // alone decides whether the word counts as defined. Newlines are already in the document's
    // form by then.
    if (!OnExpandAbbreviation(word, expansion)) {
        ShowStatusError(("省略入力のキーワード \"" + word + "\" が定義されていません.").c_str());
        return false;
    }
    // The whole word is selected so that the expansion takes its place.
    SetSelection(TxFilePos{caretPos.line, start}, TxFilePos{caretPos.line, end});
    const bool done = ReplaceSelectionText(expansion);
    if (done) ShowStatusMessage(nullptr);
    return done;
}

// Keyword completion.

bool TxEditorView::CompleteKeyword() {
    TxEditorDoc* doc = GetEditorDoc();
    if (!doc || !CheckEditable(false) || !CheckSelectionMode(SELECTION_STREAM, false)) return false;
    TextScanner* scanner = doc->LanguageState().scanner;
    if (!scanner) return false;
    // A list still open in this view belongs to an earlier request, so it goes before the caret
    // and the word are read.
    DismissCompletePopup();
    TxTextLine* line = doc->GetLine(caretPos.line);
    if (!line) return false;
    int start = caretPos.offset, end = caretPos.offset;
    TxFilePos before = caretPos;
    const bool word = caretPos.offset > 0 && doc->PrevCharPos(&before) && doc->GetWordSpan(before, &start, &end, 0, true);
    if (!word) {
        // With no word before the caret the command goes on only if the option allows it, starting
        // from an empty span at the caret.
        if (!g_optCompleteAnywhere) return false;
        start = end = caretPos.offset;
    }
    // The state is taken at the start of the word, not at the caret, and it picks the descriptor
    // of the language in force there.
    const int state = GetLineScanState(scanner, line, start, true, nullptr);
    const LanguageDescriptor* descriptor = DescriptorForState(scanner, state);
    // The start can shift with the language family, so the prefix is cut out only after this call.
    start = KeywordPrefixStart(descriptor ? descriptor->familyName : nullptr, line->Text(), line->Length(), start, end);
    const std::string prefix(line->Text() + start, static_cast<std::size_t>(end - start));

    std::vector<std::string> raw;
    GatherKeywordCandidates(*doc, scanner, descriptor, prefix, state, raw);
    // The view can add candidates of its own here, so the list is tested for being empty only
    // afterwards.
    AddKeywordCandidates(prefix, &raw);
    if (raw.empty()) {
        ShowStatusError(("\"" + prefix + "\" で始まるキーワードが見つかりません.").c_str());
        return false;
    }
    TxCandidateSet set = PrepareCandidates(std::move(raw), doc->GetNewlineString());
    // The insertion goes at the end of the word.
    MoveCaretTo(TxFilePos{caretPos.line, end}, false, true);
    // A single candidate goes in at once, without a list.
    if (set.texts.size() == 1) {
        auto found = set.markers.find(set.texts[0]);
        const bool done = InsertCandidate(set.texts[0], prefix, found == set.markers.end() ? nullptr : &found->second);
        if (done) ShowStatusMessage(nullptr);
        return done;
    }
    // The caret has just moved, so the view is painted now, before a list opens on top of it.
    RefreshCaret(false);
    ::UpdateWindow(m_hWnd);
    TextScanner* helpScanner = g_optCompletionHelp ? scanner : nullptr;
    const bool truncated = set.truncated;
    // The texts and markers are passed as copies, so the menu below still has them if the pop-up
    // cannot be made. True here means that the list is open, not that anything has been inserted
    // yet.
    if (OpenCompletePopup(set.texts, static_cast<int>(set.longest), prefix, helpScanner, state, set.markers)) {
        if (truncated) ShowStatusMessage(kTruncatedMessage);
        return true;
    }
    const int chosen = ChooseCandidateFromMenu(set.texts, helpScanner, state);
    // Giving up the menu leaves the text as it was, but the caret stays at the end of the word,
    // where it was moved above.
    if (chosen < 0) return false;
    const std::string& candidate = set.texts[static_cast<std::size_t>(chosen)];
    auto found = set.markers.find(candidate);
    const bool done = InsertCandidate(candidate, prefix, found == set.markers.end() ? nullptr : &found->second);
    if (done) ShowStatusMessage(nullptr);
    return done;
}

// Word completion.

bool TxEditorView::CompleteWord(int range, int directions) {
    TxEditorDoc* doc = GetEditorDoc();
    if (!doc || !CheckEditable(false) || !CheckSelectionMode(SELECTION_STREAM, false)) return false;
    // At the start of a line there is no character before the caret to complete from.
    if (caretPos.offset == 0) {
        BeepIfAllowed();
        return false;
    }
    DismissCompletePopup();
    TxTextLine* line = doc->GetLine(caretPos.line);
    TxFilePos before = caretPos;
    int start = caretPos.offset, end = caretPos.offset;
    if (!doc->PrevCharPos(&before) || !doc->GetWordSpan(before, &start, &end, g_optCompletionJapaneseWords, true)) {
        // If no word is found the prefix is empty and the insertion point is the caret itself.
        start = end = caretPos.offset;
    }
    const std::string prefix(line->Text() + start, static_cast<std::size_t>(end - start));
    // A positive range overrides both options; otherwise each option is held between 0 and 10000
    // rows.
    const int rowsBefore = range > 0 ? range : std::clamp(g_optWordScanBefore, 0, 10000);
    const int rowsAfter = range > 0 ? range : std::clamp(g_optWordScanAfter, 0, 10000);
    const int maxRow = std::max(doc->RowCount() - 1, 0);
    // A distance of 0 means as far as the window shows. With the caret in row 50, a distance of 20
    // starts at row 30, while 0 starts at topRow; with topRow 40 and 25 visible rows the last row
    // is then 64.
    const int firstRow = rowsBefore > 0 ? caretDisplay.row - rowsBefore : topRow;
    const int lastRow = rowsAfter > 0 ? caretDisplay.row + rowsAfter : topRow + std::max(visibleRows, 1) - 1;
    TxWordSearch search;
    search.wordStart = TxFilePos{caretPos.line, start};
    search.prefix = prefix;
    // The rows are clamped to the document before they become lines. The caret may be scrolled out
    // of sight, so min and max here widen the range until it includes the caret's line.
    search.firstLine = std::min(doc->RowToLine(std::clamp(firstRow, 0, maxRow), nullptr), caretPos.line);
    search.lastLine = std::max(doc->RowToLine(std::clamp(lastRow, 0, maxRow), nullptr), caretPos.line);
    search.directions = directions;
    search.maxWords = std::clamp(g_optCompletionMaxWords, 1, 10000);
    search.japanese = g_optCompletionJapaneseWords;
    std::map<std::string, int> words = CollectCompletionWords(*doc, search);
    // The view may add words after the scan, so the test for an empty result follows it and
    // NearestWords is given the limit again.
    AddWordCandidates(prefix, words, search.maxWords);
    if (words.empty()) {
        ShowStatusError(("\"" + prefix + " で始まる単語が見つかりません.").c_str());
        return false;
    }
    std::vector<std::string> candidates = NearestWords(words, search.maxWords);
    MoveCaretTo(TxFilePos{caretPos.line, end}, false, true);
    // With one candidate the block below is skipped and index 0 is inserted directly.
    int chosen = 0;
    if (candidates.size() > 1) {
        RefreshCaret(false);
        ::UpdateWindow(m_hWnd);
        std::size_t longest = 0;
        for (const std::string& c : candidates) longest = std::max(longest, c.size());
        // Words from the document carry no help and no markers, hence the null scanner and the
        // empty map.
        if (OpenCompletePopup(candidates, static_cast<int>(longest), prefix, nullptr, kFirstLineState, {})) return true;
        chosen = ChooseCandidateFromMenu(candidates, nullptr, kFirstLineState);
        if (chosen < 0) return false;
    }
    const bool done = InsertCandidate(candidates[static_cast<std::size_t>(chosen)], prefix, nullptr);
    if (done) ShowStatusMessage(nullptr);
    return done;
}

// Insertion.

bool TxEditorView::InsertCandidate(const std::string& candidate, const std::string& prefix,
                                   const TxCandidateMarkers* markerIn) {
    TxEditorDoc* doc = GetEditorDoc();
    // The prefix must stand directly before the caret, as both callers arrange by moving the caret
    // to the end of the word. With the caret at offset 12 and a prefix of 3 bytes the word starts
    // at 9.
    if (!doc || caretPos.offset < static_cast<int>(prefix.size())) return false;
    const TxFilePos wordStart{caretPos.line, caretPos.offset - static_cast<int>(prefix.size())};
    // A working copy, because the expansion of the placeholders below is given the markers to
    // change while the caller's are const.
    TxCandidateMarkers markers = markerIn ? *markerIn : TxCandidateMarkers{};
    std::string text = candidate;
    std::string indent;
    BuildIndentString(indent, wordStart);
    ExpandIndentPlaceholders(text, prefix.size(), indent, &markers);
    TxKeyMacro& macro = TheKeyMacro();
    // The comparison is exact. For the prefix "pri", the candidate "Print" replaces all three
    // letters, while "print" only adds "nt"; a candidate equal to the prefix inserts nothing.
    if (text.compare(0, prefix.size(), prefix) != 0) {
        SetSelection(wordStart, caretPos);
        if (!ReplaceSelection(text.data(), static_cast<int>(text.size()), true)) return false;
        // Recorded only once the replacement has succeeded: the macro selects back over the prefix
        // and then types the whole text over it.
        macro.Record(macro_event::CaretMove(-static_cast<int>(prefix.size()), true));
        macro.RecordText(text.data(), static_cast<unsigned>(text.size()));
    } else if (text.size() > prefix.size()) {
        const std::string rest = text.substr(prefix.size());
        if (!ReplaceSelection(rest.data(), static_cast<int>(rest.size()), true)) return false;
        macro.RecordText(rest.data(), static_cast<unsigned>(rest.size()));
    }
    if (markers.Present()) {
        TxFilePos origin = wordStart, caret = wordStart;
        // Both marker offsets count from the start of the word, not from the inserted rest, so
        // both positions set out from wordStart. If either cannot be reached, the caret stays
        // after the text and no caret move is recorded.
        if (doc->OffsetPosition(&origin, markers.first) && doc->OffsetPosition(&caret, markers.last)) {
            SetSelection(origin, caret);
            // Replay starts where the insertion left the caret: after the inserted text.
            const int inserted = static_cast<int>(text.size());
            // With 10 bytes of text and markers at 4 and 7 the macro gets a move of -6, then one
            // of +3 that selects.
            if (markers.first != inserted) macro.Record(macro_event::CaretMove(markers.first - inserted, false));
            if (markers.last != markers.first) macro.Record(macro_event::CaretMove(markers.last - markers.first, true));
        }
    }
    return true;
}

// The pop-up.

TxCompletePopup* TxEditorView::CompletePopup() const {
    // The current pop-up may belong to another view. The methods below go through this test, so a
    // view never closes or feeds a list that is not its own.
    TxCompletePopup* popup = TxCompletePopup::Current();
    return popup && popup->View() == this ? popup : nullptr;
}

// False tells the completion commands to fall back on the paged menu.
bool TxEditorView::OpenCompletePopup(std::vector<std::string> candidates, int longest, const std::string& prefix,
                                     TextScanner* scanner, int state, std::map<std::string, TxCandidateMarkers> markers) {
    if (!ShowCompletePopup(this, std::move(candidates), longest, prefix, -1, scanner, state, std::move(markers))) {
        return false;
    }
    // The list is there to be clicked: a pointer hidden by typing comes back.
    RestoreMousePointer(false);
    return true;
}

void TxEditorView::DismissCompletePopup() {
    if (CompletePopup()) CloseCompletePopup();
}

// Only a pop-up that is already closing is closed, so a call that arrives while a newer list is
// open leaves that list alone.
void TxEditorView::OnClosePopup() {
    TxCompletePopup* popup = CompletePopup();
    if (popup && popup->Closing()) CloseCompletePopup();
}

// True means the pop-up has used the key. Without a pop-up of this view the answer is false, and
// the key is left to the caller; the other PopupTakes methods work the same way.
bool TxEditorView::PopupTakesKey(UINT key, UINT flags, bool ctrl, bool shift) {
    TxCompletePopup* popup = CompletePopup();
    return popup && popup->HandleKeyDown(key, flags, ctrl, shift);
}

// The character goes by pointer, which lets the pop-up hand a different one back to the caller.
bool TxEditorView::PopupTakesChar(UINT* ch, bool ctrl, bool shift) {
    TxCompletePopup* popup = CompletePopup();
    return popup && popup->HandleChar(ch, ctrl, shift);
}

bool TxEditorView::PopupTakesWheel(UINT flags, short delta) {
    TxCompletePopup* popup = CompletePopup();
    return popup && popup->HandleMouseWheel(flags, delta);
}

bool TxEditorView::PopupTakesCommand(UINT id) {
    TxCompletePopup* popup = CompletePopup();
    return popup && popup->HandleCommand(id);
}

bool TxEditorView::PopupTakesUpdate(CCmdUI* ui) {
    TxCompletePopup* popup = CompletePopup();
    return popup && popup->HandleUpdateCommand(ui);
}

// The paged menu.

int TxEditorView::ChooseCandidateFromMenu(const std::vector<std::string>& candidates, TextScanner* helpScanner,
                                          int state) {
    // The option is held between 9 and 35 candidates a page; a page also has up to two entries for
    // turning it.
    const int pageSize = std::clamp(g_optCompletionRows, 9, 35);
    const int count = static_cast<int>(candidates.size());
    POINT at;
    // The point is worked out once, so each page opens at the same place.
    GetPositionScreenPoint(caretPos, &at);
    CWnd* main = AfxGetMainWnd();
    int page = 0;
    for (;;) {
        CMenu menu;
        if (!menu.CreatePopupMenu()) return -1;
        // With 50 candidates and pages of 20, the pages hold the indexes 0 to 19, 20 to 39 and 40
        // to 49.
        const int first = page * pageSize;
        const int last = std::min(first + pageSize, count);
        if (page > 0) menu.AppendMenu(MF_STRING, kPreviousCandidatePage, "&< 前の候補");
        if (last < count) menu.AppendMenu(MF_STRING, kNextCandidatePage, "&> 次の候補");
        if (page > 0 || last < count) menu.AppendMenu(MF_SEPARATOR);
        // The set is new for each page, so accelerators have to differ only among the candidates
        // shown together.
        TxAcceleratorSet used;
        for (int i = first; i < last; ++i) {
            const std::string& candidate = candidates[static_cast<std::size_t>(i)];
            std::string label;
            if (!BuildMenuLabel(label, candidate.c_str(), 64, 0, &used)) AddFallbackAccelerator(label, &used);
            if (helpScanner) {
                const char* help = helpScanner->GetHelp(candidate.c_str(), state);
                if (help && *help) {
                    label += '\t';
                    BuildMenuLabel(label, help, 80, -1, nullptr);
                }
            }
            // Item ids start again on each page: candidate 23 on the page that begins at 20 gets
            // kFirstCandidateItem + 3, and first is added back when the choice is returned.
            menu.AppendMenu(MF_STRING, kFirstCandidateItem + static_cast<UINT>(i - first), label.c_str());
        }
        const HWND owner = main ? main->m_hWnd : m_hWnd;
        // The page only points to the candidates, so the vector must stay unchanged while the menu
        // is up.
        const TxCandidateMenuPage shown{&candidates, first, last - first, helpScanner, state};
        UINT chosen = 0;
        {
            // The inner block ends the help object as soon as the menu closes, before another page
            // can make its own.
            TxCandidateMenuHelp help(owner, shown);
            // The choice comes back as the result: nothing is posted that could meet other commands.
            chosen = menu.TrackPopupMenu(TPM_RIGHTBUTTON | TPM_RETURNCMD | TPM_NONOTIFY, at.x, at.y, owner);
        }
        if (chosen == kNextCandidatePage && last < count) {
            ++page;
        } else if (chosen == kPreviousCandidatePage && page > 0) {
            --page;
        } else if (chosen >= kFirstCandidateItem && chosen < kFirstCandidateItem + static_cast<UINT>(last - first)) {
            return first + static_cast<int>(chosen - kFirstCandidateItem);
        } else {
            // Reached when the menu is dismissed, as TrackPopupMenu then returns 0; the callers
            // take -1 as no choice.
            return -1;
        }
    }
}
