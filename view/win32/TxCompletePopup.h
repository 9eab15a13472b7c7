// The completion list: a borderless pop-up under or above the caret that never takes the focus.
// The view hands it keys, characters, wheel turns, commands and enable queries first; it narrows
// while the user types, inserts the chosen candidate, and closes only by posting WM_TX_CLOSEPOPUP
// to its view, never from inside a hook.
#pragma once

#include <windows.h>

#include <map>
#include <string>
#include <vector>

#include "document/TextPosition.h"
#include "framework/Wnd.h"
#include "view/CandidateFilter.h"
#include "view/CandidateText.h"

class CCmdUI;
class TextScanner;
class TxEditorView;

class TxCompletePopup : public CWnd {
public:
    static constexpr const char* kClassName = "VelinPadCompletePopup";

    // The program's one pop-up, or null.
    static TxCompletePopup* Current();

    TxEditorView* View() const { return view_; }
    const TxCandidateFilter& Filter() const { return filter_; }
    int TopIndex() const { return topIndex_; }
    int VisibleRows() const { return visibleRows_; }
    bool AboveCaret() const { return aboveCaret_; }
    bool Closing() const { return closing_; }
    // Whether the mouse pointer is over the list.
    bool UnderPointer() const;

    // The view's hooks: true when the input was consumed.
    bool HandleKeyDown(UINT key, UINT flags, bool ctrl, bool shift);
    bool HandleChar(UINT* ch, bool ctrl, bool shift);
    bool HandleMouseWheel(UINT keyFlags, short delta);
    bool HandleCommand(UINT id);
    bool HandleUpdateCommand(CCmdUI* ui);

    // Posts WM_TX_CLOSEPOPUP to the view; from then on the hooks pass everything through.
    void RequestClose();
    // Inserts the selected candidate; false when none was inserted.
    bool AcceptCandidate();

protected:
    void OnPaint() override;
    bool OnEraseBkgnd(HDC) override { return true; }
    bool OnSetCursor(HWND window, UINT hitTest, UINT message) override;
    void OnMouseMove(UINT flags, CPoint point) override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnLButtonUp(UINT flags, CPoint point) override;
    int OnMouseActivate(HWND, UINT, UINT) override { return MA_NOACTIVATE; }
    void OnVScroll(UINT code, UINT pos, HWND scrollBar) override;
    bool OnMouseWheel(UINT flags, short delta, CPoint screenPoint) override;
    void OnDestroy() override;

private:
    friend TxCompletePopup* ShowCompletePopup(TxEditorView* view, std::vector<std::string> candidates, int longest,
                                              const std::string& prefix, int matchCase, TextScanner* scanner,
                                              int state, std::map<std::string, TxCandidateMarkers> markers);
    friend void CloseCompletePopup();

    TxCompletePopup(TxEditorView* view, TxCandidateFilter filter, std::map<std::string, TxCandidateMarkers> markers,
                    TextScanner* scanner, int state);
    ~TxCompletePopup() override;

    // Typed character narrowing; true when consumed.
    bool FilterCandidates(UINT* ch);
    // Filtering again from the document's text between the start and the caret.
    void RefilterFromDocument();
    void SelectRow(int row);
    void ScrollToTop(int top, bool carrySelection);
    void ResizeToFilter();
    void UpdateScrollBar();
    void ShowSelectedOnStatus();
    void InvalidateRow(int row);
    // One row further or back, the selection kept inside the visible rows.
    void ScrollByRows(int rows);
    bool TabCompletion();
    bool DeleteTypedText();
    int RowAt(int y) const;
    int ChangeCount() const;
    std::string HelpOf(const std::string& candidate) const;

    TxEditorView* view_;
    TxCandidateFilter filter_;
    std::map<std::string, TxCandidateMarkers> markerMap_;
    TextScanner* scanner_;
    int state_;
    bool aboveCaret_ = false;
    int longest_ = 10;
    int itemWidth_ = 0;
    int charWidth_ = 8;
    int lineHeight_ = 16;
    int topIndex_ = 0;
    int pressedRow_ = -1;
    // Where and when the row was pressed: the view leaves the rest of a double click to it.
    DWORD pressTime_ = 0;
    POINT pressScreen_{};
    int visibleRows_ = 1;
    int maxRows_ = 1;
    TxFilePos startPos_;
    int openStamp_ = 0;
    int typingStamp_ = 0;
    bool captured_ = false;
    bool closing_ = false;
    bool hasScrollBar_ = false;
    unsigned pendingLead_ = 0;
};

// Creates, places, fills and shows the pop-up for view (closing any other first); null when the
// window cannot be made. matchCase -1 takes the language's case rule at state.
TxCompletePopup* ShowCompletePopup(TxEditorView* view, std::vector<std::string> candidates, int longest,
                                   const std::string& prefix, int matchCase, TextScanner* scanner, int state,
                                   std::map<std::string, TxCandidateMarkers> markers);
// Releases the capture, destroys the window and deletes the pop-up.
void CloseCompletePopup();
