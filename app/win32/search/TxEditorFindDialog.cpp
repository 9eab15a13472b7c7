// The find dialog.
#include "app/win32/search/TxEditorFindDialog.h"

#include <algorithm>
#include <map>
#include <vector>

#include "settings/OptionVariables.h"
#include "settings/SettingRow.h"
#include "app/win32/DialogHelpers.h"
#include "app/win32/EditOffsets.h"
#include "app/win32/WindowPosition.h"
#include "app/win32/search/TxFindFuzzyDialog.h"
#include "base/ShowMessage.h"
#include "base/TextUtil.h"
#include "document/EditorDoc.h"
#include "document/FindSettings.h"
#include "document/SearchState.h"
#include "framework/ComboBox.h"
#include "framework/CmdUI.h"
#include "framework/DataExchange.h"
#include "framework/EntryWidths.h"
#include "framework/Resources.h"
#include "framework/UiSeams.h"
#include "framework/WaitCursor.h"
#include "resources/SearchResources.h"
#include "view/win32/TxEditorView.h"

namespace {

// Searches a view's text from the dialog: by button, while typing, or on through neighbouring
// files. DoDataExchange ties the controls to the global search options, so the search handlers
// call UpdateData(true) first and give up when it fails. A hit is highlighted and kept visible
// beside the dialog, a failure is turned into a report. view_ is the current target and is changed
// through SetTargetView, which also hands display state from the old view to the new one.
// isReplace_ turns off what only the find layout has, such as incremental search.
constexpr UINT_PTR kReleaseTimer = 1;

// The controls of the multi-file part, enabled only in that layout.
const UINT kMultiFileControls[] = {IDC_SCAN_SKIP_TAGS, IDC_SCAN_SHOW_ITEM, IDC_SCAN_UPDATE_SCREEN,
                                   IDC_SCAN_BACK_TO_SINGLE, IDC_SCAN_FIRST, IDC_SCAN_PREVIOUS, IDC_SCAN_NEXT,
                                   IDC_SCAN_LAST, IDC_SCAN_KIND_LABEL, IDC_SCAN_KIND, IDC_SCAN_FILTER_LABEL,
                                   IDC_SCAN_FILTER, 0};

// Switches search wrapping off while it lives.
class WrapOffScope {
public:
    // The old value is kept and put back on every way out of the scope, including an early return.
    WrapOffScope() : saved_(g_optSearchWrap) { g_optSearchWrap = 0; }
    ~WrapOffScope() { g_optSearchWrap = saved_; }
    // A copy would put the saved value back a second time, perhaps over a newer setting.
    WrapOffScope(const WrapOffScope&) = delete;
    WrapOffScope& operator=(const WrapOffScope&) = delete;

private:
    int saved_;
};

TxSettingRow& FindPositionRow() {
    static TxSettingRow row("Workspace", "FindPos", nullptr);
    return row;
}

// Caret positions have to be set in the edit control inside the combo. A combo without such a
// child is returned itself.
HWND ComboEdit(HWND dialog, int comboId) {
    HWND combo = ::GetDlgItem(dialog, comboId);
    HWND edit = ::FindWindowExA(combo, nullptr, "EDIT", nullptr);
    return edit ? edit : combo;
}

}  // namespace

void TxEditorFindDialog::SetSmallIcon(UINT buttonId, UINT iconId) {
    static std::map<UINT, HICON> icons;
    // The map is static, so an icon is loaded once per run and shared by later dialogs. A failed
    // load leaves null in the map and is tried again next time.
    HICON& icon = icons[iconId];
    if (!icon) icon = ::LoadIconA(GetResourceInstance(), MAKEINTRESOURCEA(iconId));
    // The template's BS_ICON draws the icon alone; the text stays the button's name and mnemonic.
    if (icon) SetButtonIcon(buttonId, icon);
}

TxEditorFindDialog::TxEditorFindDialog(UINT templateId, TxEditorView* view, const char* initialText,
                                       TxScanTarget* scanTarget)
    : TxDialog(templateId, nullptr), view_(view), scanTarget_(scanTarget) {
    positionRow = &FindPositionRow();
    // Null keeps the text of the last search, while an empty string clears it.
    if (initialText) g_findString = initialText;
}

void TxEditorFindDialog::DoDataExchange(CDataExchange* dx) {
    DDX_Text(dx, IDC_FIND_TEXT, g_findString);
    DDV_MaxChars(dx, g_findString, static_cast<int>(kSearchTextLimit));
    DDX_Check(dx, IDC_FIND_WORD, g_searchWord);
    DDX_Check(dx, IDC_FIND_CASE, g_searchCase);
    DDX_Check(dx, IDC_FIND_REGEX, g_searchRegex);
    DDX_Check(dx, IDC_FIND_FUZZY, g_searchFuzzy);
    DDX_Check(dx, IDC_SCAN_SKIP_TAGS, g_scanSkipTags);
    DDX_Check(dx, IDC_SCAN_SHOW_ITEM, g_scanShowItem);
    DDX_Check(dx, IDC_SCAN_UPDATE_SCREEN, g_scanUpdateScreen);
    DDX_Check(dx, IDC_SCAN_BACK_TO_SINGLE, g_scanBackToSingle);
    DDX_Text(dx, IDC_SCAN_FILTER, g_scanFilter);
    DDV_MaxChars(dx, g_scanFilter, static_cast<int>(kScanFilterLimit));
    DDX_CBIndex(dx, IDC_SCAN_KIND, scanKind_);
    // The controls below are exchanged by the find dialog alone; a replace dialog stops here and
    // leaves their options untouched.
    if (isReplace_) return;
    DDX_Check(dx, IDC_FIND_INCREMENTAL, g_searchIncremental);
    DDX_Check(dx, IDC_FIND_CLOSE_WHEN_FOUND, g_closeWhenFound);
    DDX_CBIndex(dx, IDC_FIND_MARK_KIND, g_markKindIndex);
}

bool TxEditorFindDialog::OnInitDialog() {
    if (!isReplace_) {
        // incStart_ is where the caret returns when the text is emptied, incCurrent_ the position
        // handed to the incremental search. Both begin at the caret.
        incStart_ = incCurrent_ = view_ ? view_->CaretPos() : TxFilePos{};
        // Incremental search and whole-word search exclude each other, as in OnIncrementalOption.
        if (g_searchIncremental) g_searchWord = 0;
        HWND kinds = GetDlgItem(IDC_FIND_MARK_KIND);
        for (const char* kind : {"1", "2", "3"}) ::SendMessageA(kinds, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(kind));
    }
    FillHistoryCombo(IDC_FIND_TEXT, g_findHistory);
    FillHistoryCombo(IDC_SCAN_FILTER, g_filterHistory);
    // The kinds can be listed only when there is a target, a view, and the target accepts the
    // view.
    const bool scans = scanTarget_ && view_ && scanTarget_->Attach(view_);
    if (scans) FillScanKinds();
    // The combos are filled before the base initialisation, so that a stored index finds its entry
    // when the members are loaded.
    TxDialog::OnInitDialog();
    RECT separator, window;
    ::GetWindowRect(GetDlgItem(IDC_FIND_SEPARATOR), &separator);
    ::GetWindowRect(m_hWnd, &window);
    fullHeight_ = window.bottom - window.top;
    // The short form ends 2 pixels below the separator's top edge. With the window from 100 to 500
    // and the separator at 300, the full height is 400 and the short one 202.
    shortHeight_ = separator.top + 2 - window.top;
    SetSmallIcon(IDC_FIND_PATTERN_MENU, IDI_PATTERN_MENU);
    SetSmallIcon(IDC_FIND_FUZZY_SETTINGS, IDI_FUZZY_SETTINGS);
    SetSmallIcon(IDC_SCAN_FIRST, IDI_SCAN_FIRST);
    SetSmallIcon(IDC_SCAN_PREVIOUS, IDI_SCAN_PREVIOUS);
    SetSmallIcon(IDC_SCAN_NEXT, IDI_SCAN_NEXT);
    SetSmallIcon(IDC_SCAN_LAST, IDI_SCAN_LAST);
    // Without files to walk through, the multi-file part is switched off, its button hidden and
    // the kind set to -1, which selects nothing.
    if (!scans) {
        g_multiFileMode = 0;
        scanKind_ = -1;
        EnableControl(IDC_FIND_MULTI_FILE, false);
        ::ShowWindow(GetDlgItem(IDC_FIND_MULTI_FILE), SW_HIDE);
    }
    // With this option the dialog opens in its single-file form, whatever form it had last.
    if (g_scanBackToSingle) g_multiFileMode = 0;
    if (!isReplace_) {
        EnableControl(IDC_FIND_WORD, !g_searchIncremental);
        EnableControl(IDC_FIND_CLOSE_WHEN_FOUND, !g_searchIncremental);
        // Choosing a bookmark kind makes sense only when there is more than one.
        const bool kinds = kHighestBookmarkKind >= 2;
        ::ShowWindow(GetDlgItem(IDC_FIND_MARK_KIND), kinds ? SW_SHOW : SW_HIDE);
        EnableControl(IDC_FIND_MARK_KIND, kinds);
    }
    EnableControl(IDC_FIND_PATTERN_MENU, g_searchRegex != 0);
    // Needs the two heights measured above, and corrects the mode's controls to match the
    // decisions just made.
    SetMultiFileMode(g_multiFileMode != 0);
    SetTargetView(view_);
    // The dialog moves out of the way only for a selection within one line, the shape a match
    // normally has.
    if (view_ && view_->SelOriginPos().line == view_->CaretPos().line) view_->KeepMatchVisible(m_hWnd);
    return true;
}

// Switches between the tall and the short form by resizing the window, and keeps the button's text
// and the enabled controls in step with g_multiFileMode.
void TxEditorFindDialog::SetMultiFileMode(bool multiFile) {
    g_multiFileMode = multiFile ? 1 : 0;
    RECT window;
    ::GetWindowRect(m_hWnd, &window);
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, window.right - window.left, multiFile ? fullHeight_ : shortHeight_,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // The taller form may reach beyond the screen's work area, so the window is brought back in
    // after resizing.
    KeepInWorkArea(m_hWnd);
    ::SetDlgItemTextA(m_hWnd, IDC_FIND_MULTI_FILE, multiFile ? "単一ﾌｧｲﾙ(&M)<<" : "複数ﾌｧｲﾙ(&M)>>");
    EnableDlgItems(m_hWnd, kMultiFileControls, multiFile);
    if (isReplace_) return;
    // Multi-file and incremental search exclude each other. Unchecking the box from code sends no
    // click, so its handler is called by hand.
    if (multiFile && IsChecked(IDC_FIND_INCREMENTAL)) {
        ::CheckDlgButton(m_hWnd, IDC_FIND_INCREMENTAL, BST_UNCHECKED);
        OnIncrementalOption();
    }
    EnableControl(IDC_FIND_INCREMENTAL, !multiFile);
}

void TxEditorFindDialog::FillScanKinds() {
    std::vector<std::string> kinds;
    // ListKinds returns the index to select; it is kept in scanKind_ so that the member and the
    // combo agree at the next exchange.
    scanKind_ = scanTarget_->ListKinds(view_, kinds);
    HWND combo = GetDlgItem(IDC_SCAN_KIND);
    ::SendMessageA(combo, CB_RESETCONTENT, 0, 0);
    for (const std::string& kind : kinds) ::SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(kind.c_str()));
    ::SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(scanKind_), 0);
}

// Hands the dialog's choices to the scan target. The callers have run UpdateData(true) first, so
// scanKind_ and the filter are those on screen.
void TxEditorFindDialog::ApplyScanSettings() {
    scanTarget_->SelectKind(scanKind_);
    scanTarget_->SetFilterPatterns(g_scanFilter, g_scanSkipTags != 0, g_scanUpdateScreen != 0, g_scanShowItem != 0);
    // Only a newly chosen kind makes the target attach to the view again and the list of kinds be
    // read anew.
    if (!scanKindChanged_) return;
    scanKindChanged_ = false;
    scanTarget_->Attach(view_);
    FillScanKinds();
}

void TxEditorFindDialog::OnScanStep(UINT id) {
    if (!scanTarget_ || !UpdateData(true)) return;
    CWaitCursor wait;
    ShowStatusMessage("");
    ApplyScanSettings();
    TxEditorView* item = nullptr;
    switch (id) {
    case IDC_SCAN_FIRST: item = scanTarget_->First(1); break;
    case IDC_SCAN_PREVIOUS: item = scanTarget_->Previous(1); break;
    case IDC_SCAN_NEXT: item = scanTarget_->Next(1); break;
    // OnControl passes only the four step buttons, so the default case is the last-file button.
    default: item = scanTarget_->Last(isReplace_ ? 1 : 2); break;
    }
    // The message depends on the filter: a blank one cannot be the reason that no file was found.
    if (!item) {
        ShowStatusError(IsBlank(g_scanFilter.c_str()) ? "前後ファイルが見つかりません."
                                                      : "フィルタに一致する前後のファイルが見つかりません.");
        return;
    }
    // The file reached becomes the search target, and the kinds are listed again for it.
    SetTargetView(item);
    FillScanKinds();
}

// Searches the current view, then one item after another, until there is a match, an error, a stop
// by Escape or no further item. If the first file has no match and the next one has, the next one
// becomes the target and its result is returned.
int TxEditorFindDialog::FindAcrossFiles(bool forward, bool skip) {
    // With wrapping on, a search would start over within the same file instead of reporting that
    // nothing is left there, and the walk would not move on correctly.
    WrapOffScope wrapOff;
    ApplyScanSettings();
    const int mode = GetSearchMode();
    auto search = [&](TxEditorView* view, bool skipFirst) {
        return forward ? view->FindAndSelectForward(g_findString, g_searchCase != 0, mode, nullptr, skipFirst,
                                                    GetFuzzyFlags())
                       : view->FindAndSelectBackward(g_findString, g_searchCase != 0, mode, nullptr, skipFirst,
                                                     GetFuzzyFlags());
    };
    TxEditorView* current = view_;
    bool visited = false;
    int result = search(current, skip);
    // Only the two not-found results lead on to the next file. Any other failure, such as a bad
    // pattern, ends the walk at once.
    while (result == search_result::kNotFound || result == search_result::kRegexNotFound) {
        if (IsEscapeReleased()) {
            result = search_result::kStopped;
            break;
        }
        TxEditorView* next = forward ? scanTarget_->Next(1) : scanTarget_->Previous(2);
        if (!next) {
            // The walk ends at the far end of the last item looked at.
            TxFilePos end;
            if (forward && current->GetEditorDoc()) current->GetEditorDoc()->GetEndPosition(&end);
            current->MoveCaretTo(end, false, true);
            break;
        }
        current = next;
        visited = true;
        // The caller's skip applies to the first view alone; in a file just entered no match has
        // been visited yet.
        result = search(current, false);
    }
    // The target changes once, after the walk, so the views passed on the way do not have their
    // display state switched. A walk that found nothing also ends on the last item looked at.
    if (visited) {
        SetTargetView(current);
        FillScanKinds();
    }
    return result;
}

// Lets a long search be stopped although the message loop is not running. It takes the dialog's
// waiting key messages off the queue and reports whether an Escape release was among them; the
// other keys are discarded.
bool TxEditorFindDialog::IsEscapeReleased() {
    bool released = false;
    MSG message;
    while (::PeekMessageA(&message, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_NOREMOVE)) {
        // The message was only peeked at and is still queued. Without this break, one meant for
        // another window would be found again and again, and the loop would not end.
        if (message.hwnd != m_hWnd && !::IsChild(m_hWnd, message.hwnd)) break;
        ::PeekMessageA(&message, message.hwnd, message.message, message.message, PM_REMOVE);
        if (message.message == WM_KEYUP && message.wParam == VK_ESCAPE) released = true;
    }
    return released;
}

void TxEditorFindDialog::OnContextMenu(HWND window, CPoint screenPoint) {
    const int id = ::GetDlgCtrlID(window);
    // Only the fuzzy check box and its settings button have a menu of their own.
    if (id != IDC_FIND_FUZZY && id != IDC_FIND_FUZZY_SETTINGS) {
        TxDialog::OnContextMenu(window, screenPoint);
        return;
    }
    POINT at = {screenPoint.x, screenPoint.y};
    if (at.x == -1 && at.y == -1) {
        // From the keyboard: below the control.
        RECT control;
        ::GetWindowRect(window, &control);
        at = {control.left, control.bottom};
    }
    RunFuzzyMenu(at);
}

void TxEditorFindDialog::RunFuzzyMenu(POINT at) {
    if (!view_ || !view_->m_hWnd) return;
    HMENU menu = ::LoadMenuA(GetResourceInstance(), MAKEINTRESOURCEA(IDM_FUZZY_MENU));
    HMENU popup = menu ? ::GetSubMenu(menu, 0) : nullptr;
    if (!popup) {
        // The popup is part of the loaded menu, so destroying the menu frees both, here and after
        // the choice.
        if (menu) ::DestroyMenu(menu);
        return;
    }
    // The view decides the checks and what is enabled, as for the main menu.
    CCmdUI ui;
    ui.m_pMenu = popup;
    ui.m_nIndexMax = static_cast<UINT>(::GetMenuItemCount(popup));
    for (ui.m_nIndex = 0; ui.m_nIndex < ui.m_nIndexMax; ++ui.m_nIndex) {
        ui.m_nID = ::GetMenuItemID(popup, static_cast<int>(ui.m_nIndex));
        // Separators have the id 0 and submenus -1; neither is a command the view could update.
        if (ui.m_nID != 0 && ui.m_nID != static_cast<UINT>(-1)) ui.DoUpdate(view_, false);
    }
    // The choice comes back as the return value, 0 when the menu was dismissed, and is not sent to
    // the dialog.
    const UINT chosen = Ui().trackPopupMenu(popup, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD |
                                                       TPM_NONOTIFY,
                                            at.x, at.y, m_hWnd);
    ::DestroyMenu(menu);
    // Through the view's own dispatch, so a recording keyboard macro takes the switch too.
    if (chosen) ::SendMessageA(view_->m_hWnd, WM_COMMAND, MAKEWPARAM(chosen, 0), 0);
}

void TxEditorFindDialog::SetTargetView(TxEditorView* view) {
    // Another file's view: the focus is not put back on the first one at the end.
    if (view_ != view) ForgetFocusWindow();
    // The saved setting belongs to the old view, so it goes back before view_ and the saved value
    // are replaced. OnInitDialog passes view_ itself, which skips this part and runs only the
    // setup below.
    if (view_ && view_ != view && view_->m_hWnd) {
        view_->SetHideLineCursorInactive(savedHideLineCursor_);
        // A view that has the focus is rightly drawn active and stays so.
        if (::GetFocus() != view_->m_hWnd) view_->SetDrawActive(false);
    }
    view_ = view;
    if (view_ && view_->m_hWnd) {
        savedHideLineCursor_ = view_->SetHideLineCursorInactive(false);
        view_->SetDrawActive(true);
    }
}

void TxEditorFindDialog::OnCancel() {
    // Cancelling also passes the search text on, as a successful search does, provided that
    // EndWithExchange succeeds.
    if (EndWithExchange(IDCANCEL)) SetFindString(g_findString);
}

void TxEditorFindDialog::OnDestroy() {
    // The view may have lost its window before the dialog; its display setting is put back only
    // while the window exists.
    if (view_ && view_->m_hWnd) {
        view_->OnJumpResult(false);
        view_->SetHideLineCursorInactive(savedHideLineCursor_);
    }
    TxDialog::OnDestroy();
}

// F3 and Shift+F3 work from the dialog's controls and show the matching button pressed for a
// moment. The command is posted with the button's handle, because OnCommand passes a click to
// OnControl only when lParam is set.
bool TxEditorFindDialog::PreTranslateMessage(MSG* message) {
    if (message->message == WM_KEYDOWN && message->wParam == VK_F3 && ::IsChild(m_hWnd, message->hwnd)) {
        const UINT id = ::GetKeyState(VK_SHIFT) < 0 ? IDC_FIND_PREVIOUS : IDC_FIND_NEXT;
        // A second F3 may come before the timer has fired; the button still held down is let up
        // first, since only one is remembered.
        if (pressedButton_) ::SendMessageA(GetDlgItem(static_cast<int>(pressedButton_)), BM_SETSTATE, FALSE, 0);
        pressedButton_ = id;
        ::SendMessageA(GetDlgItem(static_cast<int>(id)), BM_SETSTATE, TRUE, 0);
        ::PostMessageA(m_hWnd, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(static_cast<int>(id))));
        // The timer, set to 10 milliseconds, lets the button up again in OnTimer.
        SetTimer(kReleaseTimer, 10);
        return true;
    }
    return TxDialog::PreTranslateMessage(message);
}

void TxEditorFindDialog::OnTimer(UINT_PTR id) {
    if (id != kReleaseTimer) {
        TxDialog::OnTimer(id);
        return;
    }
    // A window timer repeats until it is killed, and this one is needed only once.
    KillTimer(kReleaseTimer);
    if (pressedButton_) ::SendMessageA(GetDlgItem(static_cast<int>(pressedButton_)), BM_SETSTATE, FALSE, 0);
    pressedButton_ = 0;
}

bool TxEditorFindDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    if (id == IDC_FIND_TEXT) {
        // Other notifications of the text combo end here without a search.
        if (code == CBN_EDITCHANGE) IncrementalSearch();
        return true;
    }
    if (id == IDC_SCAN_KIND) {
        // Only noted here: ApplyScanSettings acts on it at the next step or multi-file search.
        if (code == CBN_SELCHANGE) scanKindChanged_ = true;
        return true;
    }
    // A nonzero lParam marks a command sent by a control; menu and accelerator commands carry 0
    // and go to the base class.
    if (lParam != 0 && code == BN_CLICKED && OnControl(id)) return true;
    return TxDialog::OnCommand(wParam, lParam);
}

bool TxEditorFindDialog::OnControl(UINT id) {
    switch (id) {
    // A change to one of these options repeats the incremental search at once; when that is off,
    // the call returns without doing anything.
    case IDC_FIND_WORD: case IDC_FIND_CASE: case IDC_FIND_FUZZY: IncrementalSearch(); return true;
    case IDC_FIND_REGEX: OnRegexOption(); return true;
    case IDC_FIND_INCREMENTAL: OnIncrementalOption(); return true;
    case IDC_FIND_TEXT_START: OnTextStart(); return true;
    case IDC_FIND_TEXT_END: OnTextEnd(); return true;
    case IDC_FIND_NEXT: OnSearch(true); return true;
    case IDC_FIND_PREVIOUS: OnSearch(false); return true;
    case IDC_FIND_MARK_ALL: OnMarkAll(); return true;
    case IDC_FIND_PATTERN_MENU: RunPatternMenu(IDC_FIND_PATTERN_MENU, IDC_FIND_TEXT, GetPatternMenu()); return true;
    case IDC_FIND_FUZZY_SETTINGS: RunFuzzyDialog(); return true;
    case IDC_FIND_MULTI_FILE: SetMultiFileMode(!g_multiFileMode); return true;
    case IDC_SCAN_SHOW_ITEM:
        // Acts only when the box has just been checked; unchecking it takes effect with the next
        // scan settings.
        if (scanTarget_ && IsChecked(IDC_SCAN_SHOW_ITEM)) scanTarget_->ShowItem();
        return true;
    case IDC_SCAN_FIRST: case IDC_SCAN_PREVIOUS: case IDC_SCAN_NEXT: case IDC_SCAN_LAST: OnScanStep(id); return true;
    default: return false;
    }
}

void TxEditorFindDialog::OnRegexOption() {
    IncrementalSearch();
    // The word box follows the incremental option, whatever the regex box says.
    if (!isReplace_) EnableControl(IDC_FIND_WORD, !IsChecked(IDC_FIND_INCREMENTAL));
    EnableControl(IDC_FIND_PATTERN_MENU, IsChecked(IDC_FIND_REGEX));
}

void TxEditorFindDialog::OnIncrementalOption() {
    // Read from the box directly, because IncrementalSearch tests this variable before it
    // exchanges the other controls.
    g_searchIncremental = IsChecked(IDC_FIND_INCREMENTAL) ? 1 : 0;
    EnableControl(IDC_FIND_CLOSE_WHEN_FOUND, !g_searchIncremental);
    if (g_searchIncremental) {
        // The variable and the box are both cleared; otherwise the next UpdateData would read the
        // old check back.
        g_searchWord = 0;
        ::CheckDlgButton(m_hWnd, IDC_FIND_WORD, BST_UNCHECKED);
        EnableControl(IDC_FIND_WORD, false);
        IncrementalSearch();
    } else {
        EnableControl(IDC_FIND_WORD, true);
    }
}

// Runs the search again for the text as it stands, after each edit or option change. It does
// nothing in a replace dialog, in multi-file mode or while the option is off.
void TxEditorFindDialog::IncrementalSearch() {
    // failureInProgress_ keeps a text change made during a failure report from starting a nested
    // search. UpdateData stands last, so nothing is exchanged when an earlier condition already
    // rules the search out.
    if (isReplace_ || !g_searchIncremental || g_multiFileMode || failureInProgress_ || !view_ || !UpdateData(true))
        return;
    // Emptying the text undoes the search: the caret returns to incStart_ and the highlight goes.
    if (g_findString.empty()) {
        incCurrent_ = incStart_;
        view_->MoveCaretTo(incStart_, false, true);
        view_->KeepMatchVisible(m_hWnd);
        view_->ClearSearchHighlight();
        ShowStatusMessage("");
        return;
    }
    int mode = GetSearchMode();
    // A word still being typed is not yet whole: "wor" would fail on the way to "word". Plain mode
    // accepts the part.
    if (mode == search_mode::kPlainWord) mode = search_mode::kPlain;
    // direction_ holds the way of the last search button, or of the text start and end buttons.
    // The position passed is incCurrent_, where OnSearch passes null.
    const int result = direction_
                           ? view_->FindAndSelectForward(g_findString, g_searchCase != 0, mode, &incCurrent_, false,
                                                         GetFuzzyFlags())
                           : view_->FindAndSelectBackward(g_findString, g_searchCase != 0, mode, &incCurrent_, false,
                                                          GetFuzzyFlags());
    // A pattern still being typed may not compile yet.
    if (result == search_result::kBadRegex) return;
    if (result < 0) {
        // Set around the whole report, since ReportNotFound may put an earlier text back into the
        // combo.
        failureInProgress_ = true;
        view_->OnJumpResult(false);
        view_->ClearSearchHighlight();
        ReportNotFound(false);
        failureInProgress_ = false;
        return;
    }
    view_->KeepMatchVisible(m_hWnd);
    view_->OnJumpResult(true);
    view_->HighlightSearch(g_findString, g_searchCase != 0, mode, GetFuzzyFlags());
    reporter_.Found(g_findString);
    TxEditorView::ShowSearchResult(result, g_findString);
}

void TxEditorFindDialog::OnSearch(bool forward) {
    // Stored before the input is checked; later incremental searches go the same way.
    direction_ = forward ? 1 : 0;
    if (!view_ || !UpdateData(true)) return;
    // Empty text is reported as an error and the old highlight removed, but nothing enters the
    // histories.
    if (g_findString.empty()) {
        view_->OnJumpResult(false);
        view_->ClearSearchHighlight();
        ShowStatusError(kNoFindTextMessage);
        return;
    }
    CWaitCursor wait;
    AddToHistory(g_findHistory, IDC_FIND_TEXT, g_findString);
    AddToHistory(g_filterHistory, IDC_SCAN_FILTER, g_scanFilter);
    const int mode = GetSearchMode();
    int result = 0;
    // Multi-file mode searches through the scan target and may change view_, so the code below has
    // to read view_ afresh.
    if (g_multiFileMode && scanTarget_) {
        result = FindAcrossFiles(forward, false);
    } else {
        result = forward ? view_->FindAndSelectForward(g_findString, g_searchCase != 0, mode, nullptr, false,
                                                       GetFuzzyFlags())
                         : view_->FindAndSelectBackward(g_findString, g_searchCase != 0, mode, nullptr, false,
                                                        GetFuzzyFlags());
    }
    // The dialog reports failures itself: the status line stays quiet for them.
    const int beep = g_optBeepMode;
    // Set to 0 only around ShowSearchResult. The failure branch below needs the user's setting
    // back for BeepIfAllowed.
    if (result < 0) g_optBeepMode = 0;
    TxEditorView::ShowSearchResult(result, g_findString);
    g_optBeepMode = beep;
    if (result < 0) {
        view_->OnJumpResult(false);
        view_->ClearSearchHighlight();
        // The user stopped the search with Escape, so a beep is enough and no report is shown.
        if (result == search_result::kStopped) BeepIfAllowed();
        else Present(SearchFailureReport(result, g_findString));
        return;
    }
    reporter_.Found(g_findString);
    // Typing after a hit continues from the origin of the found selection.
    incCurrent_ = view_->SelOriginPos();
    view_->KeepMatchVisible(m_hWnd);
    view_->OnJumpResult(true);
    view_->HighlightSearch(g_findString, g_searchCase != 0, mode, GetFuzzyFlags());
    ::UpdateWindow(view_->m_hWnd);
    SetFindString(g_findString);
    // Posted, so that this handler finishes before the dialog starts to close.
    if (!isReplace_ && g_closeWhenFound && !g_searchIncremental) ::PostMessageA(m_hWnd, WM_COMMAND, IDOK, 0);
}

void TxEditorFindDialog::OnMarkAll() {
    if (!view_ || !UpdateData(true) || g_findString.empty()) return;
    AddToHistory(g_findHistory, IDC_FIND_TEXT, g_findString);
    AddToHistory(g_filterHistory, IDC_SCAN_FILTER, g_scanFilter);
    int count = 0;
    {
        // The inner block ends the wait cursor before the report, which may be a message box
        // waiting for an answer.
        CWaitCursor wait;
        if (TxEditorDoc* doc = view_->GetEditorDoc()) {
            // The combo's index starts at 0 and the bookmark kinds at 1: the entry "3" has index 2
            // and gives kind 3.
            count = doc->BookmarkAllMatches(g_findString, g_searchCase != 0, GetSearchMode(), g_markKindIndex + 1,
                                            GetFuzzyFlags());
        }
    }
    Present(MarkAllReport(count));
    if (count > 0) reporter_.Found(g_findString);
}

// Moves to the top and turns the direction forward. Both incremental positions move along, so a
// search in progress starts over from there; with the option off only the caret moves.
void TxEditorFindDialog::OnTextStart() {
    if (!view_) return;
    view_->MoveCaretTo(TxFilePos{0, 0}, false, true);
    direction_ = 1;
    incStart_ = incCurrent_ = TxFilePos{0, 0};
    IncrementalSearch();
}

void TxEditorFindDialog::OnTextEnd() {
    TxEditorDoc* doc = view_ ? view_->GetEditorDoc() : nullptr;
    if (!doc) return;
    TxFilePos end;
    doc->GetEndPosition(&end);
    view_->MoveCaretTo(end, false, true);
    // From the end of the text, matches can only lie backwards.
    direction_ = 0;
    incStart_ = incCurrent_ = end;
    IncrementalSearch();
}

void TxEditorFindDialog::FillHistoryCombo(int comboId, const SearchHistory& history) {
    HWND combo = GetDlgItem(comboId);
    ::SendMessageA(combo, CB_RESETCONTENT, 0, 0);
    for (const std::string& text : history) ::SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    // Measured after the last entry has been added, so that the longest one counts.
    FitDroppedWidth(combo);
}

void TxEditorFindDialog::AddToHistory(SearchHistory& history, int comboId, const std::string& text) {
    // The leading :: calls the free function; the plain name would be this method again. When it
    // returns false, the combo is left as it is.
    if (!::AddToHistory(history, text)) return;
    HWND combo = GetDlgItem(comboId);
    ::SendMessageA(combo, CB_INSERTSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    // The entry went in at index 0 without refilling the combo, because a reset would also clear
    // the text being edited.
    FitDroppedWidth(combo);
}

// The reporter picks the form of the message and whether the text goes back to an earlier one.
// Either way the focus returns to the search text, ready for a correction.
void TxEditorFindDialog::ReportNotFound(bool messageBox) {
    const bool incremental = !isReplace_ && g_searchIncremental;
    const NotFoundReporter::Report report = reporter_.NotFound(g_findString, g_searchRegex != 0, messageBox, incremental);
    switch (report.action) {
    case NotFoundReporter::Action::kMessageBox: ShowMessage(mb::kOk, "%s", report.message.c_str()); break;
    case NotFoundReporter::Action::kStatusError: ShowStatusError(report.message.c_str()); break;
    case NotFoundReporter::Action::kBeep: BeepIfAllowed(); break;
    }
    HWND edit = ComboEdit(m_hWnd, IDC_FIND_TEXT);
    ::SetFocus(GetDlgItem(IDC_FIND_TEXT));
    if (report.revertText) {
        ::SetDlgItemTextA(m_hWnd, IDC_FIND_TEXT, report.revertedTo.c_str());
        // Setting the control's text runs no data exchange, so the variable is brought in line by
        // hand.
        g_findString = report.revertedTo;
        // The caret goes behind the text, counted in bytes: for "ab" that is 2. It is set after
        // the focus, which may select the whole text.
        const int end = static_cast<int>(report.revertedTo.size());
        SetEditSelBytes(edit, end, end);
    }
}

void TxEditorFindDialog::Present(const DialogReport& report) {
    switch (report.form) {
    case ReportForm::kStatus: ShowStatusMessage(report.message.c_str()); break;
    case ReportForm::kStatusError: ShowStatusError(report.message.c_str()); break;
    case ReportForm::kInfoBox: ShowMessage(mb::kOk | mb::kIconInformation, "%s", report.message.c_str()); break;
    case ReportForm::kErrorBox: ShowMessage(mb::kOk | mb::kIconError, "%s", report.message.c_str()); break;
    case ReportForm::kOkBox: ShowMessage(mb::kOk, "%s", report.message.c_str()); break;
    // Goes on to ReportNotFound, where the reporter makes the final choice of form and text.
    case ReportForm::kNotFound: ReportNotFound(true); break;
    }
}

// Builds a popup from the rows of the table, inserts the chosen piece into the combo's text and
// puts the caret where ApplyPatternItem wants it.
void TxEditorFindDialog::RunPatternMenu(int buttonId, int comboId, const PatternMenu& menu) {
    HMENU popup = ::CreatePopupMenu();
    for (std::size_t i = 0; i < menu.count; ++i) {
        const PatternMenuItem& row = menu.rows[i];
        if (!row.menuText) {
            // A row without text is a separator where the table allows them; otherwise it ends the
            // menu early.
            if (!menu.separatorsAllowed) break;
            ::AppendMenuA(popup, MF_SEPARATOR, 0, nullptr);
        } else {
            ::AppendMenuA(popup, MF_STRING, kPatternMenuFirstId + i, row.menuText);
        }
    }
    RECT button;
    ::GetWindowRect(GetDlgItem(buttonId), &button);
    const UINT chosen = Ui().trackPopupMenu(popup, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD |
                                                       TPM_NONOTIFY,
                                            button.right, button.top, m_hWnd);
    ::DestroyMenu(popup);
    // An item's id is kPatternMenuFirstId plus its row number, so the fourth row has the first id
    // plus 3. Anything outside the table is dropped before the subtraction makes an index of it.
    if (chosen < kPatternMenuFirstId || chosen >= kPatternMenuFirstId + menu.count) return;
    const PatternMenuItem& row = menu.rows[chosen - kPatternMenuFirstId];
    // A row with nothing to insert leaves the text and the focus unchanged.
    if (!row.appended || !*row.appended) return;
    // Room for the longest search text and its terminator; GetDlgItemTextA cuts off anything
    // longer.
    char buffer[kSearchTextLimit + 1] = {};
    ::GetDlgItemTextA(m_hWnd, comboId, buffer, sizeof buffer);
    const PatternEdit edit = ApplyPatternItem(buffer, row);
    ::SetDlgItemTextA(m_hWnd, comboId, edit.text.c_str());
    ::SetFocus(GetDlgItem(comboId));
    const int caret = static_cast<int>(edit.caret);
    // Comes after the text and the focus have been set, since either would move the caret or the
    // selection again.
    SetEditSelBytes(ComboEdit(m_hWnd, comboId), caret, caret);
}
