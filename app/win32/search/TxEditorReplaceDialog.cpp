// The replace dialog.
#include "app/win32/search/TxEditorReplaceDialog.h"

#include <set>
#include <string>

#include "app/win32/DialogHelpers.h"
#include "app/win32/TxYesAllDialog.h"
#include "base/ShowMessage.h"
#include "base/TextUtil.h"
#include "document/EditorDoc.h"
#include "document/FindSettings.h"
#include "document/ReplaceSettings.h"
#include "document/SearchState.h"
#include "document/commands/DeleteCommand.h"
#include "document/commands/InsertCommand.h"
#include "document/commands/ReplaceCommand.h"
#include "framework/DataExchange.h"
#include "framework/Document.h"
#include "framework/FrameWnd.h"
#include "framework/WaitCursor.h"
#include "resources/SearchResources.h"
#include "settings/SettingRow.h"
#include "view/win32/TxEditorView.h"

namespace {

// The plain text edits: undo and redo from the dialog select what they touched.
bool IsTextCommand(const TxEditorCommand* command) {
    // The casts also accept classes derived from these three, and a null command gives false.
    return dynamic_cast<const TxEditorInsertCommand*>(command) || dynamic_cast<const TxEditorDeleteCommand*>(command) ||
           dynamic_cast<const TxEditorReplaceCommand*>(command);
}

// The trailing 0 ends the list.
const UINT kRangeControls[] = {IDC_REPLACE_RANGE_GROUP, IDC_REPLACE_RANGE_SELECTION, IDC_REPLACE_RANGE_CARET,
                               IDC_REPLACE_RANGE_FILE, 0};
constexpr char kAcrossFilesCaption[] = "複数ファイルの一括置換";
// Answers of the yes-to-all box beside the standard IDYES, IDNO and IDCANCEL.
constexpr int kYesToAll = 1508;
constexpr int kNoToAll = 1509;
// Counted in files that were really changed, not in files visited.
constexpr int kFilesBetweenWarnings = 100;
constexpr UINT kQuestionIcon = 32514;  // the system's question mark

TxSettingRow& ReplaceAllPositionRow() {
    static TxSettingRow row("Workspace", "RepAllPos", nullptr);
    return row;
}

// Works on the by-value copy and passes the length, so the caller's string stays as it was.
// ReplaceAcrossFiles compares paths in this form, which makes two spellings that differ in case
// count as one file.
std::string Lowered(std::string text) {
    CharLowerBuffA(text.data(), static_cast<DWORD>(text.size()));
    return text;
}

}  // namespace

TxEditorReplaceDialog::TxEditorReplaceDialog(UINT templateId, TxEditorView* view, const char* initialText,
                                             bool selectionTaken, TxScanTarget* scanTarget)
    : TxEditorFindDialog(templateId, view, initialText, scanTarget), selectionTaken_(selectionTaken) {
    // Set after the base constructor has run, so code there still sees false.
    isReplace_ = true;
}

void TxEditorReplaceDialog::DoDataExchange(CDataExchange* dx) {
    TxEditorFindDialog::DoDataExchange(dx);
    DDX_Text(dx, IDC_REPLACE_TEXT, g_replaceString);
    // The length check directly follows the exchange of the text it checks, so a failure is tied
    // to that control.
    DDV_MaxChars(dx, g_replaceString, static_cast<int>(kSearchTextLimit));
    DDX_Check(dx, IDC_REPLACE_INIT_FROM_FIND, g_replaceInitFromFind);
    // Stores the index of the checked button counted from the selection button, so the
    // replace_range values must follow the order of the buttons.
    DDX_Radio(dx, IDC_REPLACE_RANGE_SELECTION, g_replaceAllRange);
}

bool TxEditorReplaceDialog::OnInitDialog() {
    // The replace text, the range and the history list are settled before the base initialises the
    // dialog, since DoDataExchange fills the controls from these globals.
    if (g_replaceInitFromFind) g_replaceString = g_findString;
    if (view_) {
        hasSelection_ = view_->SelOriginPos() != view_->CaretPos();
        if (view_->SelOriginPos().line != view_->CaretPos().line) g_replaceAllRange = replace_range::kSelection;
    }
    FillHistoryCombo(IDC_REPLACE_TEXT, g_replaceHistory);
    TxEditorFindDialog::OnInitDialog();
    if (!g_multiFileMode && !hasSelection_) DisableSelectionRange();
    SetSmallIcon(IDC_REPLACE_PATTERN_MENU, IDI_PATTERN_MENU);
    SetSmallIcon(IDC_REPLACE_UNDO, IDI_REPLACE_UNDO);
    SetSmallIcon(IDC_REPLACE_REDO, IDI_REPLACE_REDO);
    // Makes Enter replace instead of find next. DM_SETDEFID changes just the default id, so the
    // two button styles are swapped by hand to move the visible frame as well.
    if (selectionTaken_) {
        ::SendMessageA(m_hWnd, DM_SETDEFID, IDC_REPLACE_ONE, 0);
        ::SendMessageA(GetDlgItem(IDC_FIND_NEXT), BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
        ::SendMessageA(GetDlgItem(IDC_REPLACE_ONE), BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    }
    EnableControl(IDC_REPLACE_PATTERN_MENU, g_searchRegex != 0);
    UpdateUndoButtons();
    return true;
}

void TxEditorReplaceDialog::SetMultiFileMode(bool multiFile) {
    TxEditorFindDialog::SetMultiFileMode(multiFile);
    EnableDlgItems(m_hWnd, kRangeControls, !multiFile);
    // The line above has just enabled the whole range group again, so the selection button must be
    // disabled afterwards when nothing was selected at the start.
    if (!multiFile && !hasSelection_) EnableControl(IDC_REPLACE_RANGE_SELECTION, false);
}

void TxEditorReplaceDialog::SetTargetView(TxEditorView* view) {
    TxEditorFindDialog::SetTargetView(view);
    // The target can be set while there is no window yet; then there are no buttons to update.
    if (m_hWnd) UpdateUndoButtons();
}

bool TxEditorReplaceDialog::OnControl(UINT id) {
    switch (id) {
    // Handled here without passing it on to the find dialog: the one check governs both pattern
    // menus, and nothing is searched or stored until the next data exchange.
    case IDC_FIND_REGEX:
        EnableControl(IDC_FIND_PATTERN_MENU, IsChecked(IDC_FIND_REGEX));
        EnableControl(IDC_REPLACE_PATTERN_MENU, IsChecked(IDC_FIND_REGEX));
        return true;
    case IDC_FIND_TEXT_START:
        OnTextStart();
        // After the jump the selection is no longer offered as a range; a choice of it falls back
        // to the whole file.
        DisableSelectionRange();
        return true;
    case IDC_REPLACE_ONE: OnReplace(); return true;
    case IDC_REPLACE_ALL: OnReplaceAll(); return true;
    case IDC_REPLACE_UNDO: OnUndoReplace(); return true;
    case IDC_REPLACE_REDO: OnRedoReplace(); return true;
    case IDC_REPLACE_PATTERN_MENU:
        RunPatternMenu(IDC_REPLACE_PATTERN_MENU, IDC_REPLACE_TEXT, ReplacementPatternMenu());
        return true;
    default: return TxEditorFindDialog::OnControl(id);
    }
}

// Changes the global and the radio buttons together. If the buttons kept the old choice, the next
// UpdateData(true) would read it back into g_replaceAllRange.
void TxEditorReplaceDialog::DisableSelectionRange() {
    if (g_replaceAllRange == replace_range::kSelection) {
        g_replaceAllRange = replace_range::kWholeFile;
        ::CheckRadioButton(m_hWnd, IDC_REPLACE_RANGE_SELECTION, IDC_REPLACE_RANGE_FILE, IDC_REPLACE_RANGE_FILE);
    }
    EnableControl(IDC_REPLACE_RANGE_SELECTION, false);
}

void TxEditorReplaceDialog::UpdateUndoButtons() {
    TxEditorDoc* doc = view_ ? view_->GetEditorDoc() : nullptr;
    if (!doc) {
        EnableControl(IDC_REPLACE_UNDO, false);
        EnableControl(IDC_REPLACE_REDO, false);
        return;
    }
    const bool editable = !doc->IsEditProhibited();
    EnableControl(IDC_REPLACE_ONE, editable);
    EnableControl(IDC_REPLACE_ALL, editable);
    // Both the dialog's own count for this document and the document's history must allow the
    // step. The count keeps the button from reaching back into edits made outside the dialog.
    EnableControl(IDC_REPLACE_UNDO, editable && counts_.CanUndo(doc) && doc->CanUndo());
    EnableControl(IDC_REPLACE_REDO, editable && counts_.CanRedo(doc) && doc->CanRedo());
}

// Called after a change made by the dialog. Without an undo step in the document there is nothing
// to count. A new replacement also ends the redo chain, hence the disabled redo button.
void TxEditorReplaceDialog::RecordDialogReplacement(TxEditorDoc* doc) {
    if (!doc->CanUndo()) return;
    counts_.Record(doc);
    EnableControl(IDC_REPLACE_UNDO, true);
    EnableControl(IDC_REPLACE_REDO, false);
}

// Shared entry of both replace buttons. UpdateData copies the controls into the globals and fails
// when a text is refused, for example for its length. An empty find text is rejected before the
// histories are touched, while an empty replace text passes, so matches can be deleted.
bool TxEditorReplaceDialog::PrepareReplace() {
    if (!view_ || !view_->GetEditorDoc() || !UpdateData(true)) return false;
    if (g_findString.empty()) {
        ShowStatusError(kNoFindTextMessage);
        return false;
    }
    AddToHistory(g_findHistory, IDC_FIND_TEXT, g_findString);
    AddToHistory(g_filterHistory, IDC_SCAN_FILTER, g_scanFilter);
    AddToHistory(g_replaceHistory, IDC_REPLACE_TEXT, g_replaceString);
    return true;
}

// Replaces the current match, then moves on to the next one, so repeated presses walk through the
// text.
void TxEditorReplaceDialog::OnReplace() {
    if (!PrepareReplace()) return;
    TxEditorDoc* doc = view_->GetEditorDoc();
    CWaitCursor wait;
    const int mode = GetSearchMode();
    const int changesBefore = doc->ChangeCount();
    const bool replaced = view_->ReplaceCurrentMatch(g_findString, g_replaceString, g_searchCase != 0, mode,
                                                     GetFuzzyFlags());
    // The undo count follows the document's change counter, not the return value, so a call that
    // altered nothing adds no step.
    const bool changed = doc->ChangeCount() > changesBefore;
    if (changed) RecordDialogReplacement(doc);
    // The search across files can switch view_ to another view. The replacement is therefore
    // recorded for doc beforehand, and the lines below use the view that holds the new match.
    const int result = g_multiFileMode && scanTarget_
                           ? FindAcrossFiles(true, true)
                           : view_->FindAndSelectForward(g_findString, g_searchCase != 0, mode, nullptr, true,
                                                         GetFuzzyFlags());
    if (result < 0) {
        view_->OnJumpResult(false);
        // No further match after a successful replacement means the work is finished, which gets
        // its own message; without a replacement it is an ordinary not-found report.
        if (replaced) {
            BeepIfAllowed();
            ShowMessage(mb::kOk | mb::kIconInformation, "%s", kAllReplacedMessage);
        } else {
            ReportNotFound(true);
        }
        return;
    }
    view_->KeepMatchVisible(m_hWnd);
    view_->OnJumpResult(true);
    ::UpdateWindow(view_->m_hWnd);
}

void TxEditorReplaceDialog::OnReplaceAll() {
    if (!PrepareReplace()) return;
    if (g_multiFileMode && scanTarget_) {
        int total = 0;
        {
            // The inner block ends the wait cursor before the report is shown.
            CWaitCursor wait;
            total = ReplaceAcrossFiles();
        }
        Present(ReplaceAllReport(total, g_findString));
        return;
    }
    TxEditorDoc* doc = view_->GetEditorDoc();
    int result = 0;
    {
        CWaitCursor wait;
        const int mode = GetSearchMode();
        const int changesBefore = doc->ChangeCount();
        const bool matchCase = g_searchCase != 0;
        switch (g_replaceAllRange) {
        case replace_range::kSelection:
            result = view_->ReplaceAllInSelection(g_findString, g_replaceString, matchCase, mode, GetFuzzyFlags());
            break;
        case replace_range::kFromCaret:
            result = view_->ReplaceAllFromCaret(g_findString, g_replaceString, matchCase, mode, GetFuzzyFlags());
            break;
        default:
            result = view_->ReplaceAllInFile(g_findString, g_replaceString, matchCase, mode, GetFuzzyFlags());
            break;
        }
        // The whole run is recorded once, however many matches it replaced, and also when the
        // result is negative but some text had already changed.
        if (doc->ChangeCount() > changesBefore) RecordDialogReplacement(doc);
    }
    ::UpdateWindow(view_->m_hWnd);
    Present(ReplaceAllReport(result, g_findString));
}

// Walks from the current view through the scan target's items, asking per file until the user
// answers yes to all. Returns the number of replacements; a negative code is returned only when
// nothing was replaced before the end. With 4 replacements in the first file, cancelling at the
// second returns 4, while cancelling at the first returns kStopped.
int TxEditorReplaceDialog::ReplaceAcrossFiles() {
    int total = 0;
    int filesDone = 0;
    bool warn = true;
    std::set<std::string> visitedPaths;
    ApplyScanSettings();
    TxEditorView* item = view_;
    TxEditorView* last = view_;
    int answer = 0;  // none yet
    // A box that could not be made stops the walk like Cancel.
    const auto stopped = [&] { return answer == kNoToAll || answer == IDCANCEL || answer < 0; };
    while (item) {
        TxEditorDoc* doc = item->GetEditorDoc();
        // Views without a document or with editing prohibited are passed over without a question,
        // but the walk still goes on to the next item.
        if (doc && !doc->IsEditProhibited()) {
            CDocument* document = item->GetDocument();
            const std::string path = document ? Lowered(document->GetPathName()) : std::string();
            // insert reports false in second for a path already in the set. Documents without a
            // path cannot be compared this way, so they never end the walk.
            if (!path.empty() && !visitedPaths.insert(path).second) {
                // Round to a file already seen: the walk is complete.
                if (total == 0 && stopped()) total = search_result::kStopped;
                break;
            }
            // After a plain yes or no the question comes again for the next file; yes to all keeps
            // its value in answer and skips it from then on.
            if (answer != kYesToAll) {
                std::string name = document ? document->GetPathName() : std::string();
                if (name.empty() && document) name = document->GetNamingTitle();
                const std::string text = FormatText("ファイル: %s\r\n文字列 \"%s\" をすべて \"%s\" で置換しますか?",
                                                      name.c_str(), g_findString.c_str(), g_replaceString.c_str());
                BeepIfAllowed();
                answer = AskYesAll(kAcrossFilesCaption, text.c_str(), kQuestionIcon,
                                   &ReplaceAllPositionRow(), 8);
            }
            if (answer == IDYES || answer == kYesToAll) {
                const int changesBefore = doc->ChangeCount();
                const int result = item->ReplaceAllInFile(g_findString, g_replaceString, g_searchCase != 0,
                                                          GetSearchMode(), GetFuzzyFlags());
                const bool changed = doc->ChangeCount() > changesBefore;
                // Recorded before the result is examined, so changes made ahead of a failure can
                // still be undone from the dialog.
                if (changed) {
                    RecordDialogReplacement(doc);
                    ++filesDone;
                }
                if (result < 0) {
                    if (total == 0) total = result;
                    break;
                }
                total += result;
                if (changed) {
                    // The loop does not return to the message loop between files, so the changed
                    // windows are painted at once to show progress.
                    if (CFrameWnd* frame = item->GetParentFrame()) ::UpdateWindow(frame->m_hWnd);
                    ::UpdateWindow(item->m_hWnd);
                }
                // Asked only under yes to all, since otherwise the question per file already lets
                // the user stop. It comes at 100, 200 and so on changed files; testing changed
                // keeps it from repeating at an unchanged file while the count still stands at
                // 100.
                if (answer == kYesToAll && warn && changed && filesDone % kFilesBetweenWarnings == 0) {
                    const std::string text = FormatText(
                        "これまでに %d 個のファイルを一括置換しました。同時に多数のファイルを開くと、\n"
                        "多くのシステムリソースを消費してしまい、動作が不安定になることがあります.\n"
                        "一括置換を続けますか?  (実行中はEscキーで中断できます)",
                        filesDone);
                    BeepIfAllowed();
                    const int go = AskYesAll(kAcrossFilesCaption, text.c_str(), kQuestionIcon,
                                             &ReplaceAllPositionRow(), 8);
                    if (go == IDCANCEL || go == IDNO || go == kNoToAll) break;
                    // A plain yes continues and asks again after the next hundred; yes to all
                    // silences the warning for the rest of the walk.
                    if (go == kYesToAll) warn = false;
                }
            }
            // A plain no is not a stop: it skips this file and the walk continues.
            if (stopped()) {
                if (total == 0) total = search_result::kStopped;
                break;
            }
        }
        if (IsEscapeReleased()) {
            if (total == 0) total = search_result::kStopped;
            break;
        }
        // A null item ends the loop, so last keeps the final view that was reached.
        item = scanTarget_->Next(1);
        if (item) last = item;
    }
    // The target changes once, after the walk, not for each file. SetTargetView also refreshes the
    // undo buttons, which then refer to the document of the new view.
    if (last != view_) {
        SetTargetView(last);
        FillScanKinds();
    }
    return total;
}

void TxEditorReplaceDialog::ShowReplayed(TxEditorCommand* command, bool undone) {
    // Selects the text now in place: after an undo it runs to oldEnd, after a redo to newEnd. If
    // "cat" at column 10 became "horse", undo selects columns 10 to 13 and redo 10 to 15. Other
    // commands leave the selection to the replay.
    if (command && IsTextCommand(command)) view_->SetSelection(command->start, undone ? command->oldEnd : command->newEnd);
    view_->KeepMatchVisible(m_hWnd);
    view_->OnJumpResult(true);
    ::UpdateWindow(view_->m_hWnd);
}

void TxEditorReplaceDialog::OnUndoReplace() {
    TxEditorDoc* doc = view_ ? view_->GetEditorDoc() : nullptr;
    // StepUndo moves the dialog's count, so it is tested last, once the document is known to have
    // a step to undo.
    if (!doc || !doc->CanUndo() || !counts_.StepUndo(doc)) return;
    ShowReplayed(view_->ReplayHistory(false), true);
    EnableControl(IDC_REPLACE_REDO, true);
    // When the dialog's own steps are used up the button is disabled, and the focus must leave it
    // or the keyboard would be stuck on a disabled window. Redo was enabled above, so it can take
    // the focus.
    if (!counts_.CanUndo(doc)) {
        EnableControl(IDC_REPLACE_UNDO, false);
        ::SetFocus(GetDlgItem(IDC_REPLACE_REDO));
    }
}

// Mirror of OnUndoReplace: the count steps forward before the document replays, and the focus
// passes to the undo button when no redo is left.
void TxEditorReplaceDialog::OnRedoReplace() {
    TxEditorDoc* doc = view_ ? view_->GetEditorDoc() : nullptr;
    if (!doc || !doc->CanRedo() || !counts_.StepRedo(doc)) return;
    ShowReplayed(view_->ReplayHistory(true), false);
    EnableControl(IDC_REPLACE_UNDO, true);
    if (!counts_.CanRedo(doc)) {
        EnableControl(IDC_REPLACE_REDO, false);
        ::SetFocus(GetDlgItem(IDC_REPLACE_UNDO));
    }
}
