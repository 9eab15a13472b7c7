// The find dialog: edits the program-wide search state, keeps the find history, searches the
// view forwards and backwards, searches while the user types, marks every matching line and
// offers a menu of pattern elements; with a scan target it also searches across files. The
// replace dialog builds on it.
#pragma once

#include <memory>
#include <string>

#include "app/search/NotFoundReporter.h"
#include "app/search/PatternMenu.h"
#include "app/search/SearchDialogReport.h"
#include "app/win32/TxDialog.h"
#include "document/SearchHistory.h"
#include "document/TextPosition.h"
#include "view/TxScanTarget.h"

class TxEditorView;

class TxEditorFindDialog : public TxDialog {
public:
    // initialText, when given, becomes the find string; the dialog owns scanTarget (may be null).
    TxEditorFindDialog(UINT templateId, TxEditorView* view, const char* initialText, TxScanTarget* scanTarget);

    void DoDataExchange(CDataExchange* dx) override;
    bool OnInitDialog() override;
    // Esc and the close box: closes as 閉じる does (a refused text keeps the dialog open on its
    // field), and the find text becomes the find string.
    void OnCancel() override;
    // F3 and Shift+F3 press the search buttons.
    bool PreTranslateMessage(MSG* message) override;

    virtual PatternMenu GetPatternMenu() const { return FindPatternMenu(); }
    virtual void SetTargetView(TxEditorView* view);
    TxEditorView* TargetView() const { return view_; }

protected:
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnDestroy() override;
    void OnTimer(UINT_PTR id) override;

    // A button or check of the dialog; false for ids it does not know.
    virtual bool OnControl(UINT id);
    void OnSearch(bool forward);
    void OnTextStart();
    // Puts an icon of the resources (loaded once) on a small button.
    void SetSmallIcon(UINT buttonId, UINT iconId);
    // The layout with or without the multi-file part.
    virtual void SetMultiFileMode(bool multiFile);
    // Gives the scan target the dialog's kind, filter and options.
    void ApplyScanSettings();
    // Searches the target view, then the scan's further items until one holds a match; the view
    // with the match becomes the target view. A search_result code.
    int FindAcrossFiles(bool forward, bool skip);
    // Takes the dialog's pending key messages; true when one of them released Esc.
    bool IsEscapeReleased();
    void FillScanKinds();
    // Shows the fuzzy switches (menu 320) at a screen point and runs the chosen one on the view.
    void RunFuzzyMenu(POINT at);
    // A history combo's list: the history's texts, dropped wide enough for the widest.
    void FillHistoryCombo(int comboId, const SearchHistory& history);
    // Adds text to a history and, when it is new there, to the head of the combo's list.
    void AddToHistory(SearchHistory& history, int comboId, const std::string& text);
    // The not-found report: a message box, else once in the status line, then only beeps.
    void ReportNotFound(bool messageBox);
    // Shows a report of the dialog's searches, mark-all or replace-all.
    void Present(const DialogReport& report);
    void RunPatternMenu(int buttonId, int comboId, const PatternMenu& menu);
    void EnableControl(int id, bool enable) { ::EnableWindow(GetDlgItem(id), enable ? TRUE : FALSE); }
    bool IsChecked(int id) const { return ::IsDlgButtonChecked(m_hWnd, id) == BST_CHECKED; }

    TxEditorView* view_ = nullptr;
    bool isReplace_ = false;
    int direction_ = 1;  // of the incremental search: 1 forward, 0 backward
    TxFilePos incStart_;
    TxFilePos incCurrent_;
    NotFoundReporter reporter_;
    bool failureInProgress_ = false;
    bool savedHideLineCursor_ = true;
    UINT pressedButton_ = 0;
    std::unique_ptr<TxScanTarget> scanTarget_;
    int scanKind_ = -1;
    bool scanKindChanged_ = false;
    int fullHeight_ = 0;
    int shortHeight_ = 0;

private:
    void IncrementalSearch();
    void OnIncrementalOption();
    void OnRegexOption();
    void OnMarkAll();
    void OnTextEnd();
    void OnScanStep(UINT id);
    void OnContextMenu(HWND window, CPoint screenPoint) override;
};
