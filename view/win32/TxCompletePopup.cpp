// The completion pop-up: placement, narrowing, insertion, keys, wheel, mouse and painting.
#include "view/win32/TxCompletePopup.h"

#include <algorithm>

#include "base/Sjis.h"
#include "document/EditorDoc.h"
#include "document/commands/DeleteCommand.h"
#include "document/commands/InsertCommand.h"
#include "document/commands/ReplaceCommand.h"
#include "framework/CmdUI.h"
#include "framework/GdiObjects.h"
#include "framework/TxMessages.h"
#include "framework/WinApp.h"
#include "language/TextScanner.h"
#include "resources/CommandIds.h"
#include "settings/OptionVariables.h"
#include "view/CandidateMenu.h"
#include "view/CompletePlacement.h"
#include "view/CompletionCandidates.h"
#include "view/KeyMacro.h"
#include "view/win32/TxEditorView.h"

namespace {

// Runs the completion list that floats beside the caret while the view keeps the focus.
// ShowCompletePopup places and creates the single window; the view then offers its keys,
// characters, commands and wheel to the Handle methods, where true means the list used the input
// and false leaves it to the view. The filter holds the prefix, the matching candidates and the
// selection, while topIndex_ and visibleRows_ say which of them are on screen. Closing goes
// through a posted message, and CloseCompletePopup finally destroys the window and deletes the
// object.
TxCompletePopup* g_popup = nullptr;

constexpr COLORREF kPrefixStrip = RGB(0xC0, 0xC0, 0xC0);
constexpr COLORREF kBackground = RGB(0xFF, 0xFF, 0xFF);
constexpr COLORREF kHelpColumn = RGB(0xFF, 0xFF, 0x80);
constexpr COLORREF kSelectedBack = RGB(0, 0, 0);
constexpr COLORREF kSelectedText = RGB(0xFF, 0xFF, 0xFF);
constexpr COLORREF kText = RGB(0, 0, 0);

// Leaves the DC's background colour changed; the painter calls it again with a colour for each
// area it fills.
void Fill(HDC dc, int left, int top, int right, int bottom, COLORREF color) {
    if (right <= left || bottom <= top) return;
    const RECT r{left, top, right, bottom};
    ::SetBkColor(dc, color);
    ::ExtTextOutA(dc, 0, 0, ETO_OPAQUE, &r, nullptr, 0, nullptr);
}

TxScreenRect ToScreenRect(const RECT& r) { return TxScreenRect{r.left, r.top, r.right, r.bottom}; }

// The monitor holding a point, looked up at run time (older systems lack the call).
struct MonitorSearch {
    POINT point;
    RECT found;
    bool hit;
};

// FALSE ends the enumeration at the first monitor that holds the point.
BOOL CALLBACK FindMonitor(HMONITOR, HDC, LPRECT rect, LPARAM data) {
    auto* search = reinterpret_cast<MonitorSearch*>(data);
    if (rect && ::PtInRect(rect, search->point)) {
        search->found = *rect;
        search->hit = true;
        return FALSE;
    }
    return TRUE;
}

// Starts from the primary monitor's work area, or the whole screen if that cannot be read, and
// looks at other monitors only when the point lies outside it.
RECT PopupArea(POINT point, int lineHeight) {
    RECT area{};
    if (!::SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0)) {
        area = RECT{0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
    }
    if (::GetSystemMetrics(SM_CMONITORS) > 1 && !::PtInRect(&area, point)) {
        using EnumMonitors = BOOL(WINAPI*)(HDC, LPCRECT, MONITORENUMPROC, LPARAM);
        auto enumerate = reinterpret_cast<EnumMonitors>(
            reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleA("user32.dll"), "EnumDisplayMonitors")));
        // Looks half a line below the point, in the middle of the caret's row: with y 300 and a
        // line height of 16, at 308.
        MonitorSearch search{POINT{point.x, point.y + lineHeight / 2}, RECT{}, false};
        // Stopping the enumeration early makes the call return zero, so zero must pass here and
        // hit tells whether a monitor was found.
        if (enumerate && enumerate(nullptr, nullptr, FindMonitor, reinterpret_cast<LPARAM>(&search)) >= 0 &&
            search.hit) {
            area = search.found;
        }
    }
    return area;
}

// Undo and redo use this to tell plain text edits, after which the prefix can be read again from
// the document, from other commands, which close the list.
bool IsTypingCommand(TxEditorCommand* command) {
    return dynamic_cast<TxEditorInsertCommand*>(command) || dynamic_cast<TxEditorDeleteCommand*>(command) ||
           dynamic_cast<TxEditorReplaceCommand*>(command);
}

}  // namespace

TxCompletePopup* TxCompletePopup::Current() { return g_popup; }

// Only stores what the list works on. ShowCompletePopup creates the window and sets the layout and
// position fields afterwards.
TxCompletePopup::TxCompletePopup(TxEditorView* view, TxCandidateFilter filter,
                                 std::map<std::string, TxCandidateMarkers> markers, TextScanner* scanner, int state)
    : view_(view), filter_(std::move(filter)), markerMap_(std::move(markers)), scanner_(scanner), state_(state) {}

TxCompletePopup::~TxCompletePopup() = default;

// Returns null without a view or document, or when the window cannot be created. A negative
// matchCase asks the language for its rule, and a non-null scanner adds the help column.
TxCompletePopup* ShowCompletePopup(TxEditorView* view, std::vector<std::string> candidates, int longest,
                                   const std::string& prefix, int matchCase, TextScanner* scanner, int state,
                                   std::map<std::string, TxCandidateMarkers> markers) {
    if (!view || !view->GetEditorDoc()) return nullptr;
    // There is one pop-up at a time, so an earlier one goes before g_popup is replaced.
    CloseCompletePopup();
    view->CancelSelection();
    view->RefreshCaret(false);
    POINT point;
    view->GetCaretScreenPoint(&point);
    if (matchCase < 0) {
        const LanguageDescriptor* descriptor = DescriptorForState(scanner, state);
        // Without a language descriptor, case matters.
        matchCase = descriptor ? descriptor->caseFlag != 0 : 1;
    }
    // Taken here because the vector is moved into the filter further down.
    const int count = static_cast<int>(candidates.size());
    const bool help = scanner != nullptr;

    TxPopupMetrics m;
    m.area = ToScreenRect(PopupArea(point, view->LineHeight()));
    m.pointX = point.x;
    m.pointY = point.y;
    m.lineHeight = std::max(view->LineHeight(), 1);
    m.charWidth = std::max(view->CharWidth(), 1);
    m.border = ::GetSystemMetrics(SM_CXBORDER);
    m.scrollBarWidth = ::GetSystemMetrics(SM_CXVSCROLL);
    m.prefixLength = static_cast<int>(prefix.size());
    // Short lists still get room for ten characters: a longest candidate of 6 counts as 10.
    m.longest = std::max(longest, 10);
    m.help = help;
    m.count = count;
    const TxPopupPlacement placement = PlaceCompletePopup(m);

    auto* popup = new TxCompletePopup(view, TxCandidateFilter(std::move(candidates), prefix, matchCase != 0),
                                      std::move(markers), scanner, state);
    const char* className = CWnd::RegisterWindowClass(0, nullptr, nullptr, nullptr, TxCompletePopup::kClassName);
    const DWORD style = WS_POPUP | WS_BORDER | (placement.scrollBar ? WS_VSCROLL : 0);
    const RECT rect{placement.window.left, placement.window.top, placement.window.right, placement.window.bottom};
    CWnd* owner = AfxGetMainWnd();
    if (!popup->CreateEx(WS_EX_LEFT, className, "", style, rect, owner ? owner : view, 0)) {
        delete popup;
        return nullptr;
    }
    // Set only once the window exists, so a failed creation leaves no current pop-up behind.
    g_popup = popup;
    TxEditorDoc* doc = view->GetEditorDoc();
    popup->aboveCaret_ = placement.above;
    popup->longest_ = m.longest;
    popup->charWidth_ = m.charWidth;
    popup->lineHeight_ = m.lineHeight;
    // Where the help column begins: 20 characters of 7 pixels give 148.
    popup->itemWidth_ = m.longest * m.charWidth + 8;
    // The row count at opening stays the ceiling in maxRows_; narrowing can shrink the window, and
    // widening the filter lets it grow back to this.
    popup->visibleRows_ = popup->maxRows_ = placement.rows;
    popup->hasScrollBar_ = placement.scrollBar;
    // The caret stands after the prefix here, so text from this position to a later caret is what
    // was typed since opening.
    popup->startPos_ = view->CaretPos();
    // The stamps mark the document's change count at opening and after the latest typing; undo and
    // redo compare against them.
    popup->openStamp_ = popup->typingStamp_ = doc->ChangeCount();
    doc->EndTypingMerge();
    popup->UpdateScrollBar();
    // Shown without activation, so keyboard input keeps going to the view.
    popup->ShowWindow(SW_SHOWNA);
    popup->UpdateWindow();
    popup->ShowSelectedOnStatus();
    return popup;
}

void CloseCompletePopup() {
    TxCompletePopup* popup = g_popup;
    if (!popup) return;
    // Cleared before the window is destroyed, so a call made during destruction finds no pop-up
    // and returns at once.
    g_popup = nullptr;
    if (popup->captured_ && ::GetCapture() == popup->m_hWnd) ::ReleaseCapture();
    popup->captured_ = false;
    popup->DestroyWindow();
    delete popup;
}

// Posts the close instead of deleting here, because the callers are methods of this object that
// are still running. closing_ stops a second message and makes the hooks hand their input back to
// the view.
void TxCompletePopup::RequestClose() {
    if (closing_) return;
    closing_ = true;
    ::PostMessageA(view_->m_hWnd, WM_TX_CLOSEPOPUP, 0, 0);
}

int TxCompletePopup::ChangeCount() const {
    TxEditorDoc* doc = view_->GetEditorDoc();
    return doc ? doc->ChangeCount() : 0;
}

// Gives an empty string when there is no scanner or it has no help for the candidate.
std::string TxCompletePopup::HelpOf(const std::string& candidate) const {
    if (!scanner_) return std::string();
    const char* help = scanner_->GetHelp(candidate.c_str(), state_);
    return help ? help : "";
}

void TxCompletePopup::ShowSelectedOnStatus() {
    const std::string* selected = filter_.SelectedText();
    if (!selected) return;
    ShowStatusMessage(CandidateStatusText(*selected, HelpOf(*selected).c_str()).c_str());
}

// Rows and scrolling.

int TxCompletePopup::RowAt(int y) const { return y < 0 ? 0 : topIndex_ + y / lineHeight_; }

// row counts in the filtered list, not on screen. Row 7 with topIndex_ 5 and 16-pixel lines covers
// y 32 to 48; rows out of view are skipped.
void TxCompletePopup::InvalidateRow(int row) {
    if (row < topIndex_ || row >= topIndex_ + visibleRows_ || !m_hWnd) return;
    const RECT client = GetClientRect();
    const RECT r{0, (row - topIndex_) * lineHeight_, client.right, (row - topIndex_ + 1) * lineHeight_};
    ::InvalidateRect(m_hWnd, &r, FALSE);
}

void TxCompletePopup::SelectRow(int row) {
    const int old = filter_.Selected();
    // Callers also pass rows past the end, as Page Down does, so the outcome is read back from the
    // filter rather than assumed to be row.
    filter_.Select(row);
    const int now = filter_.Selected();
    if (now != old) {
        InvalidateRow(old);
        InvalidateRow(now);
    }
    // Scrolls just far enough to show the selection: with 10 visible rows from 0, selecting row 12
    // moves the top to 3.
    if (now >= 0 && now < topIndex_) ScrollToTop(now, false);
    else if (now >= topIndex_ + visibleRows_) ScrollToTop(now - visibleRows_ + 1, false);
    ShowSelectedOnStatus();
}

// The top is held between 0 and the last full page: 25 candidates in 10 rows allow at most 15.
// With carrySelection the selection moves by the same amount and so keeps its place on screen.
void TxCompletePopup::ScrollToTop(int top, bool carrySelection) {
    top = std::clamp(top, 0, std::max(filter_.FilteredCount() - visibleRows_, 0));
    const int delta = top - topIndex_;
    if (delta == 0) return;
    if (carrySelection && filter_.Selected() >= 0) filter_.Select(filter_.Selected() + delta);
    topIndex_ = top;
    if (m_hWnd) {
        ::ScrollWindowEx(m_hWnd, 0, -delta * lineHeight_, nullptr, nullptr, nullptr, nullptr, SW_INVALIDATE);
        // The scrolled pixels took the highlight with them although it should stay on its screen
        // row, so the whole list is repainted.
        if (carrySelection) Invalidate(false);
    }
    UpdateScrollBar();
}

void TxCompletePopup::ScrollByRows(int rows) {
    ScrollToTop(topIndex_ + rows, false);
    const int selected = filter_.Selected();
    if (selected < 0) return;
    // Pulls the selection along only when it has left the window: with the top moving from 5 to 6,
    // a selection on 5 becomes 6.
    const int kept = std::clamp(selected, topIndex_, topIndex_ + visibleRows_ - 1);
    if (kept != selected) SelectRow(kept);
}

void TxCompletePopup::UpdateScrollBar() {
    if (!hasScrollBar_ || !m_hWnd) return;
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    // SIF_DISABLENOSCROLL greys the bar when everything fits instead of removing it, so the client
    // width does not change; ResizeToFilter decides when it is hidden.
    info.fMask = SIF_ALL | SIF_DISABLENOSCROLL;
    info.nMin = 0;
    info.nMax = std::max(filter_.FilteredCount() - 1, 0);
    info.nPage = static_cast<UINT>(visibleRows_);
    info.nPos = topIndex_;
    ::SetScrollInfo(m_hWnd, SB_VERT, &info, TRUE);
}

// Fits the window to the number of candidates left, then brings the top row back into range and
// the selection into view.
void TxCompletePopup::ResizeToFilter() {
    const int count = filter_.FilteredCount();
    const int rows = FilteredListRows(count, maxRows_);
    const bool scrollBar = rows < count;
    if (m_hWnd && (rows != visibleRows_ || scrollBar != hasScrollBar_)) {
        RECT window = GetWindowRect();
        const int height = PopupHeight(rows, lineHeight_, ::GetSystemMetrics(SM_CYBORDER));
        // Above the caret the bottom edge stays put so that the list keeps touching the line: a
        // bottom of 400 and a height of 100 give a top of 300.
        const int top = aboveCaret_ ? window.bottom - height : window.top;
        if (scrollBar != hasScrollBar_) ::ShowScrollBar(m_hWnd, SB_VERT, scrollBar);
        ::SetWindowPos(m_hWnd, nullptr, window.left, top, window.right - window.left, height,
                       SWP_NOZORDER | SWP_NOACTIVATE);
    }
    visibleRows_ = rows;
    hasScrollBar_ = scrollBar;
    topIndex_ = std::clamp(topIndex_, 0, std::max(count - visibleRows_, 0));
    const int selected = filter_.Selected();
    if (selected >= 0 && selected < topIndex_) topIndex_ = selected;
    if (selected >= topIndex_ + visibleRows_) topIndex_ = selected - visibleRows_ + 1;
    UpdateScrollBar();
    if (m_hWnd) Invalidate(false);
}

// Narrowing.

bool TxCompletePopup::FilterCandidates(UINT* ch) {
    unsigned code = *ch;
    // Feed receives the code by pointer and may change it; the value is written back so the view
    // inserts what the filter settled on.
    const TxCandidateFilter::CharResult result = filter_.Feed(&code);
    *ch = code;
    switch (result) {
    case TxCandidateFilter::CharResult::kRejected:
        BeepIfAllowed();
        return true;
    case TxCandidateFilter::CharResult::kCompleted: {
        // The view will not insert this character, since true is returned, so it is inserted and
        // recorded for the key macro here before the candidate follows.
        const std::string bytes = sjis::CharBytes(code);
        if (view_->ReplaceSelection(bytes.data(), static_cast<int>(bytes.size()), true)) {
            TheKeyMacro().RecordText(bytes.data(), static_cast<unsigned>(bytes.size()));
            AcceptCandidate();
        }
        RequestClose();
        return true;
    }
    case TxCandidateFilter::CharResult::kNarrowed:
        break;
    }
    // The view inserts the character after this returns, so the stamp is set one ahead: a count of
    // 40 becomes 41.
    typingStamp_ = ChangeCount() + 1;
    ResizeToFilter();
    ShowSelectedOnStatus();
    return false;
}

// Rebuilds the prefix from the document instead of tracking edits: opened on "st" with "ri" typed
// since, it filters by "stri". The list closes if the caret is on another line, before the opening
// position or beyond the line's end.
void TxCompletePopup::RefilterFromDocument() {
    const TxFilePos caret = view_->CaretPos();
    TxEditorDoc* doc = view_->GetEditorDoc();
    TxTextLine* line = doc ? doc->GetLine(caret.line) : nullptr;
    if (!line || caret.line != startPos_.line || caret.offset < startPos_.offset || caret.offset > line->Length()) {
        RequestClose();
        return;
    }
    const std::string typed(line->Text() + startPos_.offset, static_cast<std::size_t>(caret.offset - startPos_.offset));
    filter_.Refilter(filter_.PrefixAtOpen() + typed);
    ResizeToFilter();
    ShowSelectedOnStatus();
}

bool TxCompletePopup::AcceptCandidate() {
    const std::string* candidate = filter_.SelectedText();
    // The prefix must fit between the line's start and the caret, because the insertion is given
    // it along with the candidate.
    if (!candidate || view_->CaretPos().offset < static_cast<int>(filter_.Prefix().size())) return false;
    auto found = markerMap_.find(*candidate);
    return view_->InsertCandidate(*candidate, filter_.Prefix(), found == markerMap_.end() ? nullptr : &found->second);
}

// With several candidates left, inserts the part they share and keeps the list open; with fewer
// than two it accepts and closes. The key counts as used in every case.
bool TxCompletePopup::TabCompletion() {
    if (filter_.FilteredCount() < 2) {
        // The one candidate left goes in whole, markers and indentation included.
        AcceptCandidate();
        RequestClose();
        return true;
    }
    const std::string common = filter_.CommonPart();
    // The candidates agree on nothing further, so there is nothing to insert and the list stays as
    // it is.
    if (common.empty()) {
        BeepIfAllowed();
        return true;
    }
    if (view_->ReplaceSelection(common.data(), static_cast<int>(common.size()), true)) {
        TheKeyMacro().RecordText(common.data(), static_cast<unsigned>(common.size()));
    }
    // No extra one here, unlike in FilterCandidates, because the insertion has already been made.
    typingStamp_ = ChangeCount();
    RefilterFromDocument();
    return true;
}

// Removes what was typed since the list opened and leaves the prefix it opened with: "st" extended
// to "string" goes back to "st". The command counts as used even when there is nothing to delete.
bool TxCompletePopup::DeleteTypedText() {
    const TxFilePos caret = view_->CaretPos();
    if (filter_.Prefix().size() <= filter_.PrefixAtOpen().size() || caret.line != startPos_.line ||
        caret.offset <= startPos_.offset) {
        return true;
    }
    view_->SetSelection(startPos_, caret);
    view_->ReplaceSelection(nullptr, 0, false);
    typingStamp_ = ChangeCount();
    RefilterFromDocument();
    return true;
}

// The view's hooks.

bool TxCompletePopup::HandleKeyDown(UINT key, UINT flags, bool ctrl, bool shift) {
    if (closing_) return false;
    // While the mouse button is held on the list, keys are swallowed so that they cannot move the
    // selection under the pointer.
    if (captured_) return true;
    const int selected = filter_.Selected();
    switch (key) {
    case VK_PRIOR: SelectRow(std::max(selected - visibleRows_, 0)); return true;
    case VK_NEXT: SelectRow(selected + visibleRows_); return true;
    case VK_HOME: SelectRow(0); return true;
    case VK_END: SelectRow(filter_.FilteredCount() - 1); return true;
    // Ctrl scrolls the list by a row and moves the selection only if it would leave the window;
    // the plain key moves the selection itself.
    case VK_UP:
        if (ctrl) ScrollByRows(-1);
        else SelectRow(std::max(selected - 1, 0));
        return true;
    case VK_DOWN:
        if (ctrl) ScrollByRows(1);
        else SelectRow(selected + 1);
        return true;
    // These would move the caret off the end of the prefix or delete text after it, so they are
    // refused with a beep.
    case VK_LEFT:
    case VK_RIGHT:
    case VK_DELETE:
        BeepIfAllowed();
        return true;
    default:
        return false;
    }
}

bool TxCompletePopup::HandleChar(UINT* ch, bool ctrl, bool shift) {
    if (closing_) return false;
    if (captured_) {
        // Escape during a press gives up the mouse capture as well; other characters only beep
        // until the button is released.
        if (*ch == 27) {
            ::ReleaseCapture();
            captured_ = false;
            RequestClose();
        } else {
            BeepIfAllowed();
        }
        return true;
    }
    const TxFilePos caret = view_->CaretPos();
    if (caret.line != startPos_.line || caret.offset < startPos_.offset) {
        // The caret left the word (a click elsewhere): the list no longer applies.
        RequestClose();
        return false;
    }
    switch (*ch) {
    case 8:
        // The view turns Backspace into command 35271, which shortens the prefix.
        return false;
    case 9:
        // Shift+Tab does not complete; it goes on to the filter as an ordinary character.
        if (!shift) return TabCompletion();
        break;
    case 13:
        AcceptCandidate();
        RequestClose();
        return true;
    case 27:
        RequestClose();
        return true;
    default:
        // Other control characters belong to the view.
        if (*ch < 0x20) return false;
        break;
    }
    // Codes above 0xFF are double-byte characters already joined; smaller ones may be half of a
    // pair that arrives in two messages.
    if (*ch <= 0xFF) {
        if (pendingLead_ != 0) {
            const unsigned lead = pendingLead_;
            pendingLead_ = 0;
            // A lead 0x82 followed by 0xA0 is filtered as 0x82A0. If the byte cannot be a trail,
            // the stored lead is forgotten and the byte is treated as a new character.
            if (sjis::IsTrailByte(static_cast<unsigned char>(*ch))) {
                UINT pair = lead << 8 | *ch;
                const bool consumed = FilterCandidates(&pair);
                // The view still holds the lead byte it was left with; unless dropped, it would
                // join the next byte typed.
                if (consumed) TxEditorView::DropPendingLeadByte();
                return consumed;
            }
        }
        if (sjis::IsLeadByte(static_cast<unsigned char>(*ch))) {
            pendingLead_ = *ch;
            return false;  // the view keeps it until its trail byte comes
        }
    }
    return FilterCandidates(ch);
}

bool TxCompletePopup::HandleMouseWheel(UINT keyFlags, short delta) {
    if (closing_) return false;
    if (captured_) return true;
    if (keyFlags & MK_SHIFT) return false;
    // Ctrl moves half a page, 5 rows of 11, but at least one. Otherwise the option's line count
    // applies, limited to one page.
    const int step = (keyFlags & MK_CONTROL) ? std::max(visibleRows_ / 2, 1)
                                             : std::clamp(g_optWheelLines, 1, std::max(visibleRows_, 1));
    // A negative delta means the wheel was turned towards the user, which moves down the list.
    const int direction = delta < 0 ? 1 : -1;
    if (g_optWheelSmooth) {
        for (int i = 0; i < step; ++i) {
            ScrollToTop(topIndex_ + direction, true);
            // Painted after each row, or the steps would merge into a single jump.
            UpdateWindow();
        }
    } else {
        ScrollToTop(topIndex_ + direction * step, true);
    }
    ShowSelectedOnStatus();
    return true;
}

// While the list is open, commands not named here are swallowed by the default case, so they
// cannot change the text or caret behind it.
bool TxCompletePopup::HandleCommand(UINT id) {
    if (closing_) return false;
    const int selected = filter_.Selected();
    switch (id) {
    case ID_MOVE_UP: case ID_MOVE_UP_EXTEND: SelectRow(std::max(selected - 1, 0)); return true;
    case ID_MOVE_DOWN: case ID_MOVE_DOWN_EXTEND: SelectRow(selected + 1); return true;
    case ID_MOVE_PAGE_UP: case ID_MOVE_PAGE_UP_EXTEND: case ID_MOVE_HALF_PAGE_UP: case ID_MOVE_HALF_PAGE_UP_EXTEND: SelectRow(std::max(selected - visibleRows_, 0)); return true;
    case ID_MOVE_PAGE_DOWN: case ID_MOVE_PAGE_DOWN_EXTEND: case ID_MOVE_HALF_PAGE_DOWN: case ID_MOVE_HALF_PAGE_DOWN_EXTEND: SelectRow(selected + visibleRows_); return true;
    case ID_MOVE_TEXT_START: case ID_MOVE_TEXT_START_EXTEND: SelectRow(0); return true;
    case ID_MOVE_TEXT_END: case ID_MOVE_TEXT_END_EXTEND: SelectRow(filter_.FilteredCount() - 1); return true;
    case ID_SCROLL_ROW_TO_END: case ID_SCROLL_FAST_TO_END: case ID_SCROLL_BOTH_ROW_TO_END: ScrollByRows(1); return true;
    case ID_SCROLL_ROW_TO_START: case ID_SCROLL_FAST_TO_START: case ID_SCROLL_BOTH_ROW_TO_START: ScrollByRows(-1); return true;
    case ID_EDIT_DELETE_TO_ROW_START: return DeleteTypedText();
    case ID_EDIT_BACKSPACE:
        if (filter_.ShortenPrefix()) {
            // The view deletes the character after false is returned, so the stamp counts that
            // change in advance.
            typingStamp_ = ChangeCount() + 1;
            ResizeToFilter();
            ShowSelectedOnStatus();
            return false;  // the view deletes the character
        }
        RequestClose();
        return true;
    case ID_COMPLETE_KEYWORD: case ID_COMPLETE_WORD_AROUND: case ID_COMPLETE_WORD_BEFORE: case ID_COMPLETE_WORD_AFTER:
        RequestClose();
        return true;
    case ID_EDIT_UNDO_KEY: case ID_EDIT_UNDO: case ID_EDIT_REDO_KEY: case ID_EDIT_REDO: {
        const bool redo = id == ID_EDIT_REDO_KEY || id == ID_EDIT_REDO;
        // The pop-up has the view replay the step itself, because it needs to know which command
        // ran. Null means nothing was replayed, and the command goes back to the view.
        TxEditorCommand* command = view_->ReplayHistory(redo);
        if (!command) return false;
        const int count = ChangeCount();
        // The list survives only within its own typing. Opened at count 40, an undo that leaves 40
        // filters again, while one that leaves 39 closes it; a redo may not pass typingStamp_.
        if (IsTypingCommand(command) && (redo ? count <= typingStamp_ : count >= openStamp_)) RefilterFromDocument();
        else RequestClose();
        return true;
    }
    default:
        return true;
    }
}

// Matches the menu and toolbar state to HandleCommand: four ids keep the view's own state, the
// listed ones are enabled, and the rest are greyed while the list is open.
bool TxCompletePopup::HandleUpdateCommand(CCmdUI* ui) {
    if (closing_) return false;
    const UINT id = ui->m_nID;
    if (id == 35272 || id == 35273 || id == 57643 || id == 57644) return false;
    const bool enabled = id == 35222 || (id >= 35251 && id <= 35262) || (id >= 35265 && id <= 35268) || id == 35271 ||
                         id == 35295 || (id >= 35312 && id <= 35318) || id == 35362 || id == 35363;
    ui->Enable(enabled);
    return true;
}

// Mouse.

bool TxCompletePopup::UnderPointer() const {
    POINT pointer;
    return m_hWnd && ::GetCursorPos(&pointer) && ::WindowFromPoint(pointer) == m_hWnd;
}

bool TxCompletePopup::OnSetCursor(HWND, UINT, UINT) {
    ::SetCursor(::LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW)));
    return true;
}

// Starts a press that OnLButtonUp completes. The capture keeps the moves coming when the pointer
// leaves the window, and the press time and screen position are kept for the view.
void TxCompletePopup::OnLButtonDown(UINT, CPoint point) {
    ::SetCapture(m_hWnd);
    captured_ = true;
    pressedRow_ = RowAt(point.y);
    pressTime_ = static_cast<DWORD>(::GetMessageTime());
    pressScreen_ = point;
    ::ClientToScreen(m_hWnd, &pressScreen_);
    if (pressedRow_ < filter_.FilteredCount()) SelectRow(pressedRow_);
}

void TxCompletePopup::OnMouseMove(UINT, CPoint point) {
    if (!captured_) return;
    // Dragging past the last candidate stays on it, and RowAt turns positions above the window
    // into row 0.
    const int row = std::min(RowAt(point.y), filter_.FilteredCount() - 1);
    if (row != filter_.Selected()) SelectRow(row);
}

void TxCompletePopup::OnLButtonUp(UINT, CPoint point) {
    if (!captured_) return;
    captured_ = false;
    ::ReleaseCapture();
    const RECT client = GetClientRect();
    const int row = RowAt(point.y);
    // Releasing outside the list or on another row than the one pressed inserts nothing, so a
    // press can be cancelled by dragging away.
    if (!::PtInRect(&client, point) || row != pressedRow_ || row >= filter_.FilteredCount() || closing_) return;
    SelectRow(row);
    view_->LeaveDoubleClickToPopup(pressTime_, pressScreen_);
    AcceptCandidate();
    RequestClose();
}

void TxCompletePopup::OnVScroll(UINT code, UINT pos, HWND) {
    const bool shift = (::GetKeyState(VK_SHIFT) & 0x8000) != 0;
    const bool ctrl = (::GetKeyState(VK_CONTROL) & 0x8000) != 0;
    // Lines per arrow click: 1 plain, 2 with Ctrl, 4 with Shift, 6 with both.
    const int line = shift && ctrl ? 6 : shift ? 4 : ctrl ? 2 : 1;
    int top = topIndex_;
    switch (code) {
    case SB_LINEUP: top -= line; break;
    case SB_LINEDOWN: top += line; break;
    case SB_PAGEUP: top -= visibleRows_; break;
    case SB_PAGEDOWN: top += visibleRows_; break;
    case SB_TOP: top = 0; break;
    // One past the last row on purpose; ScrollToTop cuts it back to the last full page.
    case SB_BOTTOM: top = filter_.FilteredCount(); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: {
        SCROLLINFO info{};
        info.cbSize = sizeof info;
        info.fMask = SIF_TRACKPOS;
        // The scroll message carries just 16 bits of position, so the full value is asked for and
        // pos serves as the fallback.
        top = ::GetScrollInfo(m_hWnd, SB_VERT, &info) ? info.nTrackPos : static_cast<int>(pos);
        break;
    }
    default: return;
    }
    // The option chooses whether the selection keeps its place on screen or stays on its candidate
    // until that scrolls out of view.
    if (g_optKeepCaretInWindow) {
        ScrollToTop(top, true);
    } else {
        ScrollByRows(top - topIndex_);
    }
    ShowSelectedOnStatus();
}

// The window system sends the wheel to the window under the pointer: over the list it comes
// here rather than through the view's hand-over, and does the same.
bool TxCompletePopup::OnMouseWheel(UINT flags, short delta, CPoint) { return HandleMouseWheel(flags, delta); }

void TxCompletePopup::OnDestroy() {
    ShowStatusMessage(nullptr);
    CWnd::OnDestroy();
}

// Painting.

void TxCompletePopup::OnPaint() {
    PAINTSTRUCT ps;
    HDC dc = ::BeginPaint(m_hWnd, &ps);
    CFont* font = view_->GetEditorFont();
    HGDIOBJ oldFont = ::SelectObject(dc, font ? static_cast<HFONT>(*font) : ::GetStockObject(SYSTEM_FIXED_FONT));
    const RECT client = GetClientRect();
    // The shaded strip lies behind the prefix the candidates share: 3 characters of 8 pixels plus
    // the 4-pixel text margin give 28.
    const int strip = static_cast<int>(filter_.Prefix().size()) * charWidth_ + 4;
    const int textRight = scanner_ ? std::min(itemWidth_, static_cast<int>(client.right)) : client.right;
    const int firstRow = std::max(static_cast<int>(ps.rcPaint.top) / lineHeight_, 0);
    // Rounded up so that a partly exposed row is painted too: with 16-pixel lines, an area from 20
    // to 50 covers rows 1 to 3.
    const int lastRow = std::min(static_cast<int>(ps.rcPaint.bottom + lineHeight_ - 1) / lineHeight_, visibleRows_);
    for (int r = firstRow; r < lastRow; ++r) {
        const int top = r * lineHeight_;
        const int bottom = top + lineHeight_;
        const int index = topIndex_ + r;
        const bool selected = index == filter_.Selected() && index < filter_.FilteredCount();
        if (selected) {
            Fill(dc, 0, top, client.right, bottom, kSelectedBack);
        } else {
            Fill(dc, 0, top, std::min(strip, textRight), bottom, kPrefixStrip);
            Fill(dc, std::min(strip, textRight), top, textRight, bottom, kBackground);
            if (scanner_) Fill(dc, textRight, top, client.right, bottom, kHelpColumn);
        }
        // Rows past the last candidate get their background but no text.
        if (index >= filter_.FilteredCount()) continue;
        ::SetBkMode(dc, TRANSPARENT);
        ::SetTextColor(dc, selected ? kSelectedText : kText);
        const std::string& candidate = filter_.FilteredAt(index);
        RECT text{4, top, textRight, bottom};
        ::DrawTextA(dc, candidate.data(), static_cast<int>(candidate.size()), &text,
                    DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        if (scanner_) {
            // Help is looked up during painting, so only for rows being drawn.
            const std::string help = HelpOf(candidate);
            RECT helpRect{itemWidth_ + 4, top, client.right, bottom};
            if (!help.empty()) {
                ::DrawTextA(dc, help.data(), static_cast<int>(help.size()), &helpRect,
                            DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
            }
        }
        ::SetBkMode(dc, OPAQUE);
    }
    // Below the last whole row.
    const int used = visibleRows_ * lineHeight_;
    if (ps.rcPaint.bottom > used) Fill(dc, 0, used, client.right, ps.rcPaint.bottom, kBackground);
    ::SelectObject(dc, oldFont);
    ::EndPaint(m_hWnd, &ps);
}
